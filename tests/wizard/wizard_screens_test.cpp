// The wizard race screens in the root scene: the race page's buttons, the race pop-up's tries
// and refusals, both entrant lists, Next by show type, the result board and the pop-ups'
// lifetime.
#include <gtest/gtest.h>

#include "Data/role/Equip.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "UI/Activity/RankListData.h"
#include "UI/Tips/NetDelayLayer.h"
#include "UI/Wizard/EventWizardLayer.h"
#include "UI/Wizard/WizardEndLayer.h"
#include "UI/Wizard/WizardLayer.h"
#include "UI/Wizard/WizardLayouts.h"
#include "wizard_fixture.h"

namespace wizardtest {
namespace {

class WizardScreens : public WizardTest {
protected:
    // The player is shared between tests, so the pieces put in the bag are removed here too, for a
    // test that stopped early on a failed assertion.
    void TearDown() override {
        for (uint64_t id : equips_) Data::g_player.DestoryEquip(id);
        equips_.clear();
        WizardTest::TearDown();
    }
    // Finds the first pop-up of the type on the second overlay node, or null; tests use the null
    // to prove that a pop-up has closed.
    template <class T>
    T* popup() const {
        for (eng::Node* n : scene_->getSecondNode()->getChildren())
            if (auto* p = dynamic_cast<T*>(n)) return p;
        return nullptr;
    }
    // Runs one frame after opening, so the screen has been through an update before the test reads
    // it. Null means the screen is absent or of another type.
    template <class T>
    T* screen(unsigned id) {
        Game::CRootScene::OpenInterface(id);
        frame(0.1f);
        return dynamic_cast<T*>(scene_->getInterfaceLayer()->InterfaceLayer(id));
    }
    static std::string labelText(eng::ui::Widget* root, const char* path) {
        auto* label = LoginLayouts::Find<eng::ui::Label>(root, path);
        return label ? label->getStringValue() : "<none>";
    }
    // A failed tap ends only this helper, not the calling test. The frame afterwards lets the
    // press take effect, including the removal of a closed pop-up.
    void tap(eng::ui::Widget* root, const char* path) {
        ASSERT_NO_FATAL_FAILURE(dmtest::tapCentre(LoginLayouts::FindWidget(root, path)));
        frame(0.1f);
    }
    void fillBag() {
        // The room is worked out once, before the loop, because each piece put in lowers it. A bag
        // that is already full gives 0 and adds nothing.
        const int room = Data::g_player.GetEquipBagCapacity() - static_cast<int>(Data::g_player.GetObjectCount(Data::ET_EQUIP));
        for (int i = 0; i < room; ++i) {
            GameNet::SSCEquip record;
            record.wEquipId = 40001;
            // The id grows with the list, so pieces stay distinct: from an empty list they are
            // 900000, 900001 and so on.
            record.qwUniqueId = 900000 + equips_.size();
            auto* equip = Data::CEquip::ConstructEquip(&record);
            ASSERT_NE(equip, nullptr);
            ASSERT_TRUE(Data::g_player.PutEquip(equip));
            // Remembered only once the bag has taken it, so the clean-up destroys just what is
            // really there.
            equips_.push_back(record.qwUniqueId);
        }
    }
    // Goes through the page's own button rather than opening the pop-up directly. Returns null if
    // either the page or the pop-up fails to appear, so callers assert on the result.
    CWizardLayer* openRacePopup() {
        CEventWizardLayer* page = screen<CEventWizardLayer>(Game::UILT_EventWizard);
        if (!page) return nullptr;
        tap(page->getLayoutRoot(), EventWizardLayout::kRaceBtn);
        return popup<CWizardLayer>();
    }
    std::vector<uint64_t> equips_;
};

TEST_F(WizardScreens, ThePageOpensTheRacePopUpAsksForTheRankingAndGoesBack) {
    CEventWizardLayer* page = screen<CEventWizardLayer>(Game::UILT_EventWizard);
    ASSERT_NE(page, nullptr);
    eng::ui::Widget* root = page->getLayoutRoot();
    tap(root, EventWizardLayout::kRaceBtn);
    ASSERT_NE(popup<CWizardLayer>(), nullptr);
    popup<CWizardLayer>()->removeFromParent();
    frame(0.1f);

    // Type and purpose start at other values, so the checks below can pass only if the button
    // changed them.
    CRankListData::ShareData()->setRankType(RLT_VALUE);
    CRankListData::ShareData()->setRankListPurpose(RANK_LIST_FOR_BATTLE_VALUE);
    tap(root, EventWizardLayout::kRankBtn);
    // Must stop the test on failure, since the next line reads the last sent packet.
    ASSERT_EQ(sentCount(13, 1), 1);
    EXPECT_TRUE(sent_.back().payload.empty());
    EXPECT_EQ(CRankListData::ShareData()->getRankType(), RLT_MAGIC);
    EXPECT_EQ(CRankListData::ShareData()->getRankListPurpose(), 0) << "the reply opens the event rank list";
    // No reply arrives in this test, so the waiting overlay is taken down by hand before the next
    // tap.
    RemoveNetDelayLayer();

    // The rewards pop-up is not registered in this fixture; the console line about it is the
    // evidence that the button asked for it.
    tap(root, EventWizardLayout::kRewardBtn);
    EXPECT_TRUE(consoleHas("Popup{CEventWizardRankRewardLayer} is not available"));
    tap(root, EventWizardLayout::kReturnBtn);
    EXPECT_TRUE(consoleHas("Interface{26}"));
}

TEST_F(WizardScreens, RacePopUpShowsTheBandsValuesAndTheTriesLeft) {
    struct Case {
        int used;
        bool fullBag;
        const char* label;
        unsigned tip;  // 0: (6,6) goes out
    };
    // The label is 5 minus the tries used and is not held at zero: 7 used gives -2/5. The last row
    // has both a full bag and no tries left, and expects tip 66, so the bag is checked before the
    // tries.
    const Case cases[] = {
        {2, false, "3/5", 0},
        {5, false, "0/5", 89},
        {7, false, "-2/5", 89},
        {0, true, "5/5", 66},
        {5, true, "0/5", 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        sent_.clear();
        Data::g_player.GetMutablePlayerData().byWizardSettleCount = static_cast<uint8_t>(c.used);
        if (c.fullBag) {
            ASSERT_NO_FATAL_FAILURE(fillBag());
        }
        CWizardLayer* race = openRacePopup();
        ASSERT_NE(race, nullptr);
        eng::ui::Widget* root = race->getLayoutRoot();
        EXPECT_EQ(labelText(root, WizardRaceLayout::kStartLabel), c.label);
        // These values belong to the level band of the fixture's level-40 player, so they stay the
        // same in every case.
        EXPECT_EQ(labelText(root, WizardRaceLayout::kValue[0]), "600");
        EXPECT_EQ(labelText(root, WizardRaceLayout::kValue[2]), "300");
        tap(root, WizardRaceLayout::kStartBtn);
        // A refusal leaves the pop-up open, so Back has to close it; an accepted start closes it
        // without help. Both paths then meet at the same check that it is gone.
        if (c.tip) {
            EXPECT_EQ(lastTip(), Game::GameString(c.tip));
            EXPECT_EQ(sentCount(6, 6), 0);
            ASSERT_NE(popup<CWizardLayer>(), nullptr);
            tap(root, WizardRaceLayout::kBackBtn);
        } else {
            // Prints the last tip on failure, which tells which refusal stopped the request.
            ASSERT_EQ(sentCount(6, 6), 1) << lastTip();
            EXPECT_TRUE(sent_.back().payload.empty());
            RemoveNetDelayLayer();
        }
        frame(0.1f);
        EXPECT_EQ(popup<CWizardLayer>(), nullptr);
        // Each case needs its own bag state, and clearing the list also lets fillBag start its ids
        // at 900000 again.
        for (uint64_t id : equips_) Data::g_player.DestoryEquip(id);
        equips_.clear();
    }
}

TEST_F(WizardScreens, TheJoinListShowsEntrantsInNameOrderWithTheOwnRowTinted) {
    // Slots 0 and 1 are filled here and then overwritten below, while the robots and the player's
    // own slot 9 stay as the start made them.
    startRace(2);
    // The second entrant's name breaks off at a bad byte; the first is the player's own role.
    std::vector<uint8_t> own = entrantRecord(90001, "Marsh", 0, 40, 3000, 1234);
    std::vector<uint8_t> bad = entrantRecord(1001, "Ra", 1, 31, 3000, 5000);
    // The name begins at byte 8, so "Ra" takes bytes 8 and 9 and the broken sequence follows
    // directly. A lead byte of C3 needs a byte from 80 to BF after it, and 'z' is 7A.
    bad[10] = 0xC3;  // a lead byte without its continuation
    bad[11] = 'z';
    race().initializeWizardPlayerInfo(0, own.data());
    race().initializeWizardPlayerInfo(1, bad.data());
    // The list is opened only after both records are replaced, so its rows are built from the new
    // data.
    race().updateWizardJoinLayer(WST_JOIN_LIST);
    frame(0.1f);
    ASSERT_NE(joinLayer(), nullptr);
    // Ten rows whatever the server sent: 2 entrants, 7 robots and the player. The row checks below
    // depend on this, so it stops the test.
    ASSERT_EQ(joinLayer()->GetList()->getItems().size(), 10u);
    using namespace WizardJoinItemLayout;
    EXPECT_EQ(rowText(1, kName), "Ra");
    EXPECT_EQ(rowText(1, kLevel), "LV: 31");
    EXPECT_EQ(rowText(1, kBattleValue), "全体战斗力：5000");
    EXPECT_EQ(rowText(9, kName), "Marsh");
    // Does not check for a missing row, so it may be used only for rows 0 to 9, once the count
    // above holds.
    auto tint = [](int row) { return rowWidget(row, kBack)->getColor(); };
    const eng::Color3B own_(241, 242, 157), other(255, 255, 255);
    // The tint goes by role id and not by slot, so rows 0 and 9 both get it.
    EXPECT_EQ(tint(0), own_) << "a server entrant with the player's role id";
    EXPECT_EQ(tint(9), own_);
    EXPECT_EQ(tint(1), other);
    for (int robot = 2; robot < 9; ++robot) EXPECT_EQ(tint(robot), other) << robot;
    auto* portrait = dynamic_cast<eng::ui::ImageView*>(rowWidget(1, kPortrait));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getTextureFile(), "json/texture/monster/a/m_a_0006.png");
}

TEST_F(WizardScreens, StandingsShowPlacesTimesAndRankChanges) {
    // Nine server entrants leave no room for robots, so every time in the standings is set by the
    // test.
    startRace(9);
    FakeFront front;
    race().setHeatSource(&front);
    // Heat 0: entrant 3 fourth behind three of 1000 ms; heat 1 moves it to second behind entrant 0.
    const uint32_t heat0[10] = {1000, 1000, 1000, 1500, 2000, 2100, 2200, 2300, 2400, 0};
    // Only heats 0 and 1 are overwritten; the later slots keep their 3000 ms, which the totals
    // must leave out until those heats are run.
    for (int i = 0; i < 9; ++i) race().entrant(i).sInfo.adwTime[0] = heat0[i];
    for (int i = 0; i < 9; ++i) race().entrant(i).sInfo.adwTime[1] = (i == 0 || i == 3) ? 100 : 1000;
    // The front counts in seconds and the records in milliseconds. 9.0 is slower than every
    // entrant, which puts the player in the last row.
    front.timer = 9.0f;
    race().setTrunkInfo();
    frame(0.1f);
    ASSERT_NE(joinLayer(), nullptr);
    EXPECT_EQ(joinLayer()->GetShowType(), WST_ROUND_RESULT);
    using namespace WizardRoundItemLayout;
    // After the first heat there is no earlier place to compare with, so the rows show dashes and
    // no arrow.
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(rowText(row, kPreRank), "---") << row;
        EXPECT_FALSE(rowWidget(row, kRankChange)->isVisible()) << row;
    }
    EXPECT_EQ(rowText(3, kLastTime), "1.50");
    EXPECT_EQ(rowText(9, kTotalTime), "9.00");
    EXPECT_EQ(rowWidget(0, kPlace)->getChildrenCount(), 1u) << "places 1 to 3 carry their digit";
    // From fourth place on, the picture itself carries the number: row 4 is place 5, hence 005.
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(rowWidget(4, kPlace))->getTextureFile(),
              "json/texture/pic/sz/pic_shuzi3_005.png");
    // The first standings must be gone before the second heat, so that the checks below read a
    // newly opened list.
    joinLayer()->closeLayer();
    frame(0.1f);
    EXPECT_EQ(g_pWizardLayer, nullptr);

