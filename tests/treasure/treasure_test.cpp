// The treasure screens on the sample treasure table (boxes 11 to 15 with 2, 3, 4, 2 and 3 hero
// slots, opening at levels 10 to 30): the entry's states, countdown and level tip, the attack,
// the exploration's slots and panels, Begin and collect on the wire, the log and finds strips,
// the reward box, and the box ids that do not fit the requests' byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "System/BoxDropData.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Treasure/ExploreBottomLayers.h"
#include "UI/Treasure/MysteriousTreasureDescribeLayer.h"
#include "UI/Treasure/MysteriousTreasureExploreLayer.h"
#include "UI/Treasure/MysteriousTreasureLayer.h"
#include "UI/Treasure/TreasureCommon.h"
#include "UI/Treasure/TreasureLayouts.h"
#include "UI/Treasure/TreasureScreens.h"
#include "dat_writer.h"
#include "engine/director.h"
#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"
#include "test_support/layout_lookups.h"
#include "test_support/received_packet.h"

namespace treasuretest {
namespace {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;

// A screen to stand for the hub and the others the treasure screens leave for.
class OtherScreen : public CGameBaseLayer {
public:
    static OtherScreen* create() { return eng::createAutoreleased<OtherScreen>(); }
};

// Three numberings of a box meet in these tests. The server's records use the number 1 to 5, the
// data's getBox and setSelectBox use the index 0 to 4, and requests carry the table's id, 11 to
// 15. Box 2 is thus getBox(1) and goes out as 12.
class TreasureTest : public homebarstest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        connected_ = true;
        ClearPopupFactories();
        RegisterTreasureScreens();
        Game::RegisterInterfaceFactory(Game::UILT_EventCopy, [] { return static_cast<eng::Node*>(OtherScreen::create()); });
        // Boxes and drops live in shared objects that outlast a test, so both are emptied here and
        // again in TearDown.
        data()->ReleaseLoginData();
        CBoxDropData::SharedBoxDropData()->InitializeData();
        GameNet::_SSCPlayerData record;
        // Level 30 reaches the highest opening level of the sample table, so a test that wants a
        // box refused must lower it.
        record.wLevel = 30;
        record.dwTili = 100;
        Data::g_player.InitializeActorData(record);  // with the level's bag room the battle entry checks
    }
    void TearDown() override {
        for (unsigned id : {Game::UILT_MysteriousTreasure, Game::UILT_MysteriousTreasureDescribe,
                            Game::UILT_MysteriousTreasureExplore, Game::UILT_EventCopy})
            Game::CRootScene::ReleaseInterface(id);
        Game::CleanOtherGlobalInfo();
        // The frame runs after the screens are released but before the factories and data go, so
        // work left for the next frame still finds them.
        frame(0.01f);
        ClearPopupFactories();
        data()->ReleaseLoginData();
        CBoxDropData::SharedBoxDropData()->InitializeData();
        Data::g_player.Release();
        Data::g_player.Init();
        role() = GameNet::_SSCPlayerData();
        HomeTest::TearDown();
    }
    static GameNet::_SSCPlayerData& role() { return Data::g_player.GetMutablePlayerData(); }
    static CMyseriousTreasureUIData* data() { return CMyseriousTreasureUIData::getInstance(); }

    // Feeds one box through the same entry point as a server record. A second call for the same
    // number replaces the first, which tests use to move a box to another state. Hero slots not
    // given stay 0, meaning empty, and entries past the fourth are dropped.
    static void box(uint8_t number, uint8_t state, uint32_t seconds = 0, uint8_t kind = 0,
                    std::vector<uint16_t> heroes = {}) {
        GameNet::_STreasureBox b{};
        b.cBoxId = number;
        b.cState = state;
        b.dwLeftTime = seconds;
        b.cKind = kind;
        for (size_t i = 0; i < heroes.size() && i < 4; ++i) b.awHeroId[i] = heroes[i];
        ASSERT_TRUE(data()->initTreasureBoxFromServer(&b));
    }
    // Adds one log line to a box. The name and the finds share the same bytes of the line, so a
    // given name wins and the finds are ignored.
    static void log(uint8_t number, uint8_t kind, std::vector<GameNet::SBoxDropItemInfo> finds, const char* name = nullptr) {
        GameNet::_STreasuryEventLog line{};
        line.dwTime = 1798371000;
        line.cKind = kind;
        if (name) {
            // Cut to the field's size and copied without a terminator, so a name that fills the
            // field has none.
            std::memcpy(line.abFinds, name, std::min(std::strlen(name), sizeof line.abFinds));
        } else {
            for (size_t k = 0; k < finds.size() && k < 4; ++k) {
                // A find takes 7 bytes: kind, id low and high, then the count low byte first. Four
                // of them fill the field's 28 bytes.
                uint8_t* at = line.abFinds + 7 * k;
                at[0] = finds[k].cType;
                at[1] = static_cast<uint8_t>(finds[k].wID);
                at[2] = static_cast<uint8_t>(finds[k].wID >> 8);
                for (int b = 0; b < 4; ++b) at[3 + b] = static_cast<uint8_t>(static_cast<uint32_t>(finds[k].iNum) >> (8 * b));
            }
        }
        // The data keeps the newest line first, as the server's pushes come.
        data()->PushLogData(number, line);
    }
    static GameNet::SBoxDropItemInfo item(uint16_t id, int32_t count, uint8_t kind = 2) {
        GameNet::SBoxDropItemInfo find;
        find.cType = kind;
        find.wID = id;
        find.iNum = count;
        return find;
    }

