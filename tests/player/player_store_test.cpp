// The player's object store, lineup, debris and lifecycle.
#include "role_fixture.h"

#include "Data/login/LoginValues.h"
#include "Data/role/AllianceMember.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Friend.h"
#include "Data/role/Item.h"

#include <cstring>
#include <ctime>
#include <functional>
#include <set>

namespace roletest {
namespace {

// One Put has to update several views of the same hero: the lookup by id, the bag slot and the
// lineup position. The test checks them together after adding, after a refused add and after a
// destroy.
TEST_F(RoleTest, PutDestroyKeepMapsBagAndDeckInStep) {
    g_player.InitializeActorData(Role());
    CHero* captain = PutHeroRecord(2001, 10, 0);
    CHero* third = PutHeroRecord(1001, 11, 3);
    ASSERT_TRUE(captain && third);
    EXPECT_EQ(g_player.GetDeckHero(3), third);
    EXPECT_EQ(g_player.GetDeckHeroSum(), 2);

    // A duplicate id changes nothing and leaves the object with the caller.
    CHero* duplicate = CHero::ConstructHero(HeroRecord(3001, 10, 5));
    // The duplicate carries id 10, which the captain holds, but asks for the free position 5. A
    // refusal that came too late would leave it in the lineup although the store has no such hero.
    ASSERT_NE(duplicate, nullptr);
    EXPECT_FALSE(g_player.PutHero(duplicate));
    EXPECT_EQ(g_player.GetDeckHero(5), nullptr);
    EXPECT_EQ(g_player.GetObjectCount(ET_HERO), 2u);
    delete duplicate;
    EXPECT_FALSE(g_player.Put(1, nullptr, ET_ITEM));
    // This object lives on the stack, so the refusals below matter: an accepted Put would leave
    // the store with a pointer that dies with this test. The type argument is judged by itself,
    // since the object is a proper ET_ITEM.
    CGameObject loose(ET_ITEM);
    EXPECT_FALSE(g_player.Put(1, &loose, 6));
    EXPECT_FALSE(g_player.Put(1, &loose, ET_NONE));

    // Destroying the hero at 3 takes its equipment off first and frees its slot.
    GameNet::SSCEquip weaponRecord;
    weaponRecord.wEquipId = 401;
    weaponRecord.qwUniqueId = 90;
    CEquip* weapon = CEquip::ConstructEquip(&weaponRecord);
    ASSERT_TRUE(g_player.PutEquip(weapon));
    // SetOwner links both ways: the piece knows its wearer, and the wearer finds the piece under
    // equipment position 1.
    weapon->SetOwner(third);
    EXPECT_EQ(third->GetEquipByPos(1), weapon);
    // The slot is copied now because the hero is deleted on the next line and can't be asked
    // afterwards.
    const uint16_t slot = third->GetBagPos();
    EXPECT_TRUE(g_player.DestoryHero(third));
    // The weapon outlives its wearer. Without the unequip step it would keep a pointer to the
    // deleted hero.
    EXPECT_EQ(weapon->GetOwner(), nullptr);
    EXPECT_EQ(g_player.GetDeckHero(3), nullptr);
    EXPECT_EQ(g_player.GetDeckHero(0), captain);
    EXPECT_EQ(g_player.GetBag().getHeroByPos(slot), nullptr);
    // A second destroy, this time by id, finds nothing and reports false.
    EXPECT_FALSE(g_player.DestoryHero(uint64_t{11}));
    // The freed slot is the next one handed out, so the new hero lands exactly where the destroyed
    // one was.
    CHero* reuse = PutHeroRecord(1002, 12);
    ASSERT_NE(reuse, nullptr);
    EXPECT_EQ(reuse->GetBagPos(), slot);
}

// Valid positions run from 0 to 17. A bad position in a record doesn't reject the hero, it only
// leaves the hero off the lineup, while an explicit move to a bad position fails and changes
// nothing.
TEST_F(RoleTest, LineupPositionsBeyondTheEighteenAreRefused) {
    CHero* far = PutHeroRecord(2001, 20, 40);  // a position from the server past the lineup
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->GetDeckPos(), kNoPosition);
    EXPECT_EQ(g_player.GetDeckHeroSum(), 0);
    EXPECT_FALSE(g_player.ChangeHeroPos(far, 18));
    EXPECT_EQ(g_player.GetDeckHero(18), nullptr);
    ASSERT_TRUE(g_player.ChangeHeroPos(far, 17));
    far->SetPos(17, false);
    // The vector starts with two stale entries, so the empty result also shows that the collector
    // clears its output before filling it.
    std::vector<CHero*> out{far, far};
    g_player.GetAllDeckHeroInBag(out);
    EXPECT_TRUE(out.empty()) << "position 17 is never reported";
    // Mode 2 includes the hero at position 17 and mode 0 leaves it out, so a caller has to pick
    // the mode that fits its use.
    g_player.GetDeckHeroInBag(out, 2);
    EXPECT_EQ(out, std::vector<CHero*>{far});
    g_player.GetDeckHeroInBag(out, 0);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(g_player.DestoryHero(far));
    EXPECT_EQ(g_player.GetDeckHero(17), nullptr);
}

// The two counters are kept as friends come and go. The id matters as well as the application
// flag: an entry with the player's own role id, 777, counts as an application even when its flag
// is 0.
TEST_F(RoleTest, FriendsCountAsFriendsOrApplications) {
    g_player.InitializeActorData(Role());
    GameNet::SSCFriendData record;
    // The expected counts are running totals, because no friend is removed between rows. After the
    // four rows there is 1 friend and there are 3 applications; the flag value 2 counts as an
    // application just like 1.
    struct Case {
        uint64_t id;
        uint8_t application;
        int friends, applications;
    } cases[] = {{1, 0, 1, 0}, {2, 1, 1, 1}, {777, 0, 1, 2}, {3, 2, 1, 3}};
    for (const Case& c : cases) {
        record.qwRoleId = c.id;
        CFriend* f = CFriend::ConstructFullFriend(&record);
        f->SetApplication(c.application);
        ASSERT_TRUE(g_player.PutFriend(f));
        EXPECT_EQ(g_player.GetFriendCount(), c.friends) << c.id;
        EXPECT_EQ(g_player.GetApplicationCount(), c.applications) << c.id;
    }
    EXPECT_TRUE(g_player.IsThereNewMsgForFriend());
    // Each removal has to lower the counter that the entry raised: id 1 takes friends from 1 to 0,
    // and id 2 takes applications from 3 to 2.
    EXPECT_TRUE(g_player.DestoryFriend(uint64_t{1}));
    EXPECT_TRUE(g_player.DestoryFriend(uint64_t{2}));
    EXPECT_EQ(g_player.GetFriendCount(), 0);
    EXPECT_EQ(g_player.GetApplicationCount(), 2);
}

// A pointer from AddNewHero or AddNewItem refers to an object the player holds. Null doesn't
// always mean failure, since an owned hero family yields null but still adds debris.
TEST_F(RoleTest, NewHeroesAndItemsNeverComeBackUnowned) {
    CHero* first = g_player.AddNewHero(2001, 50);
    ASSERT_NE(first, nullptr);
    // The same unique id again: the new hero is deleted, nothing is handed out.
    EXPECT_EQ(g_player.AddNewHero(3001, 50), nullptr);
    // The refused hero must not replace the one that already holds the id.
    EXPECT_EQ(g_player.GetHero(50), first);
    // An owned family turns into debris under the family's first id.
    EXPECT_NE(g_player.AddNewHero(1003, 51), nullptr);
    EXPECT_EQ(g_player.AddNewHero(1002, 52), nullptr);
    // The lookup asks for 1003 and finds the pile stored under 1001, so the id is mapped to the
    // family's first id when reading as well as when writing.
    CDebrisItem* souls = g_player.GetTheDebrisForIdAndType(kDebrisHero, 1003);
    ASSERT_NE(souls, nullptr);
    EXPECT_EQ(souls->GetID(), 1001);
    EXPECT_EQ(souls->GetPileNum(), 10);

    // The rows run in order on one bag, so each pile builds on the rows before it: 302 goes from 4
    // to 8, and 301 stays at 65535 once it is full.
    struct Case {
        int itemId;
        uint64_t uniqueId;
        uint32_t count;
        bool held;
        int pile;
    } cases[] = {
        {301, 60, 0, false, 0},          // an empty new pile is no item
        {301, 61, 70000, true, 65535},   // a 32-bit award clamps to a full pile
        {301, 62, 9, true, 65535},       // adding to a full pile stays full
        {302, 63, 4, true, 4},
        {302, 64, 4, true, 8},           // the same item id only raises the pile
        {999, 65, 1, false, 0},          // no such item
        {301, 61, 1, true, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        CItem* item = g_player.AddNewItem(c.itemId, c.uniqueId, c.count);
        EXPECT_EQ(item != nullptr, c.held);
        if (item) {
            EXPECT_EQ(item->GetPileNum(), c.pile);
        }
    }
    // Several awards were taken but there is one object per item id, for 301 and for 302. Unique
    // id 64 merely raised the pile of the object with id 63.
    EXPECT_EQ(g_player.GetObjectCount(ET_ITEM), 2u);
    EXPECT_EQ(g_player.GetItem(60), nullptr);
    // A duplicate unique id for another item id is refused, not handed out.
    ASSERT_NE(g_player.GetItem(63), nullptr);
    EXPECT_EQ(g_player.GetItem(63)->GetID(), 302);
    // From the next line on p302 points to a deleted object, so the checks after it go through the
    // bag and the store instead.
    CItem* p302 = g_player.GetBag().getItemInBagById(302);
    p302->SetPileNum(0);  // destroys it
    EXPECT_EQ(g_player.GetBag().getItemInBagById(302), nullptr);
    EXPECT_EQ(g_player.GetObjectCount(ET_ITEM), 1u);
}

// ConstructItem needs both a row for the item id and a pile above zero; otherwise it returns null,
// as it does for a null record. The largest 16-bit pile, 65535, is still accepted.
TEST_F(RoleTest, ItemRecordsMakeItemsOnlyForAKnownIdAndAPile) {
    EXPECT_EQ(CItem::ConstructItem(nullptr), nullptr);
    const struct {
        uint16_t itemId, pile;
        bool made;
    } cases[] = {{301, 3, true}, {301, 0, false}, {999, 3, false}, {302, 65535, true}};
    for (const auto& c : cases) {
        GameNet::SSCItem record;
        record.wItemId = c.itemId;
        record.qwUniqueId = 70;
        record.wPileNum = c.pile;
        // The item is never put into the player's store, so the test owns it and has to delete it.
        std::unique_ptr<CItem> item(CItem::ConstructItem(&record));
        ASSERT_EQ(item != nullptr, c.made) << c.itemId << " x" << c.pile;
        if (!item) continue;
        EXPECT_EQ(item->GetPileNum(), c.pile);
        EXPECT_EQ(item->GetUniqueID(), 70u);
        EXPECT_EQ(item->GetID(), c.itemId);
    }
}

// An award for any member of a hero family goes to one shared pile, so the call may return an
// object that existed before instead of a new one.
TEST_F(RoleTest, DebrisAwardsTopUpAndClampPiles) {
    GameNet::SSAwardItem award;
    award.byKind = kDebrisHero;
    award.wId = 1003;  // quality 3: stored under the family's first id
    award.dwCount = 5;
    CDebrisItem* pile = CDebrisItem::CreateDebrisByAward(award);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->GetID(), 1001);
    award.wId = 1002;
    // 1002 belongs to the same family as 1003, so the same pile comes back and 5 + 5 makes 10.
    EXPECT_EQ(CDebrisItem::CreateDebrisByAward(award), pile);
    EXPECT_EQ(pile->GetPileNum(), 10);
    // The largest 32-bit count exposes a wrapped sum: 10 + 0xFFFFFFFF would come out as 9 in 32
    // bits. The pile has to end at its limit of 65535.
    award.dwCount = 0xFFFFFFFFu;
    CDebrisItem::CreateDebrisByAward(award);
    EXPECT_EQ(pile->GetPileNum(), 65535);
    award.wId = 4242;  // no hero row: no debris
    EXPECT_EQ(CDebrisItem::CreateDebrisByAward(award), nullptr);
    award.byKind = 5;
    EXPECT_EQ(CDebrisItem::CreateDebrisByAward(award), nullptr);
    // The refused awards left nothing behind; the container still holds the one pile.
    EXPECT_EQ(g_player.GetDebrisInContainerByType(0).size(), 1u);
    // Setting a pile to zero destroys the debris, so the pointer must not be used after this line.
    pile->SetDebrisPileNum(0);
    EXPECT_TRUE(g_player.GetDebrisInContainerByType(0).empty());
    CDebrisItem stray;  // never added: destroying it logs and changes nothing
    g_player.DestoryOneDebris(&stray);
}

// The reload empties the store, the lineup and the role record, but leaves the login texts alone.
// It also fixes how the bag hands slots out again, which the second half checks with new heroes.
TEST_F(RoleTest, ReloadResetsEverythingAndHandsOutOldSlotsInRemovalOrder) {
    initializeLoginInfo("account", "secret");
    g_player.InitializeActorData(Role());
    // Unique ids 1, 2, 3: the release frees their slots in id order.
    const CHero* const heroes[] = {PutHeroRecord(2001, 1, 0), PutHeroRecord(1001, 2, 4), PutHeroRecord(3001, 3)};
    GameNet::SSCFriendData fr;
    fr.qwRoleId = 9;
    g_player.PutFriend(CFriend::ConstructFullFriend(&fr));
    GameNet::SSAllianceMemberData member;
    // The member carries the player's own role id, 777, which makes it the own alliance member;
    // with rank 1 that makes the player president.
    member.sBase.qwRoleId = 777;
    member.byRank = 1;
    ASSERT_TRUE(g_player.PutAllianceMember(CAllianceMember::ConstructAllianceMember(&member)));
    EXPECT_TRUE(g_player.IsToAlliancePresident());
    // Slots in removal order. Earlier cases leave freed slots behind in g_player's bag, so slot
    // order need not be id order.
    std::vector<uint16_t> slots;
    for (const CHero* h : heroes) {
        // The slot numbers are copied out before the reload, because it deletes the heroes that
        // these pointers refer to.
        ASSERT_NE(h, nullptr);
        slots.push_back(h->GetBagPos());
    }

    // The login's picks of other screens go with it.
    g_PlayerGender = 1;
    // These picks are set away from their defaults so that a skipped reset shows. The sort order
    // goes back to 5, not to zero like the others.
    g_iSelectFilter = 3;
    g_iSelectSort = 6;
    g_PassMissionInfo.dwMissionId = 10105;

    g_player.ReloadAllData();
    EXPECT_EQ(g_PlayerGender, 0);
    EXPECT_EQ(g_iSelectFilter, 0);
    EXPECT_EQ(g_iSelectSort, 5);
    EXPECT_EQ(g_PassMissionInfo.dwMissionId, 0u);
    for (int kind = 0; kind < kObjectKinds; ++kind) EXPECT_EQ(g_player.GetObjectCount(kind), 0u) << kind;
    EXPECT_EQ(g_player.GetDeckHeroSum(), 0);
    EXPECT_FALSE(g_player.IsReady());
    EXPECT_EQ(g_player.GetOwnAllianceMember(), nullptr);
    EXPECT_EQ(g_player.GetFriendCount(), 0);
    EXPECT_EQ(g_player.GetPlayerData().qwRoleID, 0u);
    EXPECT_STREQ(g_szLoginPassword, "secret") << "kept for the save of the last login";
    EXPECT_STREQ(g_szLoginAccount, "account");
    EXPECT_GE(hooks.releases, 1);

    // The bag keeps its high-water marks: the first new heroes get the old slots, in the order
    // the release emptied them.
    std::vector<uint16_t> again;
    // The order of hero ids differs from the first batch, which was 2001, 1001, 3001. Equal slot
    // lists therefore come from the order in which the slots were freed and not from the heroes
    // themselves.
    const uint16_t lines[] = {2001, 3001, 1001};
    for (int i = 0; i < 3; ++i) {
        CHero* h = PutHeroRecord(lines[i], 100 + static_cast<uint64_t>(i));
        ASSERT_NE(h, nullptr);
        again.push_back(h->GetBagPos());
    }
    EXPECT_EQ(again, slots);
}

// The record may arrive again during a login, so each call has to set the totals afresh rather
// than add to them.
TEST_F(RoleTest, TakingTheSameRoleRecordTwiceKeepsTheTotals) {
    GameNet::_SSCPlayerData role = Role(2);
    role.byBagEnlargeNum = 2;
    role.byGender = 1;
    role.dwMonthCardLeftTime = 90;
    role.dwChatBanEnd = 60;  // seconds left on the wire
    // The clock is read before both calls, so the ban can't end earlier than this reading plus 60.
    // The upper bound leaves two seconds for the calls to run.
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    g_player.InitializeActorData(role);
    g_player.InitializeActorData(role);
    EXPECT_TRUE(g_player.IsReady());
    // Two enlargements give 15 slots. Had the second call added to the first, this would be 30.
    EXPECT_EQ(g_player.GetExtraBagSlots(), 15);
    EXPECT_EQ(g_player.GetEquipBagCapacity(), 35);
    ASSERT_NE(g_player.GetPlayerLevelRow(), nullptr);
    EXPECT_EQ(g_player.GetMonthCardCountDown(), 90.f);
    EXPECT_GE(g_player.GetPlayerData().dwChatBanEnd, before + 60);
    EXPECT_LE(g_player.GetPlayerData().dwChatBanEnd, before + 62);
    // Row 20001 stands for the player's own role: after the record is taken, its name is the
    // role's name, the one shown for payments.
    const SHeroBaseData* mainRole = tables->m_HeroBaseData.GetHeroBaseByID(20001);
    ASSERT_NE(mainRole, nullptr);
    EXPECT_STREQ(mainRole->szName, "Ilse");
    EXPECT_EQ(mainRole->iPicId, 6);
    // More enlargements than the table has rows count the rows there are.
    role.byBagEnlargeNum = 9;
    g_player.InitializeActorData(role);
    EXPECT_EQ(g_player.GetExtraBagSlots(), 35);
}

// Heroes gained between Begin and End are collected, and AutoBattleHeroInDeck then places the
// first of them and empties the list. Positions 0 and 1 are taken here, so the next one is 2.
TEST_F(RoleTest, AutoDeckPlacesTheFirstCollectedHeroAtTheNextPosition) {
    g_player.InitializeActorData(Role());
    PutHeroRecord(2001, 1, 0);
    PutHeroRecord(3001, 2, 1);
    g_player.InitPassive_AddAll_SkillProVal();  // as after the login data
    g_player.ClearAutoBattleHero();
    g_player.BeginAutoBattleHero();
    // Each byte of this id is different, which makes the byte order visible in the request checked
    // below.
    CHero* fresh = g_player.AddNewHero(1001, 0x0102030405060708ull);
    CHero* second = g_player.AddNewHero(20001, 4);
    g_player.EndAutoBattleHero();
    ASSERT_TRUE(fresh && second);
    EXPECT_EQ(g_player.AddNewHero(1002, 5), nullptr);  // debris, not collected
    ASSERT_EQ(g_player.GetAutoBattleHeroes().size(), 2u);
    g_player.AutoBattleHeroInDeck();
    EXPECT_EQ(g_player.GetDeckHero(2), fresh);
    EXPECT_EQ(fresh->GetDeckPos(), 2);
    // One call places one hero; the second collected hero stays on the bench although the list is
    // cleared.
    EXPECT_EQ(second->GetDeckPos(), kNoPosition);
    EXPECT_TRUE(g_player.GetAutoBattleHeroes().empty());
    EXPECT_EQ(hooks.autoPlaced, std::vector<int>{2});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, 4);
    EXPECT_EQ(requests[0].id, 4);
    // The payload is the position in one byte, then the unique id in eight bytes with the lowest
    // first: 2, then 8 down to 1.
    EXPECT_EQ(requests[0].payload, (std::vector<uint8_t>{2, 8, 7, 6, 5, 4, 3, 2, 1}));
    // The deck-wide +10 attack of the hero at position 1 reaches the hero that joined.
    EXPECT_FLOAT_EQ(fresh->GetDeckBonusReceived(1), 10.f);