    front.heat = 1;
    // Added to the first heat this makes 9.5 seconds, still behind the slowest entrant's 3.4, so
    // the player stays tenth.
    front.timer = 0.5f;
    race().setTrunkInfo();
    frame(0.1f);
    ASSERT_NE(joinLayer(), nullptr);
    // Totals: entrant 0 1100, entrant 3 1600, entrants 1 and 2 2000, the player last.
    EXPECT_EQ(rowText(0, kTotalTime), "1.10");
    EXPECT_EQ(rowText(1, kTotalTime), "1.60");
    EXPECT_EQ(rowText(1, kPreRank), "4");
    // Hidden and missing pictures both read "<hidden>", which keeps a wrong state apart from a
    // wrong picture file.
    auto picture = [](int row) {
        auto* change = dynamic_cast<eng::ui::ImageView*>(rowWidget(row, kRankChange));
        return change && change->isVisible() ? change->getTextureFile() : std::string("<hidden>");
    };
    // Entrant 3 was fourth with 1500 ms and is second with 1600 in total, so its row shows 4 as
    // the earlier place and the better picture.
    EXPECT_EQ(picture(1), WizardPictures::kBetter);
    EXPECT_EQ(picture(0), WizardPictures::kSame);
    // Entrants 1 and 2 tie at 2000 ms in total; the tie leaves entrant 1 ahead, in third place.
    EXPECT_EQ(picture(2), WizardPictures::kWorse) << "entrant 1 from second to third";
    EXPECT_EQ(rowText(9, kPreRank), "10");
    EXPECT_EQ(picture(9), WizardPictures::kSame);
    // Unhooked while front still exists, because the manager holds only its address.
    race().setHeatSource(nullptr);
}

