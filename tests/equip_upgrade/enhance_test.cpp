// The enhance pop-up: its texts, the checks before a request and their order, the levels the
// gold pays for, the request bytes and the change made when it is queued (and only then), the
// owner's values and the caller's refresh, the fly-up texts and the close during the effect.
#include <gtest/gtest.h>

#include "Data/doc/GameDataManager.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Equip/Upgrade/EquipEnhanceLayer.h"
#include "UI/Equip/Upgrade/EquipUpgradeLayouts.h"
#include "UI/Tips/BattlePropNames.h"
#include "upgrade_fixture.h"

namespace equipupgradetest {
namespace {

namespace L = EquipEnhanceLayout;

constexpr uint8_t kEquipType = 15, kEnhanceId = 4;

// Opens the pop-up by its name, as a caller would, and reads back the widgets, the queued requests
// and the piece. Requests pile up in sent_ during a test, so one that presses in a loop clears it
// before each press it counts.
class Enhance : public UpgradeTest {
protected:
    // The row is the bag's line for the piece and may be left out. The result is null when nothing
    // opened, so tests assert it before they press anything.
    CEquipEnhanceLayer* open(Data::CEquip* piece, IEquipListItem* row = nullptr) {
        OpenPopup(kEquipEnhancePopup, SEquipPieceOpen{row, piece});
        return onSecondNode<CEquipEnhanceLayer>();
    }
    eng::ui::Widget* widget(CEquipEnhanceLayer* layer, const char* path) {
        return LoginLayouts::FindWidget(layer->getLayoutRoot(), path);
    }
    // The expected payload is 9 bytes: the flag, 0 for Enhance and 1 for Auto add, then the 64-bit
    // id with its lowest byte first, so 0x0102030405060708 goes out as 08 07 and so on down to 01.
    static std::vector<uint8_t> bytes(uint8_t flag, uint64_t id) {
        std::vector<uint8_t> b{flag};
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(id >> (8 * i)));
        return b;
    }
    size_t enhanceRequests() const { return requests(kEquipType, kEnhanceId).size(); }
};

TEST_F(Enhance, OpensByNameAndShowsThePieceAndTheNextLevel) {
    Data::CEquip* piece = ownPiece(kAttackBlade, 701, 3);
    ASSERT_NE(piece, nullptr);
    CEquipEnhanceLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    eng::ui::Widget* root = layer->getLayoutRoot();
    EXPECT_EQ(text(root, L::kName), "Reed Blade");
    EXPECT_EQ(text(root, L::kEnhanceLevel), std::string(Game::GameString(41)) + "3");
    EXPECT_EQ(text(root, L::kMainValue), std::string(BattlePropName(1)) + ": 32") << "20 + 3 x 4";
    EXPECT_EQ(text(root, L::kCost), "400") << "quality 2, level 4";
    EXPECT_EQ(text(root, L::kNextLevel), "Lv.4");
    EXPECT_EQ(text(root, L::kNextValue), "36");
    for (const char* path : {L::kNextLevel, L::kNextValue, L::kNextText, L::kNextValueText})
        EXPECT_TRUE(shown(root, path)) << path;
    // These images have no named path; they are found by consecutive number tags, each turned into
    // a string.
    for (int tag = L::kFirstHiddenTag; tag < L::kFirstHiddenTag + L::kHiddenImages; ++tag)
        EXPECT_FALSE(shown(root, std::to_string(tag))) << tag;
}

TEST_F(Enhance, AnOpenWithoutAPieceOrWithAnotherArgumentOpensNothing) {
    // The first open has the right argument type but a null piece, the second an int in place of
    // the struct; neither may leave a layer behind.
    OpenPopup(kEquipEnhancePopup, SEquipPieceOpen{});
    OpenPopup(kEquipEnhancePopup, 5);
    EXPECT_EQ(onSecondNode<CEquipEnhanceLayer>(), nullptr);
}

TEST_F(Enhance, AtTheHighestLevelTheNextBlockIsHiddenAndBothButtonsOnlyTip) {
    // The top level is read from the loaded table, so the test follows the data when levels are
    // added.
    const int top = GGameDataMgr->m_EquipEhanceData.GetMaxLevel();
    role().wLevel = 90;
    Data::CEquip* piece = ownPiece(kAttackBlade, 702, static_cast<uint16_t>(top));
    CEquipEnhanceLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    eng::ui::Widget* root = layer->getLayoutRoot();
    EXPECT_EQ(text(root, L::kCost), "0");
    for (const char* path : {L::kNextLevel, L::kNextValue, L::kNextText, L::kNextValueText})
        EXPECT_FALSE(shown(root, path)) << path;
    press(widget(layer, L::kEnhanceBtn));
    press(widget(layer, L::kAutoAddBtn));
    // One tip for each of the two presses, and the level stays where it was because no request
    // went out.
    EXPECT_EQ(consoleCount(std::string("system tip{") + Game::GameString(182) + "}"), 2);
    EXPECT_EQ(enhanceRequests(), 0u);
    EXPECT_EQ(piece->GetEnhanceLevel(), top);
}

// The checks in their order: the highest level first, then the gold, then the player's level.
TEST_F(Enhance, ChecksBeforeARequestInTheirOrder) {
    const int top = GGameDataMgr->m_EquipEhanceData.GetMaxLevel();
    struct Case {
        const char* what;
        int enhance, playerLevel;
        uint32_t gold;
        unsigned tip;    // 0: none
        int buyGold;     // opens of the buy-gold box
        bool sent;
    } cases[] = {
        {"at the highest level, whatever the gold", top, 90, 0, 182, 0, false},
        {"gold one short of the next level", 3, 30, 399, 0, 1, false},
        {"gold short and at the player's level: the gold first", 30, 30, 100, 0, 1, false},
        {"at the player's level", 30, 30, 100000, 38, 0, false},
        {"gold exactly the next level's cost", 3, 30, 400, 0, 0, true},
    };
    uint64_t id = 800;
    // Each case runs once per button, since both go through the same checks. A new id each time
    // gives a piece at the case's starting level, untouched by the rounds before.
    for (const Case& c : cases) {
        for (const char* button : {L::kEnhanceBtn, L::kAutoAddBtn}) {
            SCOPED_TRACE(std::string(c.what) + (button == L::kEnhanceBtn ? " (Enhance)" : " (Auto add)"));
            role().wLevel = static_cast<uint16_t>(c.playerLevel);
            role().dwGold = c.gold;
            Data::CEquip* piece = ownPiece(kAttackBlade, ++id, static_cast<uint16_t>(c.enhance));
            CEquipEnhanceLayer* layer = open(piece);
            ASSERT_NE(layer, nullptr);
            // Cleared after the open, so that only what the press itself causes is counted.
            console_.clear();
            sent_.clear();
            buyGoldOpens_ = 0;
            press(widget(layer, button));
            if (c.tip) {
                EXPECT_TRUE(tipShown(c.tip));
            } else {
                EXPECT_FALSE(consoleHas("system tip{"));
            }
            EXPECT_EQ(buyGoldOpens_, c.buyGold);
            EXPECT_EQ(enhanceRequests(), c.sent ? 1u : 0u);
            // Auto add also gains just one level in the last case: 400 gold pays for level 4 and
            // leaves nothing towards the 500 of level 5.
            EXPECT_EQ(piece->GetEnhanceLevel(), c.enhance + (c.sent ? 1 : 0)) << "gold for one level only";
            // The layer is taken away so that the next open finds its own layer on the node and
            // not this one.
            layer->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(Enhance, EnhanceSendsFlagZeroAndRaisesOneLevelAtOnce) {
    // Eight different bytes in the id, so a swapped or cut-off byte shows up in the payload.
    Data::CEquip* piece = ownPiece(kAttackBlade, 0x0102030405060708ULL, 3);
    CEquipEnhanceLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    press(widget(layer, L::kEnhanceBtn));
    const std::vector<SSent> sent = requests(kEquipType, kEnhanceId);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, bytes(0, 0x0102030405060708ULL));
    // No reply has arrived here: the level rises as soon as the request is queued, and the texts
    // below already show level 4 and the 500 that level 5 costs. The gold is left alone until the
    // server sends it.
    EXPECT_EQ(piece->GetEnhanceLevel(), 4);
    EXPECT_EQ(role().dwGold, 100000u) << "the gold changes with the server's values";
    EXPECT_EQ(layer->GetState(), CEquipEnhanceLayer::kEffectPlaying);
    EXPECT_EQ(text(layer->getLayoutRoot(), L::kEnhanceLevel), std::string(Game::GameString(41)) + "4");
    EXPECT_EQ(text(layer->getLayoutRoot(), L::kCost), "500");
}

TEST_F(Enhance, AutoAddTakesTheLevelsTheGoldPaysForUpToThePlayersLevel) {
    struct Case {
        const char* what;
        int playerLevel;
        uint32_t gold;
        int levels, cost;
    } cases[] = {
        {"gold for three levels (400 + 500 + 600)", 30, 1500, 3, 1500},
        {"gold for three, the player two levels above", 5, 1500, 2, 900},
        {"gold between two and three levels", 30, 1499, 2, 900},
    };
    uint64_t id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        role().wLevel = static_cast<uint16_t>(c.playerLevel);
        role().dwGold = c.gold;
        Data::CEquip* piece = ownPiece(kAttackBlade, ++id, 3);
        CEquipEnhanceLayer* layer = open(piece);
        ASSERT_NE(layer, nullptr);
        sent_.clear();
        press(widget(layer, L::kAutoAddBtn));
        const std::vector<SSent> sent = requests(kEquipType, kEnhanceId);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].payload, bytes(1, id));
        EXPECT_EQ(layer->GetLevels(), c.levels);
        EXPECT_EQ(piece->GetEnhanceLevel(), 3 + c.levels);
        // Attack grows by 4 a level, so three levels gain 12 and two gain 8.
        EXPECT_EQ(layer->GetGain(), 4 * c.levels);
        layer->removeFromParentAndCleanup(true);
    }
    // The sums use the table: the cost of the auto add just sent.
    role().wLevel = 30;
    role().dwGold = 1500;
    CEquipEnhanceLayer* layer = open(ownPiece(kAttackBlade, 999, 3));
    ASSERT_NE(layer, nullptr);
    // Called without a press: it only works out the levels and their cost from the current gold
    // and the player's level, so both can be read with no request sent. 400 + 500 + 600 uses up
    // the 1500 exactly.
    layer->CaluteLvlForCurGold();
    EXPECT_EQ(layer->GetLevels(), 3);
    EXPECT_EQ(layer->GetCost(), 1500);
}