    // Searches depth first and returns the first match, the node itself included. The node must
    // not be null.
    template <class T>
    static T* findIn(eng::Node* node) {
        if (auto* found = dynamic_cast<T*>(node)) return found;
        for (eng::Node* child : node->getChildren())
            if (T* found = findIn<T>(child)) return found;
        return nullptr;
    }
    // Opens the interface and looks its layer up by type, so the type must be the one registered
    // for the id; otherwise the result is null.
    template <class T>
    static T* screen(unsigned id) {
        Game::CRootScene::OpenInterface(id);
        return findIn<T>(Game::CRootScene::sharedRootScene());
    }
    // A missing widget and one of another type both give this marker, so a comparison fails with a
    // readable value instead of crashing.
    static std::string text(eng::ui::Widget* widget) {
        auto* label = dynamic_cast<eng::ui::Label*>(widget);
        return label ? label->getStringValue() : "<none>";
    }
    static std::string picture(eng::ui::Widget* widget) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(widget);
        return image ? image->getTextureFile() : "<none>";
    }
    // Goes through the touch dispatcher at the button's centre, so disabled buttons and covering
    // layers count. Tests that call a Btn method directly skip those checks.
    void press(eng::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        director()->getTouchDispatcher()->tap(
            button->convertToWorldSpace(eng::Vec2(button->getSize().width / 2, button->getSize().height / 2)));
    }
    std::vector<Bytes> requests(uint8_t type, uint8_t id) const {
        std::vector<Bytes> out;
        for (const homebarstest::SSent& s : sent_)
            if (s.type == type && s.id == id) out.push_back(s.payload);
        return out;
    }
    unsigned shownInterface() const { return Game::CRootScene::sharedRootScene()->GetInterfaceLayerTag(); }
    std::string lastTip() const { return scene_->GetLastTipText(); }
};

TEST_F(TreasureTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(TreasureLayouts::AllLayoutLookups()));
}

