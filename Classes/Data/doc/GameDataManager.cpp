/*
 * Creates the shared table manager and runs the whole load from GameDataLoadList.h. The list is
 * expanded here three times under different macros: to check its numbering at compile time, to
 * collect the names of pending tables, and as the body of ReadDatData. That load first hands the
 * configured settings to their readers, then loads entry by entry, and marks the tables as loaded
 * only when it reaches the end.
 */
#include "Data/doc/GameDataManager.h"

#include <string>

#include "Core/Logger.h"
#include "Data/doc/TableSettings.h"
#include "engine/file_utils.h"

namespace Dunmarrow {

CGameDataManager* CGameDataManager::Instance = nullptr;
CGameDataManager* GGameDataMgr = nullptr;

namespace {

// The list must keep its numbering: every load once, in order, 70 of them table files.
struct SListCheck {
    int next = 1;
    int tables = 0;
    bool ordered = true;
    constexpr void add(int n, bool table) {
        // A wrong number leaves `ordered` false for good: 1, 3, 3 fails at the second entry
        // although the third matches again.
        ordered = ordered && n == next;
        ++next;
        tables += table ? 1 : 0;
    }
};

constexpr SListCheck checkList() {
    SListCheck c;
#define DM_DATA_TABLE(n, file, Class, member) c.add(n, true);
#define DM_DATA_TEMP(n, file, Class, args) c.add(n, true);
#define DM_DATA_SHARED(n, file, expression) c.add(n, true);
#define DM_DATA_TEXT(n, file, member) c.add(n, false);
#define DM_DATA_TO_COME(n, file, Class) c.add(n, true);
#include "Data/doc/GameDataLoadList.h"
    return c;
}

constexpr SListCheck kList = checkList();
static_assert(kList.ordered, "the load list must be numbered 1, 2, 3, ... in order");
static_assert(kList.next - 1 == CGameDataManager::kLoadCount, "the load list has 71 loads");
static_assert(kList.tables == CGameDataManager::kTableFileCount, "70 of the loads are table files");

// The closing nullptr also keeps the array from being empty when the list has no DM_DATA_TO_COME
// line.
const char* const kPending[] = {
#define DM_DATA_TABLE(n, file, Class, member)
#define DM_DATA_TEMP(n, file, Class, args)
#define DM_DATA_SHARED(n, file, expression)
#define DM_DATA_TEXT(n, file, member)
#define DM_DATA_TO_COME(n, file, Class) file,
#include "Data/doc/GameDataLoadList.h"
    nullptr};

std::string fullPath(const char* name) {
    std::string path = eng::FileUtils::getInstance()->fullPathForFilename(name);
    // Not found: the load reports the name as it stands.
    return path.empty() ? std::string(name) : path;
}

}  // namespace

STableSettings& TableSettings() {
    // One object, built on the first call. Settings must be changed before ReadDatData, which
    // copies them into the readers.
    static STableSettings settings;
    return settings;
}

CGameDataManager* CGameDataManager::sharedGameDataManager() {
    if (!Instance) {
        Instance = new CGameDataManager();
        // GGameDataMgr stays null until the first call here; managers built directly set neither
        // pointer.
        GGameDataMgr = Instance;
    }
    return Instance;
}

CGameDataManager::CGameDataManager() = default;
CGameDataManager::~CGameDataManager() = default;

const char* const* CGameDataManager::PendingTables(int* count) {
    if (count) *count = static_cast<int>(sizeof kPending / sizeof kPending[0]) - 1;
    return kPending;
}

bool CGameDataManager::InitAllData(const std::atomic<bool>* stop) {
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s", "Initialize all data here!");
    if (!ReadDatData(stop)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s", "Initialize all data stopped before the end!");
        return false;
    }
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s", "Initialize all data successful!");
    return true;
}

bool CGameDataManager::ReadDatData(const std::atomic<bool>* stop) {
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_acquire); };
    // The total leaves out the sensitive-word file, hence 70 and not 71. Relaxed order is enough
    // for a progress figure; the tables themselves are handed over by MarkLoaded.
    g_iLoadAllDataNum.store(kTableFileCount, std::memory_order_relaxed);
    const STableSettings& settings = TableSettings();
    // These three come before the loads because the readers apply the values while they read their
    // rows.
    m_HeroLotteryData.SetCallCostRate(settings.iCallCostRate);
    m_PlayerBaseData.SetLevelUpExpRate(settings.iLevelUpExpRate);
    m_SoundBaseData.SetPlatformType(settings.iPlatformType);

// The return leaves ReadDatData itself, so a stopped load does not reach MarkLoaded, and tables
// already read stay filled.
#define DM_DATA_TABLE(n, file, Class, member) \
    if (stopped()) return false;              \
    member.LoadContent(fullPath(file).c_str());
// The reader dies at the end of its block, so its results must go into the object passed as args.
// Load 38 puts the suits into m_EquipBaseData, which load 37 has filled.
#define DM_DATA_TEMP(n, file, Class, args)          \
    if (stopped()) return false;                    \
    {                                               \
        Class reader{args};                         \
        reader.LoadContent(fullPath(file).c_str()); \
    }
#define DM_DATA_SHARED(n, file, expression) \
    if (stopped()) return false;            \
    (expression).LoadContent(fullPath(file).c_str());
#define DM_DATA_TEXT(n, file, member) \
    if (stopped()) return false;      \
    member.InitSensitiveData(fullPath(file).c_str());
#define DM_DATA_TO_COME(n, file, Class) \
    g_iLoadDataNum.fetch_add(1, std::memory_order_relaxed);
#include "Data/doc/GameDataLoadList.h"
    // Must stay after the last load: its release store is what makes the rows visible to a thread
    // that sees IsLoaded() true. A stop set during the last load is no longer noticed.
    MarkLoaded();
    return true;
}

}  // namespace Dunmarrow
