/*
 * Owns the role's heroes, equipment, items, friends, guild members and debris piles. Objects live
 * in one map per kind, keyed by unique id, and are mirrored in the bag; the lineup array, the
 * own-member pointer and the auto-battle list only borrow pointers. The typed Put methods hand
 * ownership to the player, and DestoryGameObject clears the borrowed pointers before it deletes. A
 * reload runs Release and then Init, after which InitializeActorData fills in the role record that
 * the friend and guild-member methods compare ids with.
 */
#include "Data/role/Player.h"

#include "Core/Logger.h"
#include "Data/doc/ActivityLoginRelease.h"
#include "Data/doc/HeroData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/AllianceMember.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Friend.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/PlayerHooks.h"
#include "Data/role/RoleTables.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace Dunmarrow {
namespace Data {

CPlayer g_player;

void InstallPlayerLink();

CPlayer::CPlayer() {
    Init();
    InstallPlayerLink();
}

// At process end only the player's own objects go: the other globals that a reload touches may
// already be destroyed.
CPlayer::~CPlayer() { Release(); }

// ---------------------------------------------------------------- object store

bool CPlayer::Put(uint64_t id, CGameObject* object, int kind) {
    // On false the caller still owns the object and must delete it or keep it. The bag is asked
    // before the map is written, so a full bag leaves no map entry behind.
    if (kind < ET_HERO || kind >= kObjectKinds || !object) return false;
    auto& map = m_Objects[kind];
    if (map.count(id)) return false;
    if (!m_Bag.putObjToBag(object, kind)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "bag of kind %d is full, object %llu not put", kind,
                        static_cast<unsigned long long>(id));
        return false;
    }
    map.emplace(id, object);
    return true;
}

// True when one of `owner`'s own partner bonds names the line of hero `heroId`.
static bool BondsName(const CHero* owner, int heroId) {
    const SHeroCollocationData* fates = HeroFateRow(owner->GetID());
    if (!fates) return false;
    // The table's own count is capped at the array size, so a larger count cannot read past the
    // entries.
    const int entries = std::min(fates->iCount, SHeroCollocationData::kMaxEntries);
    for (int i = 0; i < entries; ++i)
        if (fates->aEntries[i].IsObtainCollocationId(static_cast<unsigned>(heroId))) return true;
    return false;
}

bool CPlayer::PutHero(CHero* hero) {
    if (!hero) return false;
    // A lineup position from the server beyond the 18 positions puts the hero off the deck.
    if (hero->GetDeckPos() != kNoPosition && hero->GetDeckPos() >= kDeckSize) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "hero %llu has lineup position %u, put off the deck",
                        static_cast<unsigned long long>(hero->GetUniqueID()), hero->GetDeckPos());
        hero->SetDeckPos(kNoPosition);
    }
    // From here on the hero is owned by the player, so a clash over the lineup position below no
    // longer fails the call; it only takes the hero off the deck.
    if (!Put(hero->GetUniqueID(), hero, ET_HERO)) return false;
    if (hero->GetDeckPos() != kNoPosition) {
        // A reference into the lineup array, so the assignment below writes the position itself.
        CHero*& slot = m_pDeck[hero->GetDeckPos()];
        // Two heroes claiming one position: the earlier keeps it.
        if (slot && slot != hero) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "lineup position %u already taken", hero->GetDeckPos());
            hero->SetDeckPos(kNoPosition);
        } else {
            slot = hero;
        }
    }
    // Init leaves this flag at 0, so heroes put before it is set skip the fate work here.
    if (m_byFateOnPut) {
        hero->CalculateHeroYFPro();
        // The newcomer also completes bonds of heroes already owned (the captain's bond with it):
        // those form now, as the recompute of every hero at the next login would form them.
        std::vector<CHero*> owned;
        m_Bag.getHeroInBag(owned, false);
        // The newcomer was computed just above, so it is skipped, and of the others only those
        // whose bonds name it are recomputed.
        for (CHero* other : owned)
            if (other != hero && BondsName(other, hero->GetID())) other->CalculateHeroYFPro();
    }
    return true;
}

bool CPlayer::PutEquip(CEquip* equip) { return equip && Put(equip->GetUniqueID(), equip, ET_EQUIP); }
bool CPlayer::PutItem(CItem* item) { return item && Put(item->GetUniqueID(), item, ET_ITEM); }