TEST_F(TreasureTest, TheEntryShowsEachStateAndATouchOpensItsScreen) {
    // One row for each state. After the touch, a row that opens nothing must leave the entry
    // itself on screen.
    const struct {
        uint8_t state;
        const char* picture;  // image 1 when shown
        int text;             // label 3's game string, 0 when hidden
        unsigned opens;       // 0: nothing
    } cases[] = {
        {TBS_LOCKED, "json/texture/pic/pic_new_fuben_022.png", 0, 0},
        {TBS_OPEN, nullptr, 0, Game::UILT_MysteriousTreasureDescribe},
        {TBS_OCCUPIED, "json/texture/pic/pic_qianghua_019.png", 0, Game::UILT_MysteriousTreasureExplore},
        {TBS_EXPLORING, nullptr, 210, Game::UILT_MysteriousTreasureExplore},
        {TBS_FINISHED, nullptr, 211, Game::UILT_MysteriousTreasureExplore},
    };
    for (const auto& c : cases) {
        // Clears the previous row's box and selection, so a row cannot pass on what an earlier one
        // left.
        data()->ReleaseLoginData();
        // 90061 seconds is 25 hours, 1 minute and 1 second. It is over a day so that the label
        // shows hours running past 24 instead of wrapping.
        box(1, c.state, c.state == TBS_EXPLORING ? 90061 : 0);
        auto* entry = screen<CMysteriousTreasureLayer>(Game::UILT_MysteriousTreasure);
        ASSERT_NE(entry, nullptr);
        // Refreshes the buttons from the box set above, so the checks do not depend on opening the
        // screen having done it.
        entry->InitBtnInfo();
        eng::ui::Widget* image = entry->find("1/1");
        EXPECT_EQ(image->isVisible(), c.picture != nullptr) << int(c.state);
        if (c.picture) {
            EXPECT_EQ(picture(image), c.picture) << int(c.state);
        }
        EXPECT_EQ(entry->find("1/3")->isVisible(), c.text != 0) << int(c.state);
        if (c.text) {
            EXPECT_EQ(text(entry->find("1/3")), Game::GameString(static_cast<unsigned>(c.text)));
        }
        EXPECT_EQ(entry->find("1/4")->isVisible(), c.state == TBS_EXPLORING) << int(c.state);
        if (c.state == TBS_EXPLORING) {
            EXPECT_EQ(text(entry->find("1/4")), "25:01:01");
        }
        press(entry->find("1"));
        EXPECT_EQ(shownInterface(), c.opens ? c.opens : unsigned(Game::UILT_MysteriousTreasure)) << int(c.state);
        // The selection is an index, so box 1 gives 0.
        EXPECT_EQ(data()->getSelectBox(), 0);
    }
}

TEST_F(TreasureTest, ABoxFinishingWhileShownSwitchesInThatFrame) {
    // One second is left. Three quarter-second frames reach 0.75, where the countdown must still
    // show; two more reach 1.25, past the end.
    box(2, TBS_EXPLORING, 1);
    auto* entry = screen<CMysteriousTreasureLayer>(Game::UILT_MysteriousTreasure);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(text(entry->find("2/4")), "00:00:01");
    frame(0.25f);
    frame(0.25f);
    frame(0.25f);
    EXPECT_TRUE(entry->find("2/4")->isVisible());
    frame(0.25f);
    frame(0.25f);
    // The data's own state has to change with time alone, since no server record arrives in
    // between.
    EXPECT_EQ(data()->getBox(1)->cState, TBS_FINISHED);
    EXPECT_FALSE(entry->find("2/4")->isVisible()) << "the countdown gives way in the frame the state changed";
    EXPECT_EQ(text(entry->find("2/3")), Game::GameString(211));
}

TEST_F(TreasureTest, ABoxAboveThePlayersLevelOnlyTipsWhateverItsState) {
    // One below the level 30 that box 5 needs, which is also the number the tip must name.
    role().wLevel = 29;
    for (uint8_t state : {TBS_OPEN, TBS_OCCUPIED, TBS_FINISHED}) {
        box(5, state);
        auto* entry = screen<CMysteriousTreasureLayer>(Game::UILT_MysteriousTreasure);
        ASSERT_NE(entry, nullptr);
        press(entry->find("5"));
        EXPECT_EQ(lastTip(), Game::FormatGameString(224, {30})) << int(state);
        EXPECT_EQ(shownInterface(), unsigned(Game::UILT_MysteriousTreasure)) << int(state);
    }
}

TEST_F(TreasureTest, TheDescriptionShowsItsRewardsAndChallengeAttacksTheBox) {
    box(1, TBS_OPEN);
    // The description reads the selected box, so the selection has to be made before the screen
    // opens.
    data()->setSelectBox(0);
    auto* describe = screen<CMysteriousTreasureDescribeLayer>(Game::UILT_MysteriousTreasureDescribe);
    ASSERT_NE(describe, nullptr);
    auto* strip = dynamic_cast<eng::ui::ScrollView*>(describe->find(TreasureDescribeLayout::kRewardStrip));
    ASSERT_NE(strip, nullptr);
    // Two challenge rewards: two icons with their labels, the strip as wide as the second's end.
    EXPECT_EQ(strip->getInnerContainer()->getChildrenCount(), 4u);
    // Icons stand 140 apart and are 130 wide, so two end at 140 + 130 = 270.
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, 270);
    EXPECT_EQ(text(describe->find(TreasureDescribeLayout::kDescription)), "Guarded by river rats; light finds.");
    EXPECT_EQ(picture(describe->find(TreasureDescribeLayout::kNamePicture)), g_TreasureHeadNamePic[0]);
    // The animation's position is checked only if one was loaded.
    if (describe->armature()) {
        EXPECT_FLOAT_EQ(describe->armature()->getPositionX(), 384);
        EXPECT_FLOAT_EQ(describe->armature()->getPositionY(), 858);
    }
    press(describe->find(TreasureDescribeLayout::kChallengeBtn));
    // The payload is the table id 11, not the box number 1. The last tip is printed on failure
    // because a refused attack explains itself there.
    EXPECT_EQ(requests(6, 24), (std::vector<Bytes>{{11}})) << lastTip();
}