    // With five heroes on the deck nothing is placed, and the list is still cleared.
    for (uint16_t pos : {3, 4}) {
        // A hero built from a table row has no record to take its id and position from, so both
        // are set by hand. The position has to be set before PutHero, which seats the hero by it.
        CHero* extra = CHero::ConstructHero(tables->m_HeroBaseData.GetHeroBaseByID(2001));
        extra->SetUniqueID(10 + pos);
        extra->SetPos(pos, false);
        ASSERT_TRUE(g_player.PutHero(extra));
    }
    ASSERT_EQ(g_player.GetDeckHeroSum(), 5);
    hooks.animationState = 0;  // during the opening animation an owned family still gives a hero
    g_player.BeginAutoBattleHero();
    // Family 3001 is already owned, so outside the animation this would give debris, the list
    // would stay empty and the full-deck case would not be tested.
    ASSERT_NE(g_player.AddNewHero(3001, 8), nullptr);
    g_player.EndAutoBattleHero();
    const int sum = g_player.GetDeckHeroSum();
    g_player.AutoBattleHeroInDeck();
    EXPECT_EQ(g_player.GetDeckHeroSum(), sum);
    EXPECT_TRUE(g_player.GetAutoBattleHeroes().empty());
    // The count is still the one request from the first placement, so a full deck sends nothing.
    EXPECT_EQ(requests.size(), 1u);
}