TEST_F(Enhance, WithTheConnectionDownNothingChangesAndTheDisconnectEventIsRaised) {
    Data::CEquip* piece = ownPiece(kAttackBlade, 703, 3);
    CEquipEnhanceLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    connected_ = false;
    // Set to 0 first, so the 3 read below can only come from the presses.
    GameNet::g_iGameNetStatus = 0;
    for (const char* button : {L::kEnhanceBtn, L::kAutoAddBtn}) press(widget(layer, button));
    EXPECT_EQ(enhanceRequests(), 0u);
    EXPECT_EQ(piece->GetEnhanceLevel(), 3);
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    EXPECT_EQ(layer->GetState(), CEquipEnhanceLayer::kIdle);
}

TEST_F(Enhance, ARequestThatIsNotQueuedChangesNothing) {
    Data::CEquip* piece = ownPiece(kAttackBlade, 704, 3);
    CEquipEnhanceLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    GameNet::setNetRequestSink(nullptr);  // no manager behind: the packet is never lent
    press(widget(layer, L::kEnhanceBtn));
    // The connection counts as up here, so the press gets past that check and fails only at
    // queueing; the level must not rise before the packet is really queued.
    EXPECT_EQ(piece->GetEnhanceLevel(), 3);
    EXPECT_EQ(layer->GetState(), CEquipEnhanceLayer::kIdle);
    EXPECT_TRUE(consoleHas("the enhance request was not queued"));
}