// Slot buttons are the widgets 8 to 11. Their enabled flag follows the table row's slot count,
// while their touch flag follows the box's state.
TEST_F(TreasureTest, SlotsFollowTheRowAndTakeTouchesOnlyOnAnOccupiedBox) {
    const struct {
        uint8_t number;
        uint8_t state;
        int slots;
        int firstPanel;  // 1 or 3
    } cases[] = {{1, TBS_OCCUPIED, 2, 1}, {3, TBS_OCCUPIED, 4, 1}, {2, TBS_EXPLORING, 3, 3}, {2, TBS_FINISHED, 3, 3}};
    for (const auto& c : cases) {
        // The middle id is 0 so that an empty slot stands between two filled ones. Box 2 comes up
        // twice, and its finished record replaces the exploring one.
        box(c.number, c.state, c.state == TBS_EXPLORING ? 600 : 0, 1, {20001, 0, 20003});
        data()->setSelectBox(c.number - 1);
        auto* explore = screen<CMysteriousTreasureExploreLayer>(Game::UILT_MysteriousTreasureExplore);
        ASSERT_NE(explore, nullptr);
        for (int slot = 0; slot < 4; ++slot) {
            eng::ui::Widget* button = explore->find(std::to_string(8 + slot));
            EXPECT_EQ(button->isEnabled(), slot < c.slots) << int(c.number) << " slot " << slot;
            // The two flags are independent: on the occupied box 1, slots 2 and 3 are disabled
            // although their touch flag is on.
            EXPECT_EQ(button->isTouchEnabled(), c.state == TBS_OCCUPIED) << int(c.number) << " slot " << slot;
        }
        // An occupied box starts on the first panel, while one that is exploring or finished goes
        // straight to the third.
        EXPECT_EQ(g_pExploreBottomLayer1 != nullptr, c.firstPanel == 1);
        EXPECT_EQ(g_pExploreBottomLayer3 != nullptr, c.firstPanel == 3);
        EXPECT_EQ(explore->find(TreasureExploreLayout::kExploringLabel)->isVisible(), c.state == TBS_EXPLORING);
        EXPECT_EQ(explore->find(TreasureExploreLayout::kFinishedLabel)->isVisible(), c.state == TBS_FINISHED);
        EXPECT_EQ(text(explore->find(TreasureExploreLayout::kKindLabel)), Game::GameString(190));
        EXPECT_EQ(text(explore->find(TreasureExploreLayout::kKindNoteLabel)), Game::GameString(208));
        // Leaving through the exit removes every panel.
        press(explore->find(TreasureExploreLayout::kExitBtn));
        EXPECT_EQ(g_pExploreBottomLayer1, nullptr);
        EXPECT_EQ(g_pExploreBottomLayer3, nullptr);
        EXPECT_EQ(shownInterface(), unsigned(Game::UILT_MysteriousTreasure));
    }
}

class TreasureBegin : public TreasureTest {
protected:
    // Box 12 occupied, one picked hero in slot 1, the preparation panel shown.
    CExploreBottomLayer2* prepare() {
        box(2, TBS_OCCUPIED, 0, 2);
        data()->setSelectBox(1);
        // The eight bytes of the id all differ, so a wrong byte order or a cut id shows in the
        // request.
        hero_ = Data::g_player.AddNewHero(20002, 0x1122334455667788ull);
        auto* explore = screen<CMysteriousTreasureExploreLayer>(Game::UILT_MysteriousTreasureExplore);
        if (!explore || !hero_) return nullptr;
        // Choosing the slot must come first: the popup call below passes a hero and no slot, so
        // the slot is the one remembered here.
        explore->BtnSlot(1);
        Data::CHero* picked = hero_;
        OpenPopup(kTreasureIconDoor, picked);
        // Null if the preparation panel did not open, so callers assert on it before use.
        return g_pExploreBottomLayer2;
    }
    Data::CHero* hero_ = nullptr;
};