// The report holds one 32-bit value per hero, with no ids or positions, so its meaning rests on
// position order. Empty positions are skipped: the heroes at 0 and 5 fill bytes 0 to 3 and 4 to 7.
TEST_F(RoleTest, BattleValueReportCarriesEachDeckHeroInPositionOrder) {
    g_player.InitializeActorData(Role());
    CHero* a = PutHeroRecord(2001, 1, 0);
    CHero* b = PutHeroRecord(1001, 2, 5);
    CHero* bench = PutHeroRecord(3001, 3, 17);  // at the position never reported
    ASSERT_TRUE(a && b && bench);
    // 2001 at level 1: 100 / 20 + 2 x 8 + 40 + 10 x 0.2 + 100 x 0.4 + 10 x 1 skill level = 113.
    EXPECT_FLOAT_EQ(a->GetHeroBattleStrength(), 113.f);
    Game::SendHeroBattleValToServer(false);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, 2);
    EXPECT_EQ(requests[0].id, 10);
    // Strength is a float but is sent as a whole number, so the fraction is dropped before the
    // bytes are laid out, lowest first.
    const int32_t expectB = static_cast<int32_t>(b->GetHeroBattleStrength());
    std::vector<uint8_t> expect = {113, 0, 0, 0};
    for (int i = 0; i < 4; ++i) expect.push_back(static_cast<uint8_t>(expectB >> (8 * i)));
    EXPECT_EQ(requests[0].payload, expect);
    // The whole-deck total includes the hero at position 17, which the report leaves out, so it
    // can exceed the sum of the values sent. Each hero's fraction is dropped before adding.
    EXPECT_EQ(g_player.GetWholeDeckHeroBattleVal(),
              113u + static_cast<uint32_t>(expectB) + static_cast<uint32_t>(bench->GetHeroBattleStrength()));

    hooks.inGame = false;  // outside the game world nothing is reported
    Game::SendHeroBattleValToServer(false);
    EXPECT_EQ(requests.size(), 1u);
}

