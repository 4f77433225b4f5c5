#pragma once
// Crazy adventure: the task table with the run state, and the star-bonus table.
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
// The server's adventure record, kept whole as the run state.
struct _SAdventureInfo {
    static constexpr size_t kWireSize = 41;  // bytes on the wire, little-endian, packed
    uint8_t cFloor;        // from 1
    uint8_t cTask;         // 1..3, 4 after the last task of the last floor
    uint16_t wMaxStar;     // best star total of any run
    uint16_t wStar;        // star total of this run
    uint16_t wSpendStar;   // stars spent on bonuses this run
    uint8_t cRestartNum;
    uint32_t adwPropAdd[6];
    uint64_t qwFullStarFlag;  // bit floor - 1: that floor finished with all 9 stars
};

// Decodes the 41-byte record; false (out untouched) when fewer bytes are given.
bool ReadAdventureInfo(const void* data, size_t size, _SAdventureInfo& out);
}  // namespace GameNet

struct SCrazyAdventureData {
    int aiInfo[2] = {};
    int iMissionId = 0;
    int iUnknown = 0;
    int iShowValue = 0;
    int iRequirement = 0;  // shown as "reqlabel"; also the adventure points the battle gives
};

class CCrazyAdventureData : public CProperty {
public:
    static constexpr int kTasksPerFloor = 3;
    static constexpr int kDifficulties = 3;
    static constexpr int kPropKinds = 6;

    // The manager's table registers itself as the shared one.
    explicit CCrazyAdventureData(bool registerShared = true);
    ~CCrazyAdventureData() override;
    // The manager's table; null before the manager exists (callers check), so run state written
    // too early is not silently dropped into a stand-in object.
    static CCrazyAdventureData* ShareData();

    bool initializeAdventureData(const GameNet::_SAdventureInfo& record);
    bool initializeAdventureData(const void* data, size_t size);
    const GameNet::_SAdventureInfo& getRunState() const { return m_info; }

    const SCrazyAdventureData* getCrazyAdventureData(int difficulty) const;
    int getMaxStartNum(int task) const;
    int getNowFloorStartNum() const;
    int getLastFloorStartNum() const;
    void setNowTaskStarNum(int stars) { m_iNowTaskStar = stars; }
    int getNowTaskStarNum() const { return m_iNowTaskStar; }
    void setMaxTaskStartNum();
    void competitionMaxStartNum();
    bool judgeNextFloor() const { return m_info.cTask > 2; }
    bool judgeLastTask() const { return judgeNextFloor() && m_info.cFloor >= m_iFloorNum; }
    bool changeFloorAndTask();
    bool getFloorStarFlag() const;
    void setFloorStarFlag(bool flag);
    void restartActivity();
    void initializePropAddValue();
    void initializeMaxTaskStartNum();
    void setSaoDangStarNum();
    // A bought bonus: the row's value for the kind, and its cost in stars.
    bool addPropAddValue(int kind, uint32_t value, int cost);
    int getAvailableStarNum() const { return static_cast<int>(m_info.wStar) - m_info.wSpendStar; }
    Data::CHero* getDeckHeroByPos(unsigned short pos) const;

    int getFloorNum() const { return m_iFloorNum; }
    int getTaskNum() const { return m_iTaskNum; }
    // Best stars of (floor, task), 0 for a place outside the table.
    int getTaskBestStar(int floor, int task) const;
    // Best stars by list entry (three entries per floor, from entry 0), as the server's adventure
    // data lists them; false, nothing changed, for an entry outside the list.
    bool setTaskBestStarByIndex(int entry, int stars);
    // Clears the run state of a role (per-login release); the table rows stay.
    void ReleaseLoginData();

protected:
    void readBuffer() override;

private:
    // Index into the best-stars array, -1 outside floors 1..floorNum and tasks 1..3.
    int taskIndex(int floor, int task) const;
    int floorStars(int floor) const;
    static void addClamped16(uint16_t& value, int delta);

    std::vector<SCrazyAdventureData> m_rows;
    std::vector<int> m_vBestStars;
    GameNet::_SAdventureInfo m_info = {};
    int m_iFloorNum = 0;
    int m_iTaskNum = 0;
    int m_iNowTaskStar = 0;
    bool m_bShared = false;
};

struct SCrazyAdventureAddBuffData {
    int iCost = 0;
    int aiValue[6] = {};
};

class CCrazyAdventureAddBuffData : public CProperty {
public:
    const SCrazyAdventureAddBuffData* getCrazyAdventureAddBuffData(int cost) const;

protected:
    void readBuffer() override;

private:
    CKeyedRows<SCrazyAdventureAddBuffData> m_rows;
};

}  // namespace Dunmarrow