TEST_F(TreasureBegin, APickedHeroShowsThePreparationWithItsStrip) {
    CExploreBottomLayer2* panel = prepare();
    ASSERT_NE(panel, nullptr);
    // The preparation replaces the first panel, so the two are not up together.
    EXPECT_EQ(g_pExploreBottomLayer1, nullptr);
    EXPECT_EQ(data()->getReadHero()[1], hero_);
    auto* strip = dynamic_cast<eng::ui::ScrollView*>(panel->find(ExploreBottom2Layout::kStrip));
    ASSERT_NE(strip, nullptr);
    // The hero, two exploration rewards and two extra rewards.
    EXPECT_EQ(strip->getInnerContainer()->getChildrenCount(), 10u);
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, 4 * 140 + 130);
    // No duration is chosen at first, which is what Begin refuses in the next test.
    EXPECT_EQ(panel->durationIndex(), -1);
}

// Walks through Begin's refusals in turn, then one success on the same panel. After each refusal
// the request list must still be empty.
TEST_F(TreasureBegin, BeginChecksTheDurationAndStaminaThenStartsAtOnce) {
    CExploreBottomLayer2* panel = prepare();
    ASSERT_NE(panel, nullptr);
    panel->BtnBegin();
    EXPECT_EQ(lastTip(), Game::GameString(188));
    EXPECT_TRUE(requests(14, 5).empty());

    // The 8-hour choice costs 26, so 25 is the largest amount that falls short.
    role().dwTili = 25;
    panel->SelectDuration(1);
    panel->BtnBegin();
    EXPECT_NE(TiLiTipsLayer(), nullptr) << "short of stamina with purchases left: the stamina prompt";
    EXPECT_TRUE(requests(14, 5).empty());
    // Cleared so that nothing opened by this step carries over into the next.
    Game::CleanOtherGlobalInfo();

    // Enough for the 8 hours but not for the longer choice at index 2, so this step is refused
    // over stamina again.
    role().dwTili = 26;
    role().byTiliBuyUsed = 255;  // no purchase left: the prompt cannot open
    panel->SelectDuration(2);
    panel->BtnBegin();
    EXPECT_EQ(lastTip(), Game::GameString(221));
    EXPECT_TRUE(requests(14, 5).empty());

    panel->SelectDuration(1);
    // Index 1 is already chosen, so the press also shows that choosing it again keeps it instead
    // of clearing it.
    press(panel->find("10"));  // the 8-hour button
    EXPECT_EQ(panel->durationIndex(), 1);
    panel->BtnBegin();
    // Starts with box id 12. The hero's id lies low byte first in the second slot's place, with
    // zeros for the slots that hold no hero.
    const Bytes expected = {12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(requests(14, 5), (std::vector<Bytes>{expected}));
    EXPECT_EQ(role().dwTili, 0u) << "26 stamina for 8 hours leaves none";
    // No reply from the server is fed in, so the state, the time and the hero below are the
    // client's own doing. 28800 seconds is 8 hours.
    EXPECT_EQ(data()->getBox(1)->cState, TBS_EXPLORING);
    EXPECT_EQ(data()->getBox(1)->dwLeftTime, 28800u);
    EXPECT_EQ(data()->getBox(1)->awHeroId[1], 20002);
    EXPECT_EQ(shownInterface(), unsigned(Game::UILT_MysteriousTreasure));
}

TEST_F(TreasureBegin, NothingBeginsWithoutTheConnectionOrOnAnExploringBox) {
    CExploreBottomLayer2* panel = prepare();
    ASSERT_NE(panel, nullptr);
    panel->SelectDuration(0);
    connected_ = false;
    panel->BtnBegin();
    // Without a connection the stamina and the state must stay untouched as well, or the player
    // would pay for a start the server did not hear of.
    EXPECT_TRUE(requests(14, 5).empty());
    EXPECT_EQ(role().dwTili, 100u);
    EXPECT_EQ(data()->getBox(1)->cState, TBS_OCCUPIED);

    connected_ = true;
    panel->BtnBegin();
    box(2, TBS_EXPLORING, 14400, 2);  // what the first Begin did, should the panel be pressed again
    panel->BtnBegin();
    // Two presses, one request. The stamina shows the same: the choice at index 0 costs 12, so 100
    // becomes 88 and is not charged again.
    EXPECT_EQ(requests(14, 5).size(), 1u);
    EXPECT_EQ(role().dwTili, 88u);
}

class TreasureLog : public TreasureTest {
protected:
    // Opens the exploration of box 3 and returns its third panel, null if it did not come up.
    // Lines that should be there from the start have to be logged before this call.
    CExploreBottomLayer3* exploring(uint32_t seconds) {
        box(3, TBS_EXPLORING, seconds, 3);
        data()->setSelectBox(2);
        screen<CMysteriousTreasureExploreLayer>(Game::UILT_MysteriousTreasureExplore);
        // One short frame lets the panel take in the log. At 0.01 seconds it leaves a countdown of
        // 600 seconds still reading 00:10:00.
        frame(0.01f);
        return g_pExploreBottomLayer3;
    }
    static float logHeight(CExploreBottomLayer3* panel) {
        auto* strip = dynamic_cast<eng::ui::ScrollView*>(panel->find(ExploreBottom3Layout::kLogStrip));
        // No expected height is negative, so a missing strip fails the comparison.
        return strip ? strip->getInnerContainerSize().height : -1;
    }
};

TEST_F(TreasureLog, FindsOfTheSameItemAreSummedAndTheLogGrowsOnlyWithItsLines) {
    // The same item comes in two separate lines, and the kind 4 line brings no find, so three
    // lines make two icons.
    log(3, 1, {item(60101, 5)});
    log(3, 2, {item(60101, 5), item(60003, 1)});
    log(3, 4, {});
    CExploreBottomLayer3* panel = exploring(600);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->finds().size(), 2u);
    EXPECT_EQ(static_cast<int>(panel->finds()[0].wID), 60101);
    EXPECT_EQ(static_cast<int>(panel->finds()[0].iNum), 10) << "two lines that found 5 of one item show one icon of 10";
    EXPECT_EQ(static_cast<int>(panel->finds()[1].wID), 60003);
    EXPECT_FLOAT_EQ(logHeight(panel), 190) << "three lines keep the least height";
    EXPECT_EQ(text(panel->find(ExploreBottom3Layout::kCountdownLabel)), "00:10:00");
    eng::ui::RichText* first = panel->richText();
    ASSERT_NE(first, nullptr);
    // A rebuild makes a new text object without this tag, so the tag tells a kept text from a
    // rebuilt one.
    first->setTag(4711);  // a mark a rebuild would lose

    frame(0.01f);
    EXPECT_EQ(panel->richText()->getTag(), 4711) << "no rebuild while the log stays as it was";

    for (int i = 0; i < 4; ++i) log(3, 6, {});
    frame(0.01f);
    EXPECT_NE(panel->richText()->getTag(), 4711);
    // Three lines from before and four new ones. 245 is 35 a line; at that rate three lines would
    // need 105, which is below the least height of 190.
    EXPECT_EQ(panel->shownLogLines(), 7);
    EXPECT_FLOAT_EQ(logHeight(panel), 245);
}