bool CPlayer::PutFriend(CFriend* pFriend) {
    if (!pFriend || !Put(pFriend->GetUniqueID(), pFriend, ET_FRIEND)) return false;
    if (pFriend->GetApplication() != 0 || pFriend->GetUniqueID() == m_sPlayerData.qwRoleID)
        ++m_iApplicationNum;
    else
        ++m_iFriendNum;
    return true;
}

bool CPlayer::PutAllianceMember(CAllianceMember* member) {
    if (!member || !Put(member->GetUniqueID(), member, ET_ALLIANCE_MEMBER)) return false;
    // The map key is the member's unique id, but the own member is recognised by role id. The role
    // record must therefore be in place before members are put, or this pointer stays null.
    if (member->GetRoleId() == m_sPlayerData.qwRoleID) m_pOwnMember = member;
    return true;
}

// Returns a hero that the player already owns, or null when it could not be built or stored.
CHero* CPlayer::AddNewHero(int heroId, uint64_t uniqueId) {
    CHero* hero = CHero::ConstructHero(heroId, uniqueId);
    if (!hero) return nullptr;
    if (!PutHero(hero)) {
        // Never hand out an object that nothing owns.
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "hero %llu already owned, new hero %d dropped",
                        static_cast<unsigned long long>(uniqueId), heroId);
        delete hero;
        return nullptr;
    }
    // While collecting is on, each new hero is also remembered in a borrowed list. Destroying the
    // hero takes it out of that list again.
    if (m_wAutoCollecting) {
        m_wAutoPending = 1;
        m_AutoBattleHeroes.push_back(hero);
    }
    return hero;
}

// Adds to the existing pile of this item id if there is one, in which case the unique id passed in
// is not used; otherwise a new item is created under that id. Null means that no item is left to
// show.
CItem* CPlayer::AddNewItem(int itemId, uint64_t uniqueId, uint32_t count) {
    const uint16_t add = static_cast<uint16_t>(std::min<uint32_t>(count, 0xFFFF));
    if (CItem* item = m_Bag.getItemInBagById(itemId)) {
        // The sum is taken in 32 bits and then capped, so it cannot wrap: 65000 + 1000 gives
        // 66000, stored as 65535.
        const uint32_t pile = std::min<uint32_t>(static_cast<uint32_t>(item->GetPileNum()) + add, 0xFFFF);
        // Reached only when both the old pile and the added count are 0.
        if (pile == 0) {
            item->SetPileNum(0);  // destroys it
            return nullptr;
        }
        item->SetPileNum(static_cast<uint16_t>(pile));
        return item;
    }
    CItem* item = CItem::CreateItem(itemId, uniqueId);
    if (!item) return nullptr;
    // Stored before its count is set, because SetPileNum(0) destroys only an item that the player
    // already holds.
    if (!PutItem(item)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "item %llu already owned, new item %d dropped",
                        static_cast<unsigned long long>(uniqueId), itemId);
        delete item;
        return nullptr;
    }
    if (add == 0) {
        item->SetPileNum(0);  // an empty pile is no item: destroyed at once
        return nullptr;
    }
    item->SetPileNum(add);
    return item;
}

// Returns null for an unknown id or a kind out of range. The casts in the typed getters below hold
// because each typed Put files its class under the matching kind.
CGameObject* CPlayer::Get(uint64_t id, int kind) const {
    if (kind < 0 || kind >= kObjectKinds) return nullptr;
    auto it = m_Objects[kind].find(id);
    return it == m_Objects[kind].end() ? nullptr : it->second;
}

CFriend* CPlayer::GetFriend(uint64_t id) const { return static_cast<CFriend*>(Get(id, ET_FRIEND)); }
CEquip* CPlayer::GetEquip(uint64_t id) const { return static_cast<CEquip*>(Get(id, ET_EQUIP)); }
CHero* CPlayer::GetHero(uint64_t id) const { return static_cast<CHero*>(Get(id, ET_HERO)); }
CItem* CPlayer::GetItem(uint64_t id) const { return static_cast<CItem*>(Get(id, ET_ITEM)); }
CAllianceMember* CPlayer::IsTheAllianceMemberExistByUniqueId(uint64_t id) const {
    return static_cast<CAllianceMember*>(Get(id, ET_ALLIANCE_MEMBER));
}
size_t CPlayer::GetObjectCount(int kind) const {
    return kind >= 0 && kind < kObjectKinds ? m_Objects[kind].size() : 0;
}

