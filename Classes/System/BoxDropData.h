#pragma once
// What the last battle and each run of the last sweep dropped, kept after the server's award
// messages were turned into objects so the win screen, the sweep results and the treasure reward
// screen can still list them. One instance for the process; main thread only.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {
namespace GameNet {

#pragma pack(push, 1)
// One dropped thing as the award messages carry it: 7 bytes, packed, little-endian. Its members
// are unaligned: read them by value, never bind a reference or a pointer to one.
struct SBoxDropItemInfo {
    uint8_t cType = 0;   // EDropItemType: 1 hero, 2 item, 3 equipment, 7 and 8 debris, ...
    uint16_t wID = 0;    // base id of the dropped thing
    int32_t iNum = 0;    // count
};
#pragma pack(pop)
static_assert(sizeof(SBoxDropItemInfo) == 7, "SBoxDropItemInfo is 7 bytes on the wire");

// Decodes one 7-byte entry; false (out untouched) when fewer bytes are given.
bool ReadBoxDropItemInfo(const void* data, size_t size, SBoxDropItemInfo& out);

}  // namespace GameNet

class CBoxDropData {
public:
    static constexpr int kMaxDrops = 30;      // entries of the battle list and of each sweep run
    static constexpr int kMaxSweepRuns = 10;

    // Created and cleared on first use, kept until the process ends.
    static CBoxDropData* SharedBoxDropData();

    // Clears the battle list and every sweep run; the requested sweep runs stay.
    void InitializeData();

    // Merges into the entry of the same kind and id, else appends while fewer than 30 are used.
    void SetBoxDropData(int kind, int id, int count);
    // Null outside 0 .. drop count - 1.
    const GameNet::SBoxDropItemInfo* GetBoxDropData(int index) const;
    int GetBoxDropCount() const { return m_iDropCount; }

    // Appends to the current sweep run without merging, while it has room and fewer than ten
    // runs were closed.
    void SetSaoDangDropData(int kind, int id, int count);
    // Closes the current run; after the tenth nothing more is recorded.
    void AddSaoDangtime();
    // Null outside the run's valid entries or outside runs 0 to 9.
    const GameNet::SBoxDropItemInfo* GetSaoDangBoxDropData(int run, int index) const;
    // Entries of a run; 0 outside runs 0 to 9.
    int GetSaoDangDropCount(int run) const;
    int GetSaoDangRun() const { return m_iSaoDangRun; }

    // The number of runs of the sweep last requested (1 to 10), set by the sweep dialog.
    void SetRequestSaoDangTimes(int runs) { m_iRequestSaoDangTimes = runs; }
    int GetRequestSaoDangTimes() const { return m_iRequestSaoDangTimes; }

    CBoxDropData() { InitializeData(); }

private:
    struct SSaoDangRun {
        GameNet::SBoxDropItemInfo aItems[kMaxDrops];
        int iCount = 0;
    };

    int m_iDropCount = 0;
    int m_iSaoDangRun = 0;
    int m_iRequestSaoDangTimes = 0;
    GameNet::SBoxDropItemInfo m_aDrops[kMaxDrops];
    SSaoDangRun m_aSaoDang[kMaxSweepRuns];
};

}  // namespace Dunmarrow