TEST_F(TreasureLog, TheServersInfoAndLogPushesReachTheOpenPanel) {
    // The box has 5 seconds left, sent low byte first, so it is still exploring when the panel
    // opens.
    Bytes info = {1, 3, 3, 5, 0, 0, 0, 3, 0x46, 0x76, 0x3c, 0x76, 0, 0, 0, 0};
    dmtest::ReceivedPacket infoPacket(14, 4, info);
    GameNet::Recv_NET_GS_ACTIVITY_TREASURY_INFO(infoPacket.get());
    // One find in wire form: kind 2, the id 0xeac6, which is 60102, and a count of 10.
    Bytes push = {3, 1, 0, 0, 0, 0, 1, 2, 0xc6, 0xea, 10, 0, 0, 0};
    // A log line has a fixed size of 33 bytes: 4 of time, 1 of kind and 28 of finds. The unused
    // find places are zeros and must not turn into icons, hence the single find below.
    push.resize(2 + 33, 0);
    dmtest::ReceivedPacket logPacket(14, 7, push);
    GameNet::Recv_NET_GS_ACTIVITY_TREASURY_EVENTLOG(logPacket.get());
    // Both packets are handled before the screen opens, so the panel has to get them from the
    // stored data.
    data()->setSelectBox(2);
    screen<CMysteriousTreasureExploreLayer>(Game::UILT_MysteriousTreasureExplore);
    frame(0.01f);
    ASSERT_NE(g_pExploreBottomLayer3, nullptr);
    ASSERT_EQ(g_pExploreBottomLayer3->finds().size(), 1u);
    EXPECT_EQ(static_cast<int>(g_pExploreBottomLayer3->finds()[0].wID), 60102);
    EXPECT_EQ(static_cast<int>(g_pExploreBottomLayer3->finds()[0].iNum), 10);
}

