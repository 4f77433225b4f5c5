/*
 * Runs the timing of a ten-entrant race: it fills the entrant slots, adds each heat's time to
 * running totals and ranks the entrants by them. Server and robot entrants bring their heat times
 * with them, while the player's are written heat by heat. After a heat, setTrunkInfo stores the
 * player's time, adds that heat to the totals and opens the pop-up; getSortListInfo then sorts
 * afresh and moves the ranks on. The entrants themselves never change slots, because only index
 * and total pairs are sorted.
 */
#include "UI/Activity/WizardRaceState.h"

#include <cstdlib>
#include <cstring>

#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Core/Random.h"
#include "Data/doc/ByteReader.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/QuizRobotData.h"
#include "Data/doc/RoleNameData.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"

namespace Dunmarrow {

namespace {

// Owned here: made by the first sharedEventWizardManager call and deleted by StaticDestroy, after
// which another call would build a new, empty manager.
CEventWizardManager* s_pManager = nullptr;

bool validHeat(int trunk) { return trunk >= 0 && trunk < strWizardPlayerInfo::kHeats; }

// For example 12.3456 s becomes 12345 ms, and -0.5 s becomes 0.
uint32_t toMilliseconds(float seconds) {
    // Truncated; a negative or absurd time cannot wrap.
    const float ms = seconds * 1000.0f;
    if (ms <= 0.0f) return 0u;
    // As a float this limit rounds up to 4294967296, the first value a uint32_t cannot hold, so
    // whatever passes the test fits the cast.
    if (ms >= 4294967295.0f) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(ms);
}

// Copies a name into a 24-byte field: at most `room` bytes, ending on a character boundary.
void copyName(char (&field)[GameNet::SWizardCharInfo::kNameSize], const char* name, size_t room) {
    // Clearing the whole field first supplies the terminator: callers pass a room of 23, which
    // leaves at least the last of the 24 bytes zero.
    std::memset(field, 0, sizeof field);
    if (!name) return;
    const size_t length = strnlen(name, sizeof field);
    std::memcpy(field, name, Utf8CutLength(name, length, room));
}

// Cuts a stored name at the end of its valid UTF-8 prefix.
void cutToValidPrefix(char (&field)[GameNet::SWizardCharInfo::kNameSize]) {
    // The terminator goes in before the scan, since a full 24-byte name may arrive without one.
    field[sizeof field - 1] = '\0';
    int32_t length = 0, position = 0;
    if (field[0] != '\0' && !IsLegalUtf8String(field, length, position, sizeof field)) {
        std::memset(field + position, 0, sizeof field - static_cast<size_t>(position));
    }
}

}  // namespace

namespace GameNet {

bool SWizardCharInfo::Read(const uint8_t* bytes, size_t size, SWizardCharInfo& out) {
    ByteReader r(bytes, size);
    // Parsing goes into a local copy, so a short buffer leaves the caller's record untouched. The
    // reads follow the wire order: 8 + 24 + 1 + 2 + 2 + 40 + 4 = 81 bytes.
    SWizardCharInfo in;
    r.u64(in.qwRoleId);
    r.bytes(in.szName, kNameSize);
    r.u8(in.byGender);
    r.u16(in.wLevel);
    r.u16(in.wHeroId);
    for (uint32_t& t : in.adwTime) r.u32(t);
    r.u32(in.dwBattleValue);
    if (!r.ok()) return false;
    in.szName[kNameSize - 1] = '\0';
    out = in;
    return true;
}

}  // namespace GameNet

// ---- one entrant

void strWizardPlayerInfo::initializeMagicPlayerInfo(const GameNet::SWizardCharInfo* info) {
    *this = strWizardPlayerInfo();
    // A null record leaves an all-zero entrant that still counts as a server one.
    if (info) sInfo = *info;
    cutToValidPrefix(sInfo.szName);
    iKind = KIND_SERVER;
}

void strWizardPlayerInfo::initializeRobotPlayerInfo() {
    *this = strWizardPlayerInfo();
    iKind = KIND_ROBOT;
    sInfo.qwRoleId = 0;
    const SMagicRobotData* row = nullptr;
    const int rows = GGameDataMgr ? GGameDataMgr->m_MagicRobotData.GetMagicRobotNum() : 0;
    if (rows > 0) {
        // The draw is shifted by one, so a remainder of 0 asks for ID 1 and the highest remainder
        // for the ID equal to the row count.
        row = GGameDataMgr->m_MagicRobotData.GetMagicRobotDataByID(static_cast<int>(Random::Next() % rows) + 1);
    } else {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no wizard robot rows: a robot with no times");
    }
    // Remainders 0 to 50 give 1, which is 51 of the 100.
    sInfo.byGender = (Random::Next() % 100) < 51 ? 1 : 0;
    const char* name = GGameDataMgr ? GGameDataMgr->m_RoleNameBaseData.GetRoleNameBase() : "";
    copyName(sInfo.szName, name, GameNet::SWizardCharInfo::kNameSize - 1);
    // A robot is 0 to 5 levels above the player: at level 30 it gets 30 to 35. The sum is held in
    // an int so that the cap below works before the 16-bit cast.
    const int level = Data::g_player.GetPlayerData().wLevel + static_cast<int>(Random::Next() % 6);
    sInfo.wLevel = static_cast<uint16_t>(level > 0xFFFF ? 0xFFFF : level);
    if (row) {
        sInfo.wHeroId = static_cast<uint16_t>(row->iId & 0xFFFF);
        // A negative table value becomes 0; cast directly, -1 would turn into a time of 4294967295
        // ms.
        for (int t = 0; t < kHeats; ++t) sInfo.adwTime[t] = static_cast<uint32_t>(row->aiLineup[t] < 0 ? 0 : row->aiLineup[t]);
        sInfo.dwBattleValue = static_cast<uint32_t>(row->aiInfo[1] < 0 ? 0 : row->aiInfo[1]);
    }
}

// The heat times stay 0 here, and setTime fills them as the heats are fought. With no hero in deck
// slot 0 the hero ID stays 0 as well.
void strWizardPlayerInfo::initializeSelfInfo() {
    *this = strWizardPlayerInfo();
    iKind = KIND_SELF;
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    sInfo.qwRoleId = role.qwRoleID;
    copyName(sInfo.szName, role.szRoleName, GameNet::SWizardCharInfo::kNameSize - 1);
    sInfo.byGender = role.byGender;
    sInfo.wLevel = role.wLevel;
    if (const Data::CHero* captain = Data::g_player.GetDeckHero(0))
        sInfo.wHeroId = static_cast<uint16_t>(captain->GetID() & 0xFFFF);
    sInfo.dwBattleValue = Data::g_player.GetWholeDeckHeroBattleVal();
}

void strWizardPlayerInfo::setTime(int trunk, float seconds) {
    if (validHeat(trunk)) sInfo.adwTime[trunk] = toMilliseconds(seconds);
}

void strWizardPlayerInfo::accumulationTime(int trunk) {
    if (!validHeat(trunk)) return;
    uLastTime = sInfo.adwTime[trunk];
    // The sum is taken in 64 bits and capped, because a wrapped total would be small and rank a
    // slow entrant near the top. Each call adds again, so a heat must be accumulated once only.
    const uint64_t total = uint64_t{uTotalTime} + uLastTime;
    uTotalTime = total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
}

// ---- the race

CEventWizardManager* CEventWizardManager::sharedEventWizardManager() {
    if (!s_pManager) s_pManager = new CEventWizardManager();
    return s_pManager;
}

void CEventWizardManager::StaticDestroy() {
    // The shared interface pointer is cleared before the delete so that it cannot dangle, and only
    // if it points at this manager; another installed object is left alone.
    if (g_pWizardRaceData == static_cast<IWizardRaceData*>(s_pManager)) g_pWizardRaceData = nullptr;
    delete s_pManager;
    s_pManager = nullptr;
}

// The heat source and result screen stay attached, as only the entrants and the sort pairs are
// reset.
void CEventWizardManager::initializeData() {
    for (SSortPair& p : m_aSort) p = SSortPair{0, 0};
    for (strWizardPlayerInfo& p : m_aPlayers) p = strWizardPlayerInfo();
}

void CEventWizardManager::initializeWizardPlayerInfo(int index, const uint8_t* racer) {
    GameNet::SWizardCharInfo info;
    // A null or short record leaves the slot as it was, which after initializeData means all
    // zeros.
    if (!racer || !GameNet::SWizardCharInfo::Read(racer, GameNet::SWizardCharInfo::kSize, info)) return;
    initializeWizardPlayerInfo(index, &info);
}

void CEventWizardManager::initializeWizardPlayerInfo(int index, const GameNet::SWizardCharInfo* info) {
    // Slot 9 is the player's own.
    if (index < 0 || index >= kSelfIndex) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "wizard entrant slot %d outside 0 to 8", index);
        return;
    }
    m_aPlayers[index].initializeMagicPlayerInfo(info);
}