// Takes one object out of every place that refers to it and deletes it last, since the steps
// before still read it or compare its address. False means that the kind or id was not found and
// nothing changed.
bool CPlayer::DestoryGameObject(uint64_t id, int kind, PreDestroy preDestroy) {
    if (kind < 0 || kind >= kObjectKinds) return false;
    auto& map = m_Objects[kind];
    auto it = map.find(id);
    if (it == map.end()) {
        Logger::LogError("destory, not find the Item[type=%d, code=%lld]!", kind, static_cast<long long>(id));
        return false;
    }
    CGameObject* object = it->second;
    // Done first, while the hero can still be found in the map and the bag.
    if (kind == ET_HERO) static_cast<CHero*>(object)->UnloadAllEquip();
    if (preDestroy) (this->*preDestroy)(object);
    m_Bag.removeObjFromBag(object, kind);
    map.erase(it);
    if (object == m_pOwnMember) m_pOwnMember = nullptr;
    // The hero may still be listed from auto battle; without this the list would keep a dangling
    // pointer. For other kinds nothing matches.
    m_AutoBattleHeroes.erase(std::remove(m_AutoBattleHeroes.begin(), m_AutoBattleHeroes.end(), object),
                             m_AutoBattleHeroes.end());
    delete object;
    return true;
}

bool CPlayer::DestoryHero(uint64_t id) { return DestoryGameObject(id, ET_HERO, &CPlayer::PreDestoryHero); }
// The pointer forms pass on only the id, so what gets destroyed is the object stored under that
// id. If nothing is stored there, the call returns false and deletes nothing.
bool CPlayer::DestoryHero(CHero* hero) { return hero && DestoryHero(hero->GetUniqueID()); }
bool CPlayer::DestoryFriend(uint64_t id) { return DestoryGameObject(id, ET_FRIEND, &CPlayer::PreDestoryFriend); }
bool CPlayer::DestoryFriend(CFriend* f) { return f && DestoryFriend(f->GetUniqueID()); }
bool CPlayer::DestoryEquip(uint64_t id) { return DestoryGameObject(id, ET_EQUIP, nullptr); }
bool CPlayer::DestoryEquip(CEquip* e) { return e && DestoryEquip(e->GetUniqueID()); }
bool CPlayer::DestoryItem(uint64_t id) { return DestoryGameObject(id, ET_ITEM, nullptr); }
bool CPlayer::DestoryItem(CItem* i) { return i && DestoryItem(i->GetUniqueID()); }
bool CPlayer::DestoryAllianceMember(uint64_t id) { return DestoryGameObject(id, ET_ALLIANCE_MEMBER, nullptr); }
bool CPlayer::DestoryAllianceMember(CAllianceMember* m) { return m && DestoryAllianceMember(m->GetUniqueID()); }

void CPlayer::PreDestoryHero(CGameObject* object) {
    const uint16_t pos = object->GetDeckPos();
    // The slot is emptied only if it really holds this hero, because the position a hero carries
    // and the lineup array are set separately.
    if (pos < kDeckSize && m_pDeck[pos] == object) m_pDeck[pos] = nullptr;
}

void CPlayer::PreDestoryFriend(CGameObject* object) {
    const CFriend* f = static_cast<CFriend*>(object);
    if (f->GetApplication() == 0) --m_iFriendNum;
    else if (f->GetApplication() == 1) --m_iApplicationNum;
}

// Moves a friend between the two counters when its flag changes: from 1 to 0 takes one off the
// applications and adds one to the friends. A friend that is not stored still gets the new flag
// but changes no counter, as PutFriend counts it later.
void CPlayer::SetFriendApplication(CFriend* f, uint8_t flag) {
    if (!f) return;
    const uint8_t old = f->GetApplication();
    f->SetApplication(flag);
    if (old == flag || GetFriend(f->GetUniqueID()) != f) return;
    if (old == 0) --m_iFriendNum;
    else if (old == 1) --m_iApplicationNum;
    if (flag == 0) ++m_iFriendNum;
    else if (flag == 1) ++m_iApplicationNum;
}