TEST_F(TreasureLog, NamesStayInsideTheirBytesAndUnknownKindsAddNothing) {
    // One byte longer than the field, so this array ends in a zero while the copy placed in the
    // line does not.
    char name[29] = {};
    std::memset(name, 'A', 28);  // no terminator inside the field
    log(3, 5, {}, name);
    // The literal is split because a hex escape runs on through the hex digits after it, and the
    // letter a is one. The byte 0xff cannot occur in UTF-8.
    log(3, 7, {}, "Kor\xff" "ak");
    // Carries a real find, so the empty list below shows that the kind decides and not the bytes.
    log(3, 9, {item(60101, 5)});
    GameNet::_STreasuryEventLog full{};
    std::memcpy(full.abFinds, name, sizeof full.abFinds);
    EXPECT_EQ(TreasureLogName(full), std::string(28, 'A'));
    CExploreBottomLayer3* panel = exploring(600);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->finds().empty()) << "kind 9 finds nothing";
    std::string all;
    // Joins the text of the whole log, since a line may be made of several elements.
    for (eng::ui::RichElement* e : panel->richText()->getElements())
        if (auto* t = dynamic_cast<eng::ui::RichElementText*>(e)) all += t->getText();
    EXPECT_NE(all.find(std::string(28, 'A')), std::string::npos);
    // A 29th letter would mean the name was read past the end of its field.
    EXPECT_EQ(all.find(std::string(29, 'A')), std::string::npos);
    EXPECT_NE(all.find("Kor" + std::string(Game::GameString(203))), std::string::npos) << "the valid prefix of a bad name";
}

TEST_F(TreasureLog, SummedCountsClampAtTheLargestCount) {
    // Both finds are in one line. Their true sum is 4294966784, which would wrap to -512 in 32
    // bits.
    log(3, 1, {item(60101, 0x7fffff00), item(60101, 0x7fffff00)});
    CExploreBottomLayer3* panel = exploring(600);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->finds().size(), 1u);
    EXPECT_EQ(static_cast<int>(panel->finds()[0].iNum), INT32_MAX);
}

TEST_F(TreasureLog, TheFinishedBoxCollectsAndTheRewardBoxLaysOutItsDrops) {
    CExploreBottomLayer3* panel = exploring(1);
    ASSERT_NE(panel, nullptr);
    eng::ui::Widget* collect = panel->find(ExploreBottom3Layout::kCollectBtn);
    // Before the end the button is there but takes no touch, so the later change must come from
    // the countdown.
    EXPECT_FALSE(collect->isTouchEnabled());
    // 1.25 seconds in all, past the single second left, and the open panel has to change in place.
    for (int i = 0; i < 5; ++i) frame(0.25f);
    EXPECT_TRUE(collect->isTouchEnabled());
    EXPECT_EQ(text(panel->find(ExploreBottom3Layout::kStatusLabel)), Game::GameString(211));
    press(collect);
    // Box 3 goes out as its table id 13.
    EXPECT_EQ(requests(14, 6), (std::vector<Bytes>{{13}}));

    // Puts the drops in by hand, as no reply to the collect request is fed in.
    for (int i = 0; i < 12; ++i) CBoxDropData::SharedBoxDropData()->SetBoxDropData(2, static_cast<uint16_t>(60001 + i), 1);
    CExploreRewardLayer* reward = OpenExploreRewardLayer();
    ASSERT_NE(reward, nullptr);
    auto* strip = dynamic_cast<eng::ui::ScrollView*>(reward->find(ExploreRewardLayout::kStrip));
    ASSERT_NE(strip, nullptr);
    // Twelve drops at five to a row need three rows of 195, which makes 585.
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().height, 585);
    const auto& icons = strip->getInnerContainer()->getChildren();
    // Guards the access to index 10 below. The container may hold more children than the icons.
    ASSERT_GE(icons.size(), 12u);
    EXPECT_FLOAT_EQ(icons[10]->getPositionX(), 75);
    EXPECT_FLOAT_EQ(icons[10]->getPositionY(), 195);
    EXPECT_FALSE(panel->getTouchGroup()->isTouchEnabled()) << "the panel under the box takes no touches";
    press(reward->find(ExploreRewardLayout::kOkBtn));
    // Confirming must empty the shared drops, or the next reward box would show them again.
    EXPECT_EQ(CBoxDropData::SharedBoxDropData()->GetBoxDropCount(), 0);
    EXPECT_EQ(shownInterface(), unsigned(Game::UILT_MysteriousTreasure));
}