void CEventWizardManager::initializeRobotInfo(int from) {
    // With three server entrants, from is 3 and slots 3 to 8 become robots. A value of 9 or more
    // adds none, and the player's slot is never touched.
    for (int i = from < 0 ? 0 : from; i < kSelfIndex; ++i) m_aPlayers[i].initializeRobotPlayerInfo();
}

void CEventWizardManager::initializeSelfInfo() { m_aPlayers[kSelfIndex].initializeSelfInfo(); }

void CEventWizardManager::updateWizardJoinLayer(int type) {
    if (!m_pHeatResult) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "wizard entrant pop-up not available (show type %d)", type);
        return;
    }
    // Any type other than the join list shows the heat result, for heat 0 when no battle front is
    // attached.
    if (type == WST_JOIN_LIST)
        m_pHeatResult->showJoinList();
    else
        m_pHeatResult->showHeatResult(m_pHeatSource ? m_pHeatSource->GetHeatIndex() : 0);
}

uint32_t CEventWizardManager::getSelfTime(int heat) const {
    return validHeat(heat) ? m_aPlayers[kSelfIndex].sInfo.adwTime[heat] : 0;
}

void CEventWizardManager::setSelfTime(int trunk, float seconds) {
    if (!validHeat(trunk)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "wizard heat %d out of range", trunk);
        return;
    }
    m_aPlayers[kSelfIndex].setTime(trunk, seconds);
}

