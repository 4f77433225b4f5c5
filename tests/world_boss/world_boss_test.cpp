// The world boss on the sample tables: the record's fields, the revive countdown in the frame
// loop, the overview's and the challenge page's buttons, the revive reported only by its reply,
// the result board and the rules box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "System/BattleLayerData.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/TopLayers.h"
#include "UI/KillBoss/KillBossLayouts.h"
#include "UI/KillBoss/KillBossScreens.h"
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"
#include "java/java_side.h"
#include "test_support/layout_lookups.h"
#include "test_support/popup_doors.h"
#include "test_support/received_packet.h"
#include "test_support/widget_touch.h"

namespace worldbosstest {
namespace {

using namespace Dunmarrow;

// The order of the members matters: tests fill this by position, as in {"A", "B", 7, 4200, 11, 12,
// 125}, where 7 is the rank and 125 the revive wait.
struct SRecord {
    std::string first = "Titan", second = "Ash_Vale";
    int32_t rank = 0, damage = 0, value56 = 0, value60 = 0, revive = 0;
};
GameNet::_SKillBossSelfInfo Record(const SRecord& r) {
    GameNet::_SKillBossSelfInfo out;
    // The two names take 24 bytes each, at 0 and 24. A longer name is cut, and one of exactly 24
    // bytes has no terminator.
    std::memcpy(out.byData, r.first.data(), std::min<size_t>(r.first.size(), 24));
    std::memcpy(out.byData + 24, r.second.data(), std::min<size_t>(r.second.size(), 24));
    // Five numbers follow from byte 48, four bytes each, so value56 and value60 are named after
    // their places and the revive wait lands at byte 64.
    const int32_t words[] = {r.rank, r.damage, r.value56, r.value60, r.revive};
    // The cast to unsigned comes before the shift, so a negative number is split by its plain bit
    // pattern; 125 is stored as 7D 00 00 00.
    for (int w = 0; w < 5; ++w)
        for (int b = 0; b < 4; ++b) out.byData[48 + 4 * w + b] = static_cast<uint8_t>(static_cast<uint32_t>(words[w]) >> (8 * b));
    return out;
}

class WorldBossTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        RegisterKillBossScreens();
        // The shop is only recorded as opened, not built, so a test can count its openings in
        // doors_.
        dmtest::recordDoors(doors_, {"CPkShopLayer"});
        // Connects the network code to the waiting overlay; the tests that expect an overlay after
        // a request rely on this hook.
        GameNet::setNetDelayHook([](bool spinner) { AddNetDelayLayer(spinner); });
        boss()->initializeData();
        role().wLevel = 0;
        Data::g_player.SetLevel(40);  // with its level row: the bag room
        role().dwTili = 100;
        role().dwDiamond = 100;
        // With no battles and no revives the price starts at 0; tests that need a price set these
        // two counters themselves.
        role().byWorldBossMark = 0;
        role().byWorldBossReviveNum = 0;
        g_iKillBossMissionID = 80101;
        // Drops the calls recorded by earlier tests, so that purchases() starts empty.
        javaside::JavaSide::instance().reset();
    }
    void TearDown() override {
        GameNet::setNetDelayHook(nullptr);
        ClearPopupFactories();
        // An empty function takes the countdown out of the frame loop, so frames run by other
        // tests no longer touch the boss data.
        Engine::SetFrameTick(Engine::EFrameTick::KillBossRevive, {});
        g_pKillBossData = nullptr;
        boss()->initializeData();
        Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(Battle::BPT_None);
        // Replaces the whole player record, since the tests change stamina, diamonds and the day's
        // counters freely.
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static CKillBossData* boss() { return CKillBossData::ShareData(); }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }
    static std::string text(eng::ui::Widget* root, const std::string& path) {
        auto* label = LoginLayouts::Find<eng::ui::Label>(root, path);
        return label ? label->getStringValue() : "<none>";
    }
    // Runs no frame after opening, so whatever a test reads straight away was filled in by the
    // opening itself.
    template <class T>
    T* open(unsigned id) {
        Game::CRootScene::OpenInterface(id);
        return dynamic_cast<T*>(scene_->getInterfaceLayer()->InterfaceLayer(id));
    }
    // Runs no frame after the tap. A test that waits for a box to disappear has to run one itself.
    void press(eng::ui::Widget* root, const char* path) {
        eng::ui::Widget* button = LoginLayouts::FindWidget(root, path);
        ASSERT_NE(button, nullptr) << path;
        dmtest::tapCentre(button);
    }
    // The prompts a refusal opens (stamina, recharge) are modal: they go before the next press.
    void closePrompts() {
        scene_->getFirstNode()->removeAllChildren();
        frame(0.05f);
    }
    template <class T>
    T* secondOverlay() const {
        for (eng::Node* child : scene_->getSecondNode()->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    // Counts the boxes of one type, which catches a second copy opened by mistake as well as one
    // that did not close.
    template <class T>
    int secondOverlays() const {
        int n = 0;
        for (eng::Node* child : scene_->getSecondNode()->getChildren()) n += dynamic_cast<T*>(child) ? 1 : 0;
        return n;
    }
    static std::vector<javaside::CallRecord> purchases() { return javaside::JavaSide::instance().callsTo("doPurchase"); }
    bool tipShown(unsigned id) const { return consoleHas(std::string("system tip{") + Game::GameString(id) + "}"); }

    std::vector<dmtest::SDoor> doors_;
};

// Compares the list of widget paths the screens use with the layouts themselves, so a renamed
// widget fails here by name and not later as a failed lookup.
TEST_F(WorldBossTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(KillBossLayouts::AllLayoutLookups()));
}

TEST_F(WorldBossTest, RecordFieldsAndTheReviveWaitText) {
    // Each number differs from the others, so two fields read from swapped places would show up.
    boss()->initializeSelfInfo(Record({"A", "B", 7, 4200, 11, 12, 125}));
    EXPECT_EQ(boss()->getSelfRank(), 7);
    EXPECT_EQ(boss()->getSelfDamage(), 4200);
    EXPECT_EQ(boss()->getResultValue(), 11);
    EXPECT_EQ(boss()->getResultFormatValue(), 12);
    EXPECT_EQ(boss()->getReviveTime(), 125);
    // 125 seconds are 2 minutes and 5 seconds. Minutes do not roll over into hours, so 3600 gives
    // 60:00, and a negative wait is shown as zero.
    const struct {
        int32_t seconds;
        const char* shown;
    } waits[] = {{125, "02:05"}, {0, "00:00"}, {59, "00:59"}, {3600, "60:00"}, {-3, "00:00"}};
    for (const auto& w : waits) {
        char text[16];
        FormatReviveWait(w.seconds, text);
        EXPECT_STREQ(text, w.shown) << w.seconds;
    }
    // The share is a twentieth, cut toward zero: 99 gives 4 and -99 gives -4. The last row guards
    // the range, as multiplying 2000000000 before dividing would overflow 32 bits.
    const struct {
        int32_t damage, share;
    } shares[] = {{99, 4}, {100, 5}, {0, 0}, {19, 0}, {-99, -4}, {2000000000, 100000000}};
    for (const auto& s : shares) EXPECT_EQ(KillBossDamageShare(s.damage), s.share) << s.damage;
}

TEST_F(WorldBossTest, TheFrameLoopCountsTheWaitDownOncePerSecondPassedNeverBelowZero) {
    // The tick is run directly with chosen frame lengths, and 0.25 is exact in binary, so the sums
    // carry no rounding error.
    boss()->setReviveTime(3);
    // Four frames of 0.25 s sum to exactly 1.0 s, which is not above it: the fifth drops the wait.
    for (int f = 0; f < 4; ++f) Engine::RunFrameTick(Engine::EFrameTick::KillBossRevive, 0.25f);
    EXPECT_EQ(boss()->getReviveTime(), 3);
    Engine::RunFrameTick(Engine::EFrameTick::KillBossRevive, 0.25f);
    EXPECT_EQ(boss()->getReviveTime(), 2);
    // The fifth frame brought the sum to 1.25; the extra 0.25 is thrown away and not kept for the
    // next second.
    EXPECT_FLOAT_EQ(boss()->getAccumulated(), 0.0f);
    // Five frames make one counted second, so these are ten seconds for a wait of 2: the first ten
    // frames reach zero and the other forty show that it stays there.
    for (int f = 0; f < 5 * 10; ++f) Engine::RunFrameTick(Engine::EFrameTick::KillBossRevive, 0.25f);
    EXPECT_EQ(boss()->getReviveTime(), 0);
    // The remainder is dropped: one long frame counts one second.
    boss()->setReviveTime(10);
    Engine::RunFrameTick(Engine::EFrameTick::KillBossRevive, 3.5f);
    EXPECT_EQ(boss()->getReviveTime(), 9);
}

TEST_F(WorldBossTest, OverviewShowsTheNamesAndItsButtonsOpenTheirScreens) {
    // The byte FF cannot occur in UTF-8, so the name is valid only up to "Ti". The second name is
    // left empty on purpose.
    boss()->initializeSelfInfo(Record({std::string("Ti\xfftan"), "", 0, 0, 0, 0, 0}));
    auto* show = open<CKillBossShowLayer>(Game::UILT_KillBossShow);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(g_pKillBossShowLayer, show);
    eng::ui::Widget* root = show->getLayoutRoot();
    EXPECT_EQ(text(root, KillBossShowLayout::kFirstName), "Ti") << "the valid prefix";
    EXPECT_EQ(text(root, KillBossShowLayout::kSecondName), "Realm") << "an empty name keeps the layout's text";
    EXPECT_NE(g_pMainBottomLayer, nullptr);

    // The damage ranking: kind 6 current with its list emptied, (13,5) with the waiting overlay.
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(RLT_TITANS);
    // Puts data into the list first, so the count of 0 after the press proves that the button
    // emptied it.
    ranks->setRankData(GameNet::SRankBaseInfo{});
    ranks->setRankListPurpose(RANK_LIST_FOR_BATTLE_VALUE);
    press(root, KillBossShowLayout::kRankBtn);
    EXPECT_EQ(sentCount(13, 5), 1);
    EXPECT_EQ(ranks->getRankType(), RLT_TITANS);
    EXPECT_EQ(ranks->getRankCount(RLT_TITANS), 0);
    EXPECT_EQ(ranks->getRankListPurpose(), 0);
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    // Nothing answers the request here, so the overlay is removed by hand and a frame run before
    // the next button.
    RemoveNetDelayLayer();
    frame(0.05f);

    press(root, KillBossShowLayout::kShopBtn);
    // One recorded opening means the press reached the shop; the shop kind must also have been
    // chosen by then.
    ASSERT_EQ(doors_.size(), 1u);
    EXPECT_EQ(tables_->m_PkScoreShopData.GetShopKind(), SHOP_WAR_MERIT);

    press(root, KillBossShowLayout::kInfoBtn);
    EXPECT_EQ(secondOverlays<CKillBossInfoLayer>(), 1);
    auto* info = secondOverlay<CKillBossInfoLayer>();
    ASSERT_NE(info, nullptr);
    press(info->getLayoutRoot(), KillBossInfoLayout::kCloseBtn);
    // The box leaves the overlay node during the frame, so the count is taken after it.
    frame(0.05f);
    EXPECT_EQ(secondOverlays<CKillBossInfoLayer>(), 0);

    // Comes last because it switches to the challenge page.
    press(root, KillBossShowLayout::kJoinBtn);
    EXPECT_NE(g_pKillBossChallengeLayer, nullptr);
    EXPECT_EQ(scene_->getInterfaceLayer()->getCurrentId(), Game::UILT_KillBossChallenge);
}

TEST_F(WorldBossTest, ChallengePageFillsItsLabelsAndTicksTheWaitEachFrame) {
    boss()->initializeSelfInfo(Record({"T", "V", 12, 3456, 0, 0, 125}));
    // Two battles and one revive today make the price 2, which the price label must show.
    role().byWorldBossMark = 2;
    role().byWorldBossReviveNum = 1;
    auto* page = open<CKillBossChallengeLayer>(Game::UILT_KillBossChallenge);
    ASSERT_NE(page, nullptr);
    eng::ui::Widget* root = page->getLayoutRoot();
    using namespace KillBossChallengeLayout;
    EXPECT_EQ(text(root, kDamage), "3456");
    EXPECT_EQ(text(root, kBattles), "2");
    EXPECT_EQ(text(root, kRank), "12");
    EXPECT_EQ(text(root, kRevivePrice), "2");
    EXPECT_EQ(text(root, kReviveWait), "02:05");
    boss()->setReviveTime(61);
    // The new wait is set behind the page's back, so only the page's own frame update can bring it
    // to the label. At 0.05 s the frame is too short to count a second down, so 61 still reads
    // 01:01.
    frame(0.05f);
    EXPECT_EQ(text(root, kReviveWait), "01:01");
}

TEST_F(WorldBossTest, RevivePriceFollowsTheDaysBattlesAndRevives) {
    // The price is the revives so far plus one, up to 5, and is free only while battles and
    // revives are both 0. Two revives cost 3, and four and seven both cost 5; no battles but one
    // revive still costs 2.
    const struct {
        uint8_t battles, revives;
        const char* price;
    } cases[] = {{0, 0, "0"}, {1, 0, "1"}, {0, 1, "2"}, {3, 2, "3"}, {3, 4, "5"}, {3, 7, "5"}};
    auto* page = open<CKillBossChallengeLayer>(Game::UILT_KillBossChallenge);
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        role().byWorldBossMark = c.battles;
        role().byWorldBossReviveNum = c.revives;
        // Fills the labels again from the player's counters, so one open page serves all the
        // cases.
        page->initializeLayer();
        EXPECT_EQ(text(page->getLayoutRoot(), KillBossChallengeLayout::kRevivePrice), c.price)
            << int(c.battles) << "," << int(c.revives);
    }
}