TEST_F(TreasureTest, ABoxIdThatDoesNotFitTheByteIsNeverSent) {
    // Six columns written by hand and 33 zeros make the 39 declared here.
    tablec::DatWriter w(39);
    // Ids 300 to 304 are above 255. Cut to a byte, 300 would become 44 and name a different box,
    // so the request has to be dropped.
    for (int i = 0; i < 5; ++i) w.i32(300 + i).str("box").str("desc").i32(1).i32(2).i32(10105).repeatI32(0, 33).endRow();
    static std::vector<uint8_t> bytes;  // the table keeps pointers into its buffer
    bytes = w.bytes();
    ASSERT_TRUE(tables_->m_MyseriousTreasureBaseData.LoadContentFromMemory(bytes.data(), bytes.size(), "treasure"));
    box(1, TBS_OPEN);
    data()->setSelectBox(0);
    auto* describe = screen<CMysteriousTreasureDescribeLayer>(Game::UILT_MysteriousTreasureDescribe);
    ASSERT_NE(describe, nullptr);
    describe->BtnChallenge();
    EXPECT_EQ(TreasureWireBoxId("test"), -1);
    EXPECT_TRUE(requests(6, 24).empty());
    // Puts the sample table back, and the same selected box resolves to 11 again.
    ASSERT_TRUE(tables_->m_MyseriousTreasureBaseData.LoadContent("data/Baoku.dat"));
    EXPECT_EQ(TreasureWireBoxId("test"), 11);
}

// Opens the screens, an exploration panel and the reward box, closes them in two different ways,
// and checks the globals, the scheduler and the create and destroy messages.
TEST_F(TreasureLog, TheScreensAndPanelsLeaveNothingBehindByEitherRelease) {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    const struct {
        const char* way;
        void (*close)();
    } ways[] = {
        {"the interfaces released",
         [] {
             for (unsigned id : {Game::UILT_MysteriousTreasure, Game::UILT_MysteriousTreasureDescribe,
                                 Game::UILT_MysteriousTreasureExplore})
                 Game::CRootScene::ReleaseInterface(id);
         }},
        {"the per-login release", [] { Engine::execReleaseData(); }},
    };
    for (const auto& w : ways) {
        // Lets the previous way's leftovers finish before the scheduler is counted, so they do not
        // raise the baseline.
        frame(0.01f);
        const size_t updates = scheduler->updateCount();
        box(1, TBS_OPEN);
        data()->setSelectBox(0);
        ASSERT_NE(screen<CMysteriousTreasureLayer>(Game::UILT_MysteriousTreasure), nullptr);
        ASSERT_NE(screen<CMysteriousTreasureDescribeLayer>(Game::UILT_MysteriousTreasureDescribe), nullptr);
        ASSERT_NE(exploring(600), nullptr) << w.way;
        // Gives the reward box something to show before it opens.
        CBoxDropData::SharedBoxDropData()->SetBoxDropData(2, 60101, 1);
        ASSERT_NE(OpenExploreRewardLayer(), nullptr);
        w.close();
        // Takes off layers attached to the root scene that neither way of closing has to remove.
        Game::CRootScene::sharedRootScene()->ReleaseAllAttachedLayerNodes();
        frame(0.01f);
        EXPECT_EQ(g_pTreasureExploreLayer, nullptr) << w.way;
        EXPECT_EQ(g_pExploreBottomLayer1, nullptr) << w.way;
        EXPECT_EQ(g_pExploreBottomLayer2, nullptr) << w.way;
        EXPECT_EQ(g_pExploreBottomLayer3, nullptr) << w.way;
        // The console keeps the messages of both rounds, so the counts match only if each reward
        // box made so far was destroyed.
        EXPECT_EQ(consoleCount("{CExploreRewardLayer}: create now!"), consoleCount("{CExploreRewardLayer}: destroy now!"))
            << w.way;
        // At most the earlier number, not exactly it, because the closing may also stop updates
        // that ran before the screens opened.
        EXPECT_LE(scheduler->updateCount(), updates) << w.way;
    }
}

}  // namespace
}  // namespace treasuretest