TEST_F(Enhance, AWornPieceChangesItsOwnersValuesAndRefreshesTheCallersScreen) {
    Data::CHero* hero = ownHero(30101, 55);
    ASSERT_NE(hero, nullptr);
    Data::CEquip* piece = ownPiece(kAttackBlade, 705, 3, 0, hero);
    ASSERT_EQ(piece->GetOwner(), hero);
    RecordingPartner& partner = partner_;
    RecordingHeroInfo& info = info_;
    // Both screens are registered at once, so a refresh sent to the wrong one is counted too.
    g_pPartnerLayer = &partner_;
    g_pRHeroInfoLayer = &info_;
    struct Case {
        // Caller mode 1 refreshes the partner screen and mode 2 the hero info; with 0 or -1
        // neither is touched, though the hero's values still change.
        int mode, partner, info;
    } cases[] = {{1, 1, 0}, {2, 0, 1}, {0, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        partner.refreshes = info.refreshes = 0;
        Data::g_sEquipDeck.iCallerMode = c.mode;
        // Read again each round, because the same piece keeps climbing, from level 3 to 7 over the
        // four cases.
        const float before = hero->GetBattlePropValue(1);
        CEquipEnhanceLayer* layer = open(piece);
        ASSERT_NE(layer, nullptr);
        press(widget(layer, L::kEnhanceBtn));
        EXPECT_EQ(piece->GetOwner(), hero);
        // A rise of exactly 4 shows that the piece's old values are taken off the hero before the
        // new ones go on: adding level 4's 36 on top of level 3's 32 would raise the attack by 36.
        EXPECT_FLOAT_EQ(hero->GetBattlePropValue(1), before + 4) << "one level of attack growth";
        EXPECT_EQ(partner.refreshes, c.partner);
        EXPECT_EQ(info.refreshes, c.info);
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(Enhance, TheFlyUpShowsTheGainWithItsDigitsSpacedAfterThePlusSign) {
    struct Case {
        int piece, levels;
        std::string text;
        int first;  // the first digit's glyph: after the name and the plus sign
    } cases[] = {
        {kAttackBlade, 3, std::string(BattlePropName(1)) + "+12", 3},
        {kCritCharm, 3, std::string(BattlePropName(3)) + "+0", 4},  // a rate gain's whole part
    };
    uint64_t id = 710;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        role().dwGold = 100000;
        Data::CEquip* piece = ownPiece(c.piece, ++id, 3);
        // The gold would pay for more, so the player's level is what fixes the number of levels: 3
        // + 3 = 6 stops a level 3 piece after three.
        role().wLevel = static_cast<uint16_t>(3 + c.levels);  // auto add stops at the player's level
        CEquipEnhanceLayer* layer = open(piece);
        ASSERT_NE(layer, nullptr);
        press(widget(layer, L::kAutoAddBtn));
        ASSERT_EQ(layer->GetLevels(), c.levels);
        const std::vector<std::string> texts = flyTexts(layer->GetFlyNode());
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], c.text);
        EXPECT_EQ(texts[1], Game::GameString(27));
        // The gain is the first label inside the fly node's first child; its letters can be moved
        // one by one, which is what the checks below measure.
        auto* value = dynamic_cast<eng::ui::LabelBMFont*>(layer->GetFlyNode()->getChildren().at(0)->getChildren().at(0));
        ASSERT_NE(value, nullptr);
        // The centre of the first digit as the font lays it out. The effect moves that digit 10 to
        // the left and sets the others 23 apart: for "+12" the 1 stands at laidOut - 10 and the 2
        // at laidOut + 13.
        const float laidOut = eng::ui::LabelBMFont::kGlyphWidth * (static_cast<float>(c.first) + 0.5f);
        const int digits = static_cast<int>(c.text.size()) - static_cast<int>(c.text.find('+')) - 1;
        for (int k = 0; k < digits; ++k)
            EXPECT_FLOAT_EQ(value->getLetter(c.first + k)->getPositionX(), laidOut - 10 + 23.f * static_cast<float>(k)) << k;
        // The glyph before the first digit keeps its laid-out centre, so the spacing must start at
        // the digits and not at the sign.
        EXPECT_FLOAT_EQ(value->getLetter(c.first - 1)->getPositionX(),
                        eng::ui::LabelBMFont::kGlyphWidth * (static_cast<float>(c.first) - 0.5f))
            << "the plus sign stays";
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(Enhance, TheFlyUpEndsTheEffectStateAndItsTextsGo) {
    CEquipEnhanceLayer* layer = open(ownPiece(kAttackBlade, 720, 3));
    ASSERT_NE(layer, nullptr);
    press(widget(layer, L::kEnhanceBtn));
    EXPECT_EQ(layer->GetState(), CEquipEnhanceLayer::kEffectPlaying);
    // Longer than the fly-up lasts. The end of the effect changes the state and clears the texts
    // but does not close the pop-up; only a close does that.
    run(1.6f);
    EXPECT_EQ(layer->GetState(), CEquipEnhanceLayer::kEffectEnded);
    EXPECT_TRUE(flyTexts(layer->GetFlyNode()).empty());
    EXPECT_EQ(onSecondNode<CEquipEnhanceLayer>(), layer) << "still open";
}

TEST_F(Enhance, CloseDuringTheEffectHidesAtOnceAndRemovesAfterTheFlyUp) {
    int redraws = 0;
    auto* row = CountingRow::create(721, &redraws);
    // Keeps the row alive through the frames below, whatever the pop-up does with its own
    // reference.
    eng::RefPtr<CountingRow> keep(row);
    CEquipEnhanceLayer* layer = open(ownPiece(kAttackBlade, 721, 3), row);
    ASSERT_NE(layer, nullptr);
    press(widget(layer, L::kEnhanceBtn));
    press(widget(layer, L::kCloseBtn));
    // Hidden but still on the node: the layer has to outlive the close for the fly-up to finish.
    // The row is redrawn when the layer goes, not when Close is pressed, hence 0 here and 1 at the
    // end.
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(onSecondNode<CEquipEnhanceLayer>(), layer);
    EXPECT_EQ(redraws, 0);
    // The removal falls between 1.4 and 1.6 seconds after the press, so the two runs check both
    // that it does not come early and that it does come.
    run(1.4f);
    EXPECT_EQ(onSecondNode<CEquipEnhanceLayer>(), layer);
    run(0.2f);
    EXPECT_EQ(onSecondNode<CEquipEnhanceLayer>(), nullptr);
    EXPECT_EQ(redraws, 1) << "the bag row shows the new level";
}

// At the guide's auto-add step the overlay (no spinner) goes up before the check; a failed check
// takes it down again, a request leaves it to the fly-up's end.
TEST_F(Enhance, TheGuidesOverlayAtAutoAddGoesWhenTheCheckFails) {
    CEquipEnhanceLayer* layer = open(ownPiece(kAttackBlade, 725, 3));
    ASSERT_NE(layer, nullptr);
    // 10 gold is short of the 400 for level 4, so the check fails and opens the buy-gold box.
    role().dwGold = 10;
    g_GuideId = 1142;
    layer->AutomaticAdd();
    EXPECT_EQ(buyGoldOpens_, 1);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    role().dwGold = 100000;
    // Set again so that the second call starts at the same guide step, whatever the first one left
    // there.
    g_GuideId = 1142;
    layer->AutomaticAdd();
    EXPECT_EQ(enhanceRequests(), 1u);
    ASSERT_NE(g_pNetDelayLayer, nullptr);
    // The overlay is up to hold back touches, with its spinner image hidden.
    EXPECT_FALSE(g_pNetDelayLayer->isImageVisible());
}

TEST_F(Enhance, CloseWhenIdleRemovesAtOnce) {
    CEquipEnhanceLayer* layer = open(ownPiece(kAttackBlade, 722, 3));
    ASSERT_NE(layer, nullptr);
    press(widget(layer, L::kCloseBtn));
    EXPECT_EQ(onSecondNode<CEquipEnhanceLayer>(), nullptr);
}

// The bag may drop or reuse its rows while the pop-up is open: the pop-up holds its row until it
// goes and redraws it only while it still shows the pop-up's piece.
TEST_F(Enhance, TheHeldRowIsRedrawnAtTheCloseOnlyWhileItShowsThePiece) {
    struct Case {
        const char* what;
        uint64_t shownAtClose;
        int redraws;
    } cases[] = {{"the same piece, the bag's reference gone", 723, 1}, {"reused for another piece", 999, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int redraws = 0;
        CountingRow* row = CountingRow::create(723, &redraws);
        // The second round finds the piece the first one made and uses it again, rather than
        // adding another under the same id.
        Data::CEquip* piece = Data::g_player.GetEquip(723) ? Data::g_player.GetEquip(723) : ownPiece(kAttackBlade, 723, 3);
        CEquipEnhanceLayer* layer = open(piece, row);
        ASSERT_NE(layer, nullptr);
        // create() leaves the row to the autorelease pool, so draining it drops the last reference
        // outside the pop-up. Writing row->shown below works only because the pop-up still holds
        // the row.
        eng::AutoreleasePool::instance().drain();  // only the pop-up holds the row now
        row->shown = c.shownAtClose;
        press(widget(layer, L::kCloseBtn));
        EXPECT_EQ(redraws, c.redraws);
        // Lets go of what this round released while the counter the row points to is still in
        // scope.
        eng::AutoreleasePool::instance().drain();
    }
}

TEST_F(Enhance, APieceDestroyedWhileOpenIsNeverTouched) {
    Data::CEquip* piece = ownPiece(kAttackBlade, 724, 3);
    CEquipEnhanceLayer* layer = open(piece);
    ASSERT_NE(layer, nullptr);
    // From here on piece is dangling, and so would be any copy of the pointer the pop-up had kept;
    // the presses have to notice that the piece is gone.
    Data::g_player.DestoryEquip(piece);
    press(widget(layer, L::kEnhanceBtn));
    press(widget(layer, L::kAutoAddBtn));
    EXPECT_EQ(enhanceRequests(), 0u);
    // Nothing is compared after this call: the test passes when the refresh returns without
    // reading the destroyed piece.
    layer->UpdateEquipEhanceInfo();
}

}  // namespace
}  // namespace equipupgradetest
