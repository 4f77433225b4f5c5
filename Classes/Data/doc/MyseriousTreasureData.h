#pragma once
// Mysterious treasure: the five boxes' table and the state the server reports for them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Data/doc/Property.h"
#include "Data/doc/TableRows.h"

namespace Dunmarrow {
namespace Data {
class CHero;
}

namespace GameNet {
struct _STreasureBox {
    static constexpr size_t kWireSize = 15;  // bytes on the wire, little-endian, packed
    uint8_t cBoxId;       // 1..5
    uint8_t cState;       // 0 closed, 1 open, 2 conquered, 3 exploring, 4 exploring finished
    uint32_t dwLeftTime;  // seconds of exploring left
    uint8_t cKind;        // indexes the profession restriction
    uint16_t awHeroId[4];
};
// One event of a box's log; the finds are four 7-byte drop records (kind, id, count) or,
// for some kinds, a zero-terminated name.
struct _STreasuryEventLog {
    static constexpr size_t kWireSize = 33;  // bytes on the wire, little-endian, packed
    uint32_t dwTime;
    uint8_t cKind;
    uint8_t abFinds[28];
};

bool ReadTreasureBox(const void* data, size_t size, _STreasureBox& out);
bool ReadTreasuryEventLog(const void* data, size_t size, _STreasuryEventLog& out);
}  // namespace GameNet

struct SMyseriousTreasureBaseData {
    int iId = 0;
    const char* szName = nullptr;
    const char* szDescription = nullptr;
    int iOpenLevel = 0;
    int iHeroSlots = 0;
    int iMissionId = 0;
    SAwardTriple aChallengeAward[3];
    SAwardTriple aExploreAward[4];
    int aiExtraAward[3][4] = {};
};

class CMyseriousTreasureBaseData : public CProperty {
public:
    static constexpr int kBoxNum = 5;
    // The row of box index 0..4; null outside or when the file had fewer rows.
    const SMyseriousTreasureBaseData* GetMyseriousTreasureBaseData(int index) const;

protected:
    void readBuffer() override;

private:
    SMyseriousTreasureBaseData m_aRows[kBoxNum];
    int m_iRowsRead = 0;
};

class CMyseriousTreasureUIData {
public:
    static constexpr int kBoxNum = CMyseriousTreasureBaseData::kBoxNum;
    static constexpr int kHeroSlots = 4;
    enum { BOX_CLOSED = 0, BOX_OPEN = 1, BOX_RECEIVED = 2, BOX_EXPLORING = 3, BOX_EXPLORED = 4 };

    static CMyseriousTreasureUIData* getInstance();

    bool initTreasureBoxFromServer(const GameNet::_STreasureBox* box);
    bool initTreasureBoxFromServer(const void* data, size_t size);
    void initOpenTreasureBoxInfo();
    void setReceiveBoxInfoFlag() { m_cBoxInfoReceived = 1; }
    bool isBoxInfoReceived() const { return m_cBoxInfoReceived != 0; }

    void setSelectBox(int index);
    int getSelectBox() const { return m_iSelectBox; }
    const GameNet::_STreasureBox* getBox(int index) const;

    void initializeReadyHero();
    void addHeroExplore(int slot, Data::CHero* hero);
    unsigned short getReadyHeroID(int slot) const;
    Data::CHero* const* getReadHero() const { return m_apReadyHero; }
    void addTreasureBoxHero();
    int getSelectBoxBaseDataID() const;
    void setSelectBoxReceiveFinsh(unsigned char kind);
    // An exploration begun on the selected box: state 3 with its seconds to run.
    void setSelectBoxExploring(uint32_t seconds);
    bool IsExploreHero(unsigned short heroId) const;
    // Required profession of a box kind (0: any).
    static int RequiredProfession(int kind);

    void TickCDTime(float dt);
    bool PushLogData(int boxNumber, const GameNet::_STreasuryEventLog& log);
    std::vector<GameNet::_STreasuryEventLog> getSelectTreasuryEventLog() const;
    void ReleaseSelectTreasuryLog();
    // Everything of one role: boxes, chosen heroes, logs, the info flag.
    void ReleaseLoginData();

private:
    CMyseriousTreasureUIData() = default;
    bool selectedValid() const { return m_iSelectBox >= 0 && m_iSelectBox < kBoxNum; }

    int m_iSelectBox = 0;
    GameNet::_STreasureBox m_aBoxes[kBoxNum] = {};
    Data::CHero* m_apReadyHero[kHeroSlots] = {};
    std::vector<GameNet::_STreasuryEventLog> m_avLogs[kBoxNum];
    float m_fTickTime = 0.0f;
    uint8_t m_cBoxInfoReceived = 0;
};

// The frame loop's once-per-frame countdown step.
void TickTreasureCDTime(float dt);

}  // namespace Dunmarrow