TEST_F(WorldBossTest, ChallengeWaitsForTheReviveAndShowsTheOverlayOnlyWhenTheBattleGoesAhead) {
    auto* page = open<CKillBossChallengeLayer>(Game::UILT_KillBossChallenge);
    ASSERT_NE(page, nullptr);
    eng::ui::Widget* root = page->getLayoutRoot();
    // The wait is tested first, while stamina is still full, so the refusal can come only from the
    // countdown.
    boss()->setReviveTime(5);
    press(root, KillBossChallengeLayout::kChallengeBtn);
    EXPECT_TRUE(tipShown(CKillBossChallengeLayer::kChallengeWaitTip));
    EXPECT_EQ(sentCount(6, 11), 0);

    boss()->setReviveTime(0);
    role().dwTili = 0;
    // Diamonds go to zero together with the stamina, so the entry cannot be paid for either way.
    role().dwDiamond = 0;
    const auto* mission = tables_->m_MissionBaseData.GetMissionBaseByID(80101);
    ASSERT_NE(mission, nullptr) << "the configured boss mission has a sample row";
    // A mission that costs nothing would let the entry through even with no stamina, and the
    // refusal below would prove nothing.
    ASSERT_GT(mission->GetStaminaCost(), 0);
    // Short of stamina the entry opens the stamina prompt and sends nothing.
    press(root, KillBossChallengeLayout::kChallengeBtn);
    EXPECT_EQ(sentCount(6, 11), 0);
    EXPECT_EQ(g_pNetDelayLayer, nullptr) << "a refused entry leaves no overlay";
    role().dwTili = 100;
    const int32_t saved = g_iKillBossMissionID;
    g_iKillBossMissionID = 1;  // a mission without a row: refused before anything is sent
    // Called directly, since the stamina prompt from the last press is still open and modal.
    page->OnChallenge();
    EXPECT_EQ(sentCount(6, 11), 0);
    EXPECT_EQ(g_pNetDelayLayer, nullptr) << "a refused entry leaves no overlay";
    // The configured mission has to be back before the entry that is meant to succeed.
    g_iKillBossMissionID = saved;

    page->OnChallenge();
    EXPECT_EQ(sentCount(6, 11), 1);
    // Only now does the overlay appear, together with the one packet sent; the battle type is set
    // on this path as well.
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_EQ(Battle::CBattleLayerData::SharedBattleBaseData()->GetBattleType(), Battle::BPT_KillBoss);
}