// Empties the guild side of the player, with the guild id and the own-member pointer reset before
// any member is deleted.
void CPlayer::CleanWholeAllianceMember() {
    m_sPlayerData.dwGuildId = 0;
    m_pOwnMember = nullptr;
    auto& map = m_Objects[ET_ALLIANCE_MEMBER];
    // Members are deleted here directly because DestoryGameObject would erase map entries in the
    // middle of this loop. The map is cleared once the loop is done.
    for (auto& entry : map) {
        m_Bag.removeObjFromBag(entry.second, ET_ALLIANCE_MEMBER);
        delete entry.second;
    }
    map.clear();
}

// ---------------------------------------------------------------- deck

CHero* CPlayer::GetDeckHero(unsigned short position) const {
    return position < kDeckSize ? m_pDeck[position] : nullptr;
}

// Writes the array slot only. The hero's own position and any slot it held before stay as they
// are, so a move needs those updated by the caller. A null hero empties the slot.
bool CPlayer::ChangeHeroPos(CHero* hero, unsigned short position) {
    if (position >= kDeckSize) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "lineup position %u refused", position);
        return false;
    }
    m_pDeck[position] = hero;
    return true;
}

int CPlayer::GetDeckHeroSum() const {
    return static_cast<int>(std::count_if(std::begin(m_pDeck), std::end(m_pDeck), [](CHero* h) { return h != nullptr; }));
}

void CPlayer::GetDeckHeroInBag(std::vector<CHero*>& out, int kind) const {
    out.clear();
    // Kind 0 gives the main positions, 1 the bench, and other values give both. Empty positions
    // are skipped, so an index in the result is not a lineup position.
    const int first = kind == 1 ? kMainDeckSize : 0;
    const int end = kind == 0 ? kMainDeckSize : kDeckSize;
    for (int p = first; p < end; ++p)
        if (m_pDeck[p]) out.push_back(m_pDeck[p]);
}

void CPlayer::GetAllDeckHeroInBag(std::vector<CHero*>& out) const {
    out.clear();
    // At most 11 main and 6 bench positions are ever open.
    for (int p = 0; p < kDeckSize - 1; ++p)
        if (m_pDeck[p]) out.push_back(m_pDeck[p]);
}

uint32_t CPlayer::GetWholeDeckHeroBattleVal() const {
    uint32_t sum = 0;
    for (CHero* h : m_pDeck)
        if (h) sum += static_cast<uint32_t>(h->GetHeroBattleStrength());
    return sum;
}

// Every lineup hero, bench included, is called with the same list of main-deck heroes.
void CPlayer::InitPassive_AddAll_SkillProVal() {
    std::vector<CHero*> mainDeck;
    GetDeckHeroInBag(mainDeck, 0);
    for (CHero* h : m_pDeck)
        if (h) h->InitPassive_AddAll_SkillProVal(mainDeck);
}

void CPlayer::ClearAutoBattleHero() {
    m_wAutoCollecting = 0;
    m_wAutoPending = 0;
    m_AutoBattleHeroes.clear();
}
// Switching collection on or off leaves the list and the pending mark alone. Only
// ClearAutoBattleHero empties them, so the heroes can still be read after the end.
void CPlayer::BeginAutoBattleHero() { m_wAutoCollecting = 1; }
void CPlayer::EndAutoBattleHero() { m_wAutoCollecting = 0; }

// ---------------------------------------------------------------- debris

std::vector<CDebrisItem*>& CPlayer::GetDebrisInContainerByType(int kind) {
    // The kind here is a list index, 0 for hero pieces and 1 for equipment pieces. A reference has
    // to be returned, so other values log an assertion and fall back to the hero list.
    if (kind != 0 && kind != 1) {
        DM_ASSERT_INFO(false, "GetDebrisInContainerByType");
        kind = 0;
    }
    return m_Debris[kind];
}

void CPlayer::SortDebris(int kind) {
    if (kind != 0 && kind != 1) return;
    std::sort(m_Debris[kind].begin(), m_Debris[kind].end(), CompareDebris);
}

