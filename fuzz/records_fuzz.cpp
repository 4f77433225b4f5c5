// Server records as the handlers will hand them over: a run of records of any kind, each read
// through its checked reader and given to the model that keeps it (the role, its objects, the
// shop, treasure and adventure states), with the sample tables loaded so lookups find rows.
// The model is queried afterwards and released before the next input.
//
// Input: { kind (1) | record bytes } ... ; a record short of its size is given as it is.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Core/CharBuffer.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/GroceryShopData.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/AllianceMember.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Friend.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "engine/file_utils.h"
#include "fuzz_support.h"

using namespace Dunmarrow;
using namespace Dunmarrow::Data;
using namespace Dunmarrow::GameNet;

namespace {

// The order is part of the corpus format, since the seed writer uses bare numbers such as 4 for a
// hero and 12 for an award. A new kind belongs just before kKindCount and needs its own case in
// recordSize and feed, where the default stands for kActivity.
enum Kind : uint8_t {
    kRole, kExtraCharge, kPlotCompetition, kAlliance, kHero, kPvpHero, kEquip, kItem, kFriend,
    kSearchFriend, kApplicant, kMember, kAward, kAdventure, kGrocery, kTreasureBox, kTreasuryLog,
    kMissionChallenge, kActivity, kKindCount
};

// The input carries no lengths, so this table alone decides where one record ends and the next
// kind byte lies. A wrong size here shifts everything behind that record.
size_t recordSize(uint8_t kind) {
    switch (kind) {
        case kRole: return _SSCPlayerData::kSize;
        case kExtraCharge: return SSExtraChargeData::kSize;
        case kPlotCompetition: return 14;
        case kAlliance: return SSAllianceData::kSize;
        case kHero: case kPvpHero: return SSCHero::kSize;
        case kEquip: return SSCEquip::kSize;
        case kItem: return SSCItem::kSize;
        case kFriend: case kSearchFriend: return SSCFriendData::kSize;
        case kApplicant: return SSAllianceApplicantData::kSize;
        case kMember: return SSAllianceMemberData::kSize;
        case kAward: return SSAwardItem::kSize;
        // Must match the 41 bytes the seed writer gives for this kind.
        case kAdventure: return 41;
        case kGrocery: return strGerceryRecvInfo::kWireSize;
        case kTreasureBox: return _STreasureBox::kWireSize;
        case kTreasuryLog: return _STreasuryEventLog::kWireSize;
        case kMissionChallenge: return SMissionChallengeDataInfo::kWireSize;
        default: return _SSCActivityInfo::kWireSize;
    }
}

template <typename T>
bool read(const uint8_t* p, size_t n, T& out) {
    return ReadRecord(p, n, out);
}

template <typename T>
void keep(T* object, bool (CPlayer::*put)(T*)) {
    // Settles ownership: once the role's put function returns true the object is the role's, and a
    // refused one is deleted here. A null object, from a construction that gave nothing, is passed
    // over.
    if (object && !(g_player.*put)(object)) delete object;
}

void adventure(const uint8_t* p, size_t n) {
    CCrazyAdventureData* a = CCrazyAdventureData::ShareData();
    // A refused record ends the function, so the calls below run just after a record has been
    // accepted.
    if (!a->initializeAdventureData(p, n)) return;
    // Runs from one below zero up to the count itself, so the getter must also withstand an index
    // just outside either end. The task loop below does the same.
    for (int d = -1; d <= CCrazyAdventureData::kDifficulties; ++d) a->getCrazyAdventureData(d);
    for (int t = -1; t <= CCrazyAdventureData::kTasksPerFloor; ++t) a->getMaxStartNum(t);
    a->getNowFloorStartNum();
    a->getLastFloorStartNum();
    a->getFloorStarFlag();
    a->initializeMaxTaskStartNum();
    a->initializePropAddValue();
    a->setMaxTaskStartNum();
    a->competitionMaxStartNum();
    a->setSaoDangStarNum();
    a->judgeLastTask();
    a->getAvailableStarNum();
    // Unlike the two getter loops, this one stays inside the range of kinds.
    for (int k = 0; k < CCrazyAdventureData::kPropKinds; ++k) a->addPropAddValue(k, 1, 1);
    a->changeFloorAndTask();
    a->setFloorStarFlag(true);
}

void grocery(const uint8_t* p, size_t n) {
    CGroceryShopData* shop = CGroceryShopData::ShareData();
    if (!shop->setRecvGroceryData(p, n)) return;
    // Also goes one step past both ends. The count of purchases is read before it is raised, so
    // the getter sees the value as received for that offer.
    for (int k = -1; k <= CGroceryShopData::kOfferNum; ++k) {
        shop->getGroceryShopDataByRecvIndex(k);
        shop->getGroceryBuyTime(k);
        shop->getMoneyType(k);
        shop->addGroceryBuyTime(k);
    }
    shop->subGroceryShopCountDown();
}

void treasureBox(const uint8_t* p, size_t n) {
    CMyseriousTreasureUIData* t = CMyseriousTreasureUIData::getInstance();
    _STreasureBox box;
    // The function parses its own copy because later calls need the box's id, kind, first hero and
    // state; the model is given the raw bytes and reads them itself.
    if (!ReadTreasureBox(p, n, box)) return;
    t->initTreasureBoxFromServer(p, n);
    t->setReceiveBoxInfoFlag();
    t->initOpenTreasureBoxInfo();
    // Box ids count from 1 and the model's index from 0, so box 1 selects index 0.
    t->setSelectBox(box.cBoxId - 1);
    t->getSelectBoxBaseDataID();
    t->getBox(box.cBoxId - 1);
    CMyseriousTreasureUIData::RequiredProfession(box.cKind);
    t->IsExploreHero(box.awHeroId[0]);
    t->initializeReadyHero();
    t->addTreasureBoxHero();
    t->setSelectBoxReceiveFinsh(box.cState);
    t->TickCDTime(1.0f);
}

void treasuryLog(const uint8_t* p, size_t n) {
    _STreasuryEventLog log;
    // A log its reader refuses is dropped before it reaches the model.
    if (!ReadTreasuryEventLog(p, n, log)) return;
    CMyseriousTreasureUIData* t = CMyseriousTreasureUIData::getInstance();
    t->PushLogData(log.cKind, log);
    t->getSelectTreasuryEventLog();
}

// The role, extra charge and plot competition records go to g_player as raw bytes with their size.
// The object kinds are first read into a struct, and nothing is built from a record that the
// reader refuses.
void feed(uint8_t kind, const uint8_t* p, size_t n) {
    switch (kind) {
        case kRole: g_player.InitializeActorData(p, n); break;
        case kExtraCharge: g_player.AssignExtraCharge(p, n); break;
        case kPlotCompetition:
            g_player.SetPlotCompetitionRecord(p, n);
            for (int i = -1; i <= 7; ++i) g_player.GetPlotCompetitionCount(i);
            break;
        case kAlliance: {
            SSAllianceData r;
            if (read(p, n, r)) g_player.InitalizeAllianceData(r);
            break;
        }
        case kHero: {
            SSCHero r;
            if (read(p, n, r)) keep(CHero::ConstructHero(r), &CPlayer::PutHero);
            break;
        }
        case kPvpHero: {
            SSCHero r;
            if (read(p, n, r)) {
                // These two heroes are not offered to the role, so they are deleted at once.
                // Deleting null does nothing, so a construction that gives no hero needs no test.
                delete CHero::ConstructPvPHero(r);
                delete CHero::ConstructBreakHero(r);
            }
            break;
        }
        case kEquip: {
            SSCEquip r;
            if (read(p, n, r)) keep(CEquip::ConstructEquip(&r), &CPlayer::PutEquip);
            break;
        }
        case kItem: {
            SSCItem r;
            if (read(p, n, r)) keep(CItem::ConstructItem(&r), &CPlayer::PutItem);
            break;
        }
        case kFriend: {
            SSCFriendData r;
            if (read(p, n, r)) keep(CFriend::ConstructFullFriend(&r), &CPlayer::PutFriend);
            break;
        }
        case kSearchFriend: {
            SSCFriendData r;
            if (read(p, n, r)) AddSearchRandomFriend(r);
            break;
        }
        case kApplicant: {
            SSAllianceApplicantData r;
            // Applicants and members are built differently but kept through the same put function.
            if (read(p, n, r)) keep(CAllianceMember::ConstructAllianceApplicant(&r), &CPlayer::PutAllianceMember);
            break;
        }
        case kMember: {
            SSAllianceMemberData r;
            if (read(p, n, r)) keep(CAllianceMember::ConstructAllianceMember(&r), &CPlayer::PutAllianceMember);
            break;
        }
        case kAward: {
            SSAwardItem r;
            // No keep() here: the role already holds the result, and deleting it would free it
            // twice.
            if (read(p, n, r)) CDebrisItem::CreateDebrisByAward(r);  // kept by the role
            break;
        }
        case kAdventure: adventure(p, n); break;
        case kGrocery: grocery(p, n); break;
        case kTreasureBox: treasureBox(p, n); break;
        case kTreasuryLog: treasuryLog(p, n); break;
        case kMissionChallenge: {
            SMissionChallengeDataInfo r;
            // This exercises the reader alone; the struct is dropped whether or not the record was
            // accepted. The activity case below works the same way.
            ReadMissionChallengeDataInfo(p, n, r);
            break;
        }
        default: {
            _SSCActivityInfo r;
            ReadActivityInfo(p, n, r);
            break;
        }
    }
}

void queryRole() {
    g_player.GetWholeDeckHeroBattleVal();
    g_player.GetDeckHeroSum();
    // Includes kDeckSize itself, so with positions counted from 0 the last call asks for one
    // beyond the lineup.
    for (unsigned short pos = 0; pos <= kDeckSize; ++pos) g_player.GetDeckHero(pos);
    g_player.InitPassive_AddAll_SkillProVal();
    g_player.BeginAutoBattleHero();
    g_player.AutoBattleHeroInDeck();
    g_player.EndAutoBattleHero();
    for (int kind : {kDebrisHero, kDebrisEquip}) {
        g_player.SortDebris(kind);
        g_player.IsThereDebrisMakeAvailable(kind);
    }
    g_player.GetEquipBagCapacity();
    // The three lists receive pointers to objects the role still owns, so nothing is deleted here.
    // They must be gone before ReloadAllData releases the objects, which is why they are local to
    // this function.
    std::vector<CHero*> heroes;
    g_player.GetBag().getHeroInBag(heroes, true);
    std::vector<CEquip*> equips;
    g_player.GetBag().getEquipInBag(equips);
    std::vector<CItem*> items;
    g_player.GetBag().getItemInBag(items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static's initializer runs once per process, so the tables are loaded for the first input
    // and shared by those that follow; just the login state is released after each input.
    static const bool ready = [] {
        fuzz::quietOutput();
        eng::FileUtils::getInstance()->setSearchPaths({DM_ASSETS});
        eng::FileUtils::getInstance()->setPopupNotify(false);
        g_CharBufer.initialize();
        CGameDataManager::sharedGameDataManager()->InitAllData();
        return true;
    }();
    (void)ready;
    std::vector<uint8_t> record;
    size_t off = 0;
    while (off < size) {
        // Any byte gives a valid kind: with 19 kinds, 23 becomes 4, a hero. Reading it moves off
        // forward by one, so the loop ends even when records are empty.
        const uint8_t kind = data[off++] % kKindCount;
        // The last record is cut to what is left. If the input ends on a kind byte, n is 0 and the
        // readers get a size of zero, possibly with a null pointer.
        const size_t n = std::min(recordSize(kind), size - off);
        record.assign(data + off, data + off + n);  // exactly the record, so over-reads show
        feed(kind, record.data(), record.size());
        off += n;
    }
    // Runs even when the input held no record, so the queries must also work on an empty role.
    queryRole();
    g_player.ReloadAllData();  // the logout path: objects, lineup, lists and login values
    // The shop and the treasure model are shared objects outside g_player, so they are released by
    // calls of their own.
    CGroceryShopData::ShareData()->ReleaseLoginData();
    CMyseriousTreasureUIData::getInstance()->ReleaseLoginData();
    return 0;
}