TEST_F(WorldBossTest, ReviveIsReportedOnlyByItsReply) {
    auto* page = open<CKillBossChallengeLayer>(Game::UILT_KillBossChallenge);
    ASSERT_NE(page, nullptr);
    eng::ui::Widget* root = page->getLayoutRoot();
    // Set for this test alone and put back to 0 at its end, since it is a global that TearDown
    // does not reset.
    Config::g_iPlatfromID = 3;  // a platform with analytics

    press(root, KillBossChallengeLayout::kReviveBtn);  // no wait left
    EXPECT_TRUE(tipShown(CKillBossChallengeLayer::kNoWaitTip));
    EXPECT_EQ(sentCount(7, 7), 0);

    // Any wait above zero lets the revive button go on to the price, so one second is enough.
    boss()->setReviveTime(1);
    role().byWorldBossMark = 1;
    role().byWorldBossReviveNum = 1;  // price 2
    role().dwDiamond = 1;
    press(root, KillBossChallengeLayout::kReviveBtn);
    EXPECT_EQ(sentCount(7, 7), 0);
    EXPECT_NE(_pBuyDiamondTipsLayer, nullptr) << "the recharge prompt";
    // The recharge prompt would take the next press, so it has to go first.
    closePrompts();

    // Exactly the price: having just enough must be accepted.
    role().dwDiamond = 2;
    press(root, KillBossChallengeLayout::kReviveBtn);
    EXPECT_EQ(sentCount(7, 7), 1);
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_TRUE(purchases().empty()) << "nothing reported at the send: the server may refuse";

    // The server's answer is made by hand and given straight to its handler, which stands for the
    // moment the revive is confirmed.
    dmtest::ReceivedPacket reply(7, 7, {0, 0, 0, 0});
    GameNet::Recv_NET_GS_SHOP_REVIVE_IN_BOSS(reply.get());
    frame(0.05f);
    // The reply sets the wait to zero, and the frame carries that to the label.
    EXPECT_EQ(text(root, KillBossChallengeLayout::kReviveWait), "00:00");
    // The count goes up from 1 with the reply, so the next revive would cost 3.
    EXPECT_EQ(role().byWorldBossReviveNum, 2);
    const auto reports = purchases();
    // Must stop the test when there is no report, because the next lines read the first one.
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].args.size(), 2u);
    EXPECT_EQ(reports[0].args[0].number, CKillBossChallengeLayer::kRevivePurchase);
    EXPECT_EQ(reports[0].args[1].number, 2);

    // A revive refused by the server gets the error message instead of this reply: a later
    // stray reply finds no revive in flight and reports nothing.
    GameNet::Recv_NET_GS_SHOP_REVIVE_IN_BOSS(reply.get());
    EXPECT_EQ(purchases().size(), 1u);
    Config::g_iPlatfromID = 0;
}