// Takes ownership of a pile it accepts and keeps the list sorted after each insertion. A pile of
// another kind is not stored and remains the caller's.
void CPlayer::AddDebrisInContainer(CDebrisItem* debris) {
    if (!debris) return;
    // Translates the pile's own kind into the index of its list; -1 means that no list fits.
    const int list = debris->GetKind() == kDebrisHero ? 0 : debris->GetKind() == kDebrisEquip ? 1 : -1;
    if (list < 0) return;
    m_Debris[list].push_back(debris);
    SortDebris(list);
}

void CPlayer::DestoryOneDebris(CDebrisItem* debris) {
    const int list = !debris ? -1 : debris->GetKind() == kDebrisHero ? 0 : debris->GetKind() == kDebrisEquip ? 1 : -1;
    if (list < 0) {
        LogAssert(nullptr, "DestoryOneDebris", __LINE__);
        return;
    }
    auto& v = m_Debris[list];
    auto it = std::find(v.begin(), v.end(), debris);
    // A pile that is not in its list is reported and not deleted, since the player does not own
    // it. That also stops a second deletion if the pointer comes in twice, provided its kind can
    // still be read.
    if (it == v.end()) {
        LogAssert(nullptr, "DestoryOneDebris", __LINE__);
        return;
    }
    v.erase(it);
    delete debris;
}

// The kind here is the debris kind, not the list index used by the methods above. Equipment is
// matched by its own id, and any other kind is looked up as a hero.
CDebrisItem* CPlayer::GetTheDebrisForIdAndType(int kind, int id) const {
    if (kind == kDebrisEquip) {
        for (CDebrisItem* d : m_Debris[1])
            if (d->GetID() == id) return d;
        return nullptr;
    }
    // Hero piles are found by the first id of the family, so asking with any id of that family
    // leads to the same pile.
    const int family = HeroFamilyFirstId(id);
    if (family <= 0) return nullptr;
    for (CDebrisItem* d : m_Debris[0])
        if (HeroRowId(d->GetDebrisHeroBase()) == family) return d;
    return nullptr;
}

// A row that names no pieces to compose (missing or zero in the table) composes nothing: without
// the positive need every pile of that line would light the dot for good.
static bool PileComposes(int pile, int need) { return need > 0 && pile >= need; }