TEST_F(WizardScreens, NextAfterTheLastHeatSendsTheSettlementAfterAnyOtherTheBattleGoesOn) {
    startRace(0);
    // Seconds here, milliseconds in the settlement: 2.5 is sent as 2500.
    race().setSelfTime(0, 2.5f);
    race().setSelfRank(3);
    struct Case {
        int mission;  // its wave count decides; the front holds no mission here
        bool settles;
    };
    // The same press at heat 0 is tried on both kinds of mission: 50101 has a second heat to come,
    // while 10101 is finished after this one.
    for (const Case c : {Case{50101, false}, Case{10101, true}}) {
        SCOPED_TRACE(c.mission);
        sent_.clear();
        // Events left from the round before would spoil the count of exactly one, or none, checked
        // below.
        clearBattleEventList();
        g_iMissionID = c.mission;
        Front::g_WarFront.SetResult(1);
        updateWizardJoinLayer(WST_ROUND_RESULT);
        frame(0.1f);
        ASSERT_NE(joinLayer(), nullptr);
        // Read once the standings are up, so the payload is compared with the place the manager
        // holds at the press, not with the 3 set above.
        const int rank = race().getSelfRank();
        // No frame before the checks: a frame would drain the battle's events.
        ASSERT_NO_FATAL_FAILURE(
            dmtest::tapCentre(LoginLayouts::FindWidget(joinLayer()->getLayoutRoot(), WizardJoinLayout::kNextBtn)));
        if (c.settles) {
            ASSERT_EQ(sentCount(6, 7), 1);
            const std::vector<uint8_t>& p = sent_.back().payload;
            // One byte for the result, one for the place and ten heat times of four bytes: 1 + 1 +
            // 40 = 42.
            ASSERT_EQ(p.size(), 42u);
            EXPECT_EQ(p[0], 1);
            EXPECT_EQ(p[1], rank);
            // The low two bytes of heat 0 are enough here, as 2500 is below 65536.
            EXPECT_EQ(p[2] | p[3] << 8, 2500);
            EXPECT_EQ(battleEventCount(), 0);
            RemoveNetDelayLayer();
        } else {
            EXPECT_EQ(sentCount(6, 7), 0);
            EXPECT_EQ(battleEventCount(), 1) << "the next heat's event";
        }
        // The event and packet checks are done, so a frame may now run and remove the closed
        // pop-up.
        frame(0.1f);
        EXPECT_EQ(g_pWizardLayer, nullptr);
    }
    // The front is global, so the win must not carry over into later tests.
    Front::g_WarFront.SetResult(0);
}

