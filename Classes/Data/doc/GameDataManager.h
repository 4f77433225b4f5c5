#pragma once
// CGameDataManager: owns every static table and loads them once, on the resource thread, in the
// order of GameDataLoadList.h. Afterwards the tables are read on the main thread through
// GGameDataMgr.
#include <atomic>

#include "Core/SensitiveWord.h"
#include "Data/doc/GameDataTables.h"

namespace Dunmarrow {

struct SActivityBasicData;

class CGameDataManager {
public:
    // The game's one manager: built on the first call; sets Instance and GGameDataMgr.
    static CGameDataManager* sharedGameDataManager();
    static CGameDataManager* Instance;

    // The game goes through sharedGameDataManager(); tests and tools build managers of their own.
    CGameDataManager();
    ~CGameDataManager();
    CGameDataManager(const CGameDataManager&) = delete;
    CGameDataManager& operator=(const CGameDataManager&) = delete;

    // Logs the start, loads every table (ReadDatData) and logs the end, whatever failed.
    // False when `stop` ended the load early.
    bool InitAllData(const std::atomic<bool>* stop = nullptr);
    // Every load of the list, in order; a failed table does not stop the ones after it. The
    // readers that apply a configured rate take it from TableSettings(). A set `stop` is seen
    // before each load (the end of the process asks for it): the load ends there, false, and
    // the tables do not count as loaded.
    bool ReadDatData(const std::atomic<bool>* stop = nullptr);

    // True once ReadDatData has finished (acquire): the resource thread no longer writes the
    // tables, so the main thread may change their rows.
    bool IsLoaded() const { return m_bLoaded.load(std::memory_order_acquire); }
    // Marks the tables as loaded without ReadDatData (tests and tools that load tables one by one).
    void MarkLoaded() { m_bLoaded.store(true, std::memory_order_release); }

    // Tables of the activity screens; defined with those tables.
    const SActivityBasicData* GetBattleValueActivityInfo(int kind, int index) const;

    // Loads of the list (71: 70 table files and the sensitive-word file).
    static constexpr int kLoadCount = 71;
    static constexpr int kTableFileCount = 70;
    // Names of the loads whose table classes are still to come (they load nothing yet).
    static const char* const* PendingTables(int* count);

    int ShopKind = 0;  // 0 quiz score, 1 honour, 2 prestige, 3 war merit, 4 grocery

#define DM_DATA_TABLE(n, file, Class, member) Class member;
#define DM_DATA_TEMP(n, file, Class, args)
#define DM_DATA_SHARED(n, file, expression)
#define DM_DATA_TEXT(n, file, member) GetRidOfSensenitiveWord member;
#define DM_DATA_TO_COME(n, file, Class)
#include "Data/doc/GameDataLoadList.h"

private:
    std::atomic<bool> m_bLoaded{false};
};

extern CGameDataManager* GGameDataMgr;

}  // namespace Dunmarrow