// Tells whether at least one pile can be composed now. With a need of 30, a pile of 30 is enough
// and 29 is not. Hero pieces count only if the hero of that row is not in the bag yet, while
// equipment has no such condition.
bool CPlayer::IsThereDebrisMakeAvailable(int kind) const {
    if (kind == 0) {
        for (CDebrisItem* d : m_Debris[0]) {
            const SHeroBaseData* row = d->GetDebrisHeroBase();
            if (row && PileComposes(d->GetPileNum(), HeroRowPiecesToCompose(row)) && !m_Bag.getHeroById(HeroRowId(row)))
                return true;
        }
        return false;
    }
    if (kind == 1) {
        for (CDebrisItem* d : m_Debris[1]) {
            const SEquipBaseData* row = d->GetDebrisEquipBase();
            if (row && PileComposes(d->GetPileNum(), EquipRowPiecesToCompose(row))) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- lifecycle

void CPlayer::Init() {
    // Init only forgets pointers and deletes nothing, so on a reload Release has to run before it
    // or the objects would leak.
    m_pOwnMember = nullptr;
    m_byFateOnPut = 0;
    m_fSecondAcc = 0.f;
    m_iChangeMask = 0;
    for (auto& map : m_Objects) map.clear();
    std::fill(std::begin(m_pDeck), std::end(m_pDeck), nullptr);
    m_Debris[0].clear();
    m_Debris[1].clear();
    m_sPlayerData = GameNet::_SSCPlayerData();
    m_sAllianceData = GameNet::SSAllianceData();
    std::memset(m_byPlotCompetition, 0, sizeof m_byPlotCompetition);
    m_fMonthCardTime = 0.f;
    // Stays 0 until a role record has been taken over by InitializeActorData.
    m_iReady = 0;
    m_iApplicationNum = 0;
    m_iFriendNum = 0;
    m_iExtraBagSlots = 0;
    m_pPlayerLevelRow = nullptr;
    ClearAutoBattleHero();
}

// Deletes everything the player owns, each object leaving the bag first. Lineup slots, the
// own-member pointer and the auto-battle list are not reset here, so Init must follow before the
// player is used again.
void CPlayer::Release() {
    for (int kind = 0; kind < kObjectKinds; ++kind) {
        for (auto& entry : m_Objects[kind]) {
            m_Bag.removeObjFromBag(entry.second, entry.second->GetType());
            delete entry.second;
        }
        m_Objects[kind].clear();
    }
    // The debris lists own their piles.
    for (auto& list : m_Debris) {
        for (CDebrisItem* d : list) delete d;
        list.clear();
    }
}

// Brings the player and the related global state back to their starting values. The globals are
// reset here and not in Release, which the destructor also runs.
void CPlayer::ReloadAllData() {
    Release();
    Init();
    g_PlayerGender = 0;
    g_iSelectFilter = 0;
    // The hero lists start with the weaker heroes first again.
    g_iSelectSort = 5;
    ResetEquipDeckState();
    g_PassMissionInfo = SPassMissionInfo();
    // The password is not wiped here: the role-record road reloads before the last login is
    // saved, and the saved file must still get it. The logout release and the save wipe it.
    clearSearchRandomFriendsList();
    ReleaseActivityLoginData();
    PlayerHooks().OnReleaseLoginData();
}

void CPlayer::InitializeActorData(const GameNet::_SSCPlayerData& record) {
    m_sPlayerData = record;
    // The name field may arrive filled to its last byte, so a terminator is forced before the name
    // is used as a string.
    m_sPlayerData.szRoleName[sizeof m_sPlayerData.szRoleName - 1] = '\0';
    // The record carries the seconds left of the ban, and adding the current time turns them into
    // an end time: 600 left at 1000000 gives 1000600. With 0 left the end is the present moment.
    m_sPlayerData.dwChatBanEnd += static_cast<uint32_t>(std::time(nullptr));
    RenameMainRoleHeroes(m_sPlayerData.szRoleName, m_sPlayerData.byGender);
    m_iExtraBagSlots = 0;
    const int rows = BagEnlargeRowCount();
    // Adds up the slots of each enlargement bought, with rows counted from 1. The table size
    // limits the loop, so 3 purchases against 2 rows add rows 1 and 2 only.
    for (int n = 1; n <= rows && n <= m_sPlayerData.byBagEnlargeNum; ++n) m_iExtraBagSlots += BagEnlargeSlots(n);
    // Looks up the row by the level just copied, so it must come after the record is stored.
    UpdatePlayerLevelRow();
    m_fMonthCardTime = static_cast<float>(m_sPlayerData.dwMonthCardLeftTime);
    // Set after the bag slots, level row and month card time have been derived from the record.
    m_iReady = 1;
    Logger::LogInfo("role create time:%d", static_cast<int>(m_sPlayerData.dwCreateTime));
}

bool CPlayer::InitializeActorData(const void* payload, size_t size) {
    GameNet::_SSCPlayerData record;
    // The payload is read into a local record, so one that cannot be read leaves the player's
    // current data unchanged.
    if (!ReadRecord(payload, size, record)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "role record of %zu bytes, %zu expected", size,
                        GameNet::_SSCPlayerData::kSize);
        return false;
    }
    InitializeActorData(record);
    return true;
}

void CPlayer::InitalizeAllianceData(const GameNet::SSAllianceData& guild) {
    m_sAllianceData = guild;
    // The guild id is kept in the role data as well, which is where CleanWholeAllianceMember sets
    // it back to 0.
    m_sPlayerData.dwGuildId = guild.GetAllianceId();
}

// The row is cached, so this must be called again whenever the level changes; otherwise the bag
// capacity below still follows the old level.
void CPlayer::UpdatePlayerLevelRow() { m_pPlayerLevelRow = PlayerLevelRow(m_sPlayerData.wLevel); }

// Slots of the level row plus those bought: 50 from the level and 10 from enlargements give 60.
int CPlayer::GetEquipBagCapacity() const { return PlayerLevelEquipBag(m_pPlayerLevelRow) + m_iExtraBagSlots; }

}  // namespace Data
}  // namespace Dunmarrow