TEST_F(WizardScreens, AJoinListStartRefusedByStaminaLeavesNoOverlay) {
    startRace(0);
    // With no stamina the entry is refused before anything is sent. No reply would then come to
    // remove a waiting overlay, so none may be left behind.
    Data::g_player.GetMutablePlayerData().dwTili = 0;
    updateWizardJoinLayer(WST_JOIN_LIST);
    frame(0.1f);
    ASSERT_NE(joinLayer(), nullptr);
    tap(joinLayer()->getLayoutRoot(), WizardJoinLayout::kNextBtn);
    EXPECT_EQ(g_pWizardLayer, nullptr);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(WizardScreens, TheResultBoardShowsTheSettlementAndGoesBackToThePage) {
    startRace(0);
    race().setSelfTime(0, 30.25f);
    // The board's race time is a sum over heats, so the time set for heat 0 has to be added in
    // before the screen opens.
    race().accumulationTime(0);
    race().setSelfRank(2);
    g_iRcvMagicScore = 40;
    g_iRcvMagicGold = 700;
    g_iRcvMagicTotalTime = 65432;
    g_iRcvMagicTotalRank = 17;
    // The board shows this total as it stands and does not add the 40 just won: label 6 expects
    // 1240, not 1280.
    Data::g_player.GetMutablePlayerData().dwWizardScore = 1240;
    CWizardEndLayer* board = screen<CWizardEndLayer>(Game::UILT_WizardEnd);
    ASSERT_NE(board, nullptr);
    eng::ui::Widget* root = board->getLayoutRoot();
    // The first label is the race time in seconds with its caption; the fifth is the 65432 ms
    // total cut to two decimals.
    const char* expected[7] = {"比赛用时：30.25秒", "2", "40", "700", "65.43", "1240", "17"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(labelText(root, WizardEndLayout::kLabel[i]), expected[i]) << i + 1;
    tap(root, WizardEndLayout::kButton);
    EXPECT_EQ(scene_->GetInterfaceLayerTag(), static_cast<unsigned>(Game::UILT_EventWizard));
    Data::g_player.GetMutablePlayerData().dwWizardScore = 0;
}

TEST_F(WizardScreens, ThePerLoginReleaseTakesTheEntrantPopUpAndClearsItsPointer) {
    startRace(0);
    ASSERT_NE(openRacePopup(), nullptr);
    updateWizardJoinLayer(WST_JOIN_LIST);
    // Checked without a frame in between, since opening the list sets the pointer at once.
    ASSERT_NE(g_pWizardLayer, nullptr);
    Game::CleanOtherGlobalInfo();
    // The console lines below come from the pop-ups' destruction, so a frame runs first to let the
    // release finish.
    frame(0.1f);
    EXPECT_EQ(g_pWizardLayer, nullptr);
    EXPECT_EQ(popup<CWizardLayer>(), nullptr);
    EXPECT_TRUE(consoleHas("{CWizardJoinLayer}: destroy now!"));
    EXPECT_TRUE(consoleHas("{CWizardLayer}: destroy now!"));
}

}  // namespace
}  // namespace wizardtest