// Each change of wearer has to move the piece's bonus with it: off the old wearer and onto the new
// one exactly once. Both pieces fit position 1, so they compete for the same place.
TEST_F(RoleTest, MovingEquipmentSwapsPiecesAndCountsEachOnce) {
    CHero* a = PutHeroRecord(2001, 1);
    CHero* b = PutHeroRecord(1001, 2);
    auto piece = [](uint16_t base, uint64_t id) {
        GameNet::SSCEquip e;
        e.wEquipId = base;
        e.qwUniqueId = id;
        e.wEnhanceLvl = 2;
        return CEquip::ConstructEquip(&e);
    };
    CEquip* sword = piece(401, 70);  // 30 + 2 x 3 = 36 attack
    CEquip* axe = piece(402, 71);    // 50 attack
    ASSERT_TRUE(g_player.PutEquip(sword) && g_player.PutEquip(axe));
    sword->SetOwner(a);
    axe->SetOwner(b);
    // Taken while the sword is worn, this value already includes its 36. Putting the sword on the
    // same hero again must not add another 36.
    const float attackA = a->GetBattlePropValue(1);
    sword->SetOwner(a);  // again onto its own wearer
    EXPECT_FLOAT_EQ(a->GetBattlePropValue(1), attackA);
    EXPECT_FLOAT_EQ(a->GetEquipBonus(1), 36.f);
    axe->SetOwner(a);  // b's axe onto a, who wears the sword: the two swap
    EXPECT_EQ(a->GetEquipByPos(1), axe);
    EXPECT_EQ(b->GetEquipByPos(1), sword);
    EXPECT_EQ(sword->GetOwner(), b);
    // The old bonus is removed in full before the new one counts; a leftover from the sword would
    // make this 86.
    EXPECT_FLOAT_EQ(a->GetEquipBonus(1), 50.f);
    EXPECT_FLOAT_EQ(b->GetEquipBonus(1), 36.f);
    // A null owner takes the piece off without destroying it, so the piece can still be asked for
    // its price below.
    sword->SetOwner(nullptr);
    EXPECT_EQ(b->GetEquipByPos(1), nullptr);
    EXPECT_FLOAT_EQ(b->GetEquipBonus(1), 0.f);
    EXPECT_EQ(sword->GetSellPrice(), 100);  // no enhance costs in the tables
}

}  // namespace
}  // namespace roletest