void CEventWizardManager::accumulationTime(int trunk) {
    for (strWizardPlayerInfo& p : m_aPlayers) p.accumulationTime(trunk);
}

void CEventWizardManager::setTrunkInfo() {
    if (m_pHeatSource == nullptr) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "setTrunkInfo without a battle front");
        return;
    }
    const int heat = m_pHeatSource->GetHeatIndex();
    // The timer is taken before the heat is checked, so it restarts even when the heat is not
    // recorded and the next heat does not inherit this time.
    const float seconds = m_pHeatSource->TakeHeatTime();
    if (validHeat(heat)) {
        // The player's time must be stored before the totals grow, or the player's total would
        // gain the slot's old value instead.
        setSelfTime(heat, seconds);
        accumulationTime(heat);
    } else {
        // Nothing recorded; the standings still open so the race can go on.
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "wizard heat %d outside 0 to 9: not recorded", heat);
    }
    if (m_pHeatResult != nullptr) {
        m_pHeatResult->showHeatResult(heat);
    } else {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "wizard heat result screen not available (heat %d)", heat);
    }
}

// The totals are compared, not subtracted, since a difference of two 32-bit unsigned values may
// not fit the int result. With 5000 ms each, slot 2 comes before slot 9.
int CEventWizardManager::cmpTimeInfo(const void* a, const void* b) {
    const SSortPair& x = *static_cast<const SSortPair*>(a);
    const SSortPair& y = *static_cast<const SSortPair*>(b);
    if (x.uTotal != y.uTotal) return x.uTotal < y.uTotal ? -1 : 1;
    if (x.iIndex != y.iIndex) return x.iIndex < y.iIndex ? -1 : 1;
    return 0;
}

void CEventWizardManager::qsrotPlayerRankByTime() {
    // The pairs are rebuilt from the current totals each time, so no order is carried over from an
    // earlier sort.
    for (int n = 0; n < kEntrants; ++n) m_aSort[n] = SSortPair{n, m_aPlayers[n].uTotalTime};
    std::qsort(m_aSort, kEntrants, sizeof(SSortPair), &CEventWizardManager::cmpTimeInfo);
}

void CEventWizardManager::getSortListInfo(std::vector<strWizardPlayerInfo*>& out) {
    out.clear();
    qsrotPlayerRankByTime();
    for (int i = 0; i < kEntrants; ++i) {
        strWizardPlayerInfo& p = m_aPlayers[clampIndex(m_aSort[i].iIndex)];
        // An entrant who was 5th and is now 2nd ends with previous rank 5 and rank 2. A second
        // call with no heat in between makes both 2, so call this once per standings. After the
        // first sort the previous rank is 0.
        p.iPreRank = p.iRank;
        p.iRank = i + 1;
        out.push_back(&p);
    }
}

void CEventWizardManager::getNameListInfo(std::vector<strWizardPlayerInfo*>& out) {
    out.clear();
    for (strWizardPlayerInfo& p : m_aPlayers) {
        p.iRank = 0;
        p.iPreRank = 0;
        out.push_back(&p);
    }
}

}  // namespace Dunmarrow