TEST_F(WorldBossTest, ResultBoardShowsTheRecordAndClosesItself) {
    boss()->initializeSelfInfo(Record({"Titan", "Ash_Vale", 3, 99, 40, 6, 0}));
    // Opened by its registered name rather than by its function, so this also proves that the
    // screens' registration covers the result board.
    ASSERT_TRUE(OpenPopup(kKillBossEndPopup));
    ASSERT_EQ(secondOverlays<CKillBossEndLayer>(), 1);
    auto* board = secondOverlay<CKillBossEndLayer>();
    ASSERT_NE(board, nullptr);
    eng::ui::Widget* root = board->getLayoutRoot();
    // The board puts damage before rank, the other way round from the record, so labels 2 and 3
    // expect 99 and then 3.
    const char* const* l = KillBossEndLayout::kLabel;
    EXPECT_EQ(text(root, l[0]), "Titan");
    EXPECT_EQ(text(root, l[1]), "Ash_Vale");
    EXPECT_EQ(text(root, l[2]), "99");
    EXPECT_EQ(text(root, l[3]), "3");
    // A twentieth of the 99 damage, cut down to 4.
    EXPECT_EQ(text(root, l[4]), "4");
    EXPECT_EQ(text(root, l[5]), "40");
    // The 6 is not shown bare but set into a game string, so the expected text is built the same
    // way.
    EXPECT_EQ(text(root, l[6]), Game::FormatGameString(225, {6}));
    press(root, KillBossEndLayout::kCloseBtn);
    frame(0.05f);
    EXPECT_EQ(secondOverlays<CKillBossEndLayer>(), 0);
}

TEST_F(WorldBossTest, ScreensGoWithTheInterfaceLayerAndClearTheirPointers) {
    ASSERT_NE(open<CKillBossShowLayer>(Game::UILT_KillBossShow), nullptr);
    // Opening the second screen does not destroy the first; both are still held by the interface
    // layer when the release below begins.
    ASSERT_NE(open<CKillBossChallengeLayer>(Game::UILT_KillBossChallenge), nullptr);
    OpenKillBossEndLayer();
    OpenKillBossInfoLayer();
    // The per-login release: the boxes with the overlay nodes, then the kept screens.
    Game::CleanOtherGlobalInfo();
    // The two releases cover different owners: the call before takes the boxes on the overlay
    // nodes, and this one takes the screens held by the interface layer.
    scene_->getInterfaceLayer()->ReleaseAllLayer();
    frame(0.05f);
    // These pointers are global, so a screen that went without clearing its own would leave later
    // code with a dead address.
    EXPECT_EQ(g_pKillBossShowLayer, nullptr);
    EXPECT_EQ(g_pKillBossChallengeLayer, nullptr);
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace worldbosstest