namespace roletest {
namespace {

// The bag's collectors: which objects each takes and the order it hands them out in. Orders
// that are "slot order" are compared as sets, since earlier cases leave freed slots behind.
TEST_F(RoleTest, BagCollectorsTakeTheirObjectsInTheirOwnOrders) {
    // 26 is the number of columns in a row. The two lines in the loop write 15 and 11 values, and
    // the count has to match or the row doesn't fit the table.
    tablec::DatWriter equipment(26);
    const struct { int id, quality, slot; } pieces[] = {{411, 2, 1}, {412, 4, 1}, {421, 3, 2}};
    for (const auto& p : pieces) {
        equipment.i32(p.id).str("gear").str("").ints({100, 0, 1, p.quality, p.slot, 0, 0, 0, 1}).f32(10).f32(0).f32(0);
        equipment.ints({5, 0, 0}).f32(0).i32(0).i32(0).f32(0).i32(0).f32(0).i32(0).f32(0).endRow();
    }
    // The tables have to be loaded before any piece or item is made, because construction looks up
    // its row by id.
    ASSERT_TRUE(Load(tables->m_EquipBaseData, equipment.bytes(), "equipment"));
    tablec::DatWriter items(11);
    // The order keys fall while the ids rise, so a list sorted by id can't pass for one sorted by
    // key.
    const struct { int id, order; } kinds[] = {{311, 2}, {312, 1}, {313, 0}};
    for (const auto& k : kinds) items.i32(k.id).str("item").str("").ints({5, 1, 1, 2, 0, k.order, 0, 0}).endRow();
    ASSERT_TRUE(Load(tables->m_ItemBaseData, items.bytes(), "items"));

    g_player.InitializeActorData(Role());
    CHero* captain = PutHeroRecord(2001, 1, 0);
    CHero* deck = PutHeroRecord(1001, 2, 4);
    CHero* bench = PutHeroRecord(3001, 3);
    ASSERT_TRUE(captain && deck && bench);

    // The helpers use EXPECT because an ASSERT returns without a value, which a lambda that
    // returns a pointer can't do.
    auto equip = [](uint16_t id, uint64_t unique, uint8_t refine) {
        GameNet::SSCEquip r;
        r.wEquipId = id;
        r.qwUniqueId = unique;
        r.byRefineLvl = refine;
        CEquip* e = CEquip::ConstructEquip(&r);
        EXPECT_TRUE(e && g_player.PutEquip(e));
        return e;
    };
    CEquip* q2 = equip(411, 11, 0);
    CEquip* q4 = equip(412, 12, 2);
    CEquip* q3 = equip(421, 13, 1);
    // This piece shares table row 412 with q4 and differs in unique id and refinement, so a
    // difference between the two in the results comes from the piece itself or from being worn.
    CEquip* worn = equip(412, 14, 0);
    worn->SetOwner(captain);

    CItem* late = g_player.AddNewItem(311, 21, 1);
    CItem* early = g_player.AddNewItem(312, 22, 1);
    CItem* first = g_player.AddNewItem(313, 23, 1);

    auto makeFriend = [](uint64_t id, uint8_t application, uint8_t unread, uint8_t isNew, uint8_t gift) {
        GameNet::SSCFriendData r;
        r.qwRoleId = id;
        r.byTiliGift = gift;
        CFriend* f = CFriend::ConstructFullFriend(&r);
        f->SetApplication(application);
        f->SetUnreadChat(unread);
        f->SetNewFriend(isNew);
        EXPECT_TRUE(g_player.PutFriend(f));
        return f;
    };
    CFriend* chatty = makeFriend(31, 0, 1, 1, 0);
    // This entry is an application that also has an unread chat, so the unread case shows that
    // applications are left out there.
    CFriend* asking = makeFriend(32, 1, 1, 0, 0);
    CFriend* giving = makeFriend(33, 0, 0, 0, 2);
    CFriend* generous = makeFriend(34, 0, 1, 2, 5);

    auto member = [](uint64_t id, uint8_t rank, uint32_t contribution) {
        GameNet::SSAllianceMemberData r;
        r.sBase.qwRoleId = id;
        r.byRank = rank;
        r.dwContribution = contribution;
        CAllianceMember* m = CAllianceMember::ConstructAllianceMember(&r);
        EXPECT_TRUE(g_player.PutAllianceMember(m));
        return m;
    };
    CAllianceMember* plain = member(41, 0, 10);
    CAllianceMember* president = member(42, 1, 0);
    CAllianceMember* elder = member(43, 3, 5);
    GameNet::SSAllianceApplicantData applicantRecord;
    applicantRecord.qwRoleId = 44;
    CAllianceMember* applicant = CAllianceMember::ConstructAllianceApplicant(&applicantRecord);
    ASSERT_TRUE(g_player.PutAllianceMember(applicant));

    const CBag& bag = g_player.GetBag();
    // Both helpers turn the results into plain pointers, so heroes, equipment, friends and members
    // can share one case table.
    auto asSet = [](auto v) { return std::set<const void*>(v.begin(), v.end()); };
    using Ptrs = std::vector<const void*>;
    auto ptrs = [](const auto& v) { return Ptrs(v.begin(), v.end()); };
    // Each case keeps a function rather than a result, because some collectors read the global
    // sort order or picker slot. Those cases set the global just before the call and put it back
    // afterwards.
    struct Case {
        const char* what;
        std::function<Ptrs()> got;
        Ptrs expected;
        bool ordered;
    };
    // The friend rule is a set of bits of which one wins: 4 for friends, then 2 for applications,
    // then 16 for gifts, then 1 for unread chats. So 2 | 16 | 1 yields just the application, and
    // 16 | 1 yields gifts 5 and 2 in that order. An empty quality list means every quality, and
    // slot 5 searches all slots for the best unworn piece.
    const Case cases[] = {
        {"heroes, sorted: bench, deck, captain",
         [&] { std::vector<CHero*> v; g_iSelectSort = 0; bag.getHeroInBag(v, true); g_iSelectSort = 5; return ptrs(v); },
         {bench, deck, captain}, true},
        {"heroes, unsorted", [&] { std::vector<CHero*> v; bag.getHeroInBag(v, false); return ptrs(v); },
         {captain, deck, bench}, false},
        {"every piece by ascending key, the worn one last",
         [&] { std::vector<CEquip*> v; g_sEquipDeck.iSlot = -1; bag.getEquipInBag(v); return ptrs(v); },
         {q2, q3, q4, worn}, true},
        {"pieces of the picker's slot",
         [&] { std::vector<CEquip*> v; g_sEquipDeck.iSlot = 2; bag.getEquipInBag(v); g_sEquipDeck.iSlot = -1; return ptrs(v); },
         {q3}, true},
        {"items by order key", [&] { std::vector<CItem*> v; bag.getItemInBag(v); return ptrs(v); },
         {first, early, late}, true},
        {"friends by new-friend flag", [&] { std::vector<CFriend*> v; bag.getFriendInBag(v, 4); return ptrs(v); },
         {giving, chatty, generous}, true},
        {"confirmed friends win over applications",
         [&] { std::vector<CFriend*> v; bag.getFriendInBag(v, 4 | 2); return ptrs(v); }, {giving, chatty, generous}, true},
        {"applications", [&] { std::vector<CFriend*> v; bag.getFriendInBag(v, 2 | 16 | 1); return ptrs(v); }, {asking}, true},
        {"stamina gifts, largest first", [&] { std::vector<CFriend*> v; bag.getFriendInBag(v, 16 | 1); return ptrs(v); },
         {generous, giving}, true},
        {"unread chats of friends", [&] { std::vector<CFriend*> v; bag.getFriendInBag(v, 1); return ptrs(v); },
         {chatty, generous}, false},
        {"no rule", [&] { std::vector<CFriend*> v; bag.getFriendInBag(v, 8); return ptrs(v); }, {}, true},
        {"members: plain, then by rank", [&] { std::vector<CAllianceMember*> v; bag.getAllianceMemberInBag(v, false); return ptrs(v); },
         {plain, elder, president}, true},
        {"applicants", [&] { std::vector<CAllianceMember*> v; bag.getAllianceMemberInBag(v, true); return ptrs(v); },
         {applicant}, true},
        {"unworn of quality 4", [&] { std::vector<CEquip*> v; bag.GetEquipNotUseInBagForQuality(v, {4}); return ptrs(v); },
         {q4}, true},
        {"unworn of every quality", [&] { std::vector<CEquip*> v; bag.GetEquipNotUseInBagForQuality(v, {}); return ptrs(v); },
         {q2, q3, q4}, true},
        {"quality at least 3", [&] { std::vector<CEquip*> v; bag.GetEquipInBagForPro(v, 3, 9); return ptrs(v); },
         {q4, q3, worn}, false},
        {"refined at least once", [&] { std::vector<CEquip*> v; bag.GetEquipInBagForPro(v, 1, 8); return ptrs(v); },
         {q4, q3}, false},
        {"other equipment types", [&] { std::vector<CEquip*> v; bag.GetEquipInBagForPro(v, 0, 7); return ptrs(v); }, {}, true},
        {"heroes on level", [&] { std::vector<CHero*> v; bag.GetHeroInBagForPro(v, 1, 13); return ptrs(v); },
         {captain, deck, bench}, false},
        {"other hero types", [&] { std::vector<CHero*> v; bag.GetHeroInBagForPro(v, 0, 15); return ptrs(v); }, {}, true},
        {"best unworn of slot 1", [&] { return Ptrs{bag.getFirstEquipForTypeInBag(1)}; }, {q4}, true},
        {"best unworn of any slot", [&] { return Ptrs{bag.getFirstEquipForTypeInBag(5)}; }, {q4}, true},
        {"best unworn of slot 2", [&] { return Ptrs{bag.getFirstEquipForTypeInBag(2)}; }, {q3}, true},
        {"no piece of slot 3", [&] { return Ptrs{bag.getFirstEquipForTypeInBag(3)}; }, {nullptr}, true},
    };
    for (const Case& c : cases) {
        const Ptrs got = c.got();
        // Unordered cases compare as sets, since their order follows bag slots, which depend on
        // what earlier tests freed.
        if (c.ordered) EXPECT_EQ(got, c.expected) << c.what;
        else EXPECT_EQ(asSet(got), asSet(c.expected)) << c.what;
    }
}

}  // namespace
}  // namespace roletest
