// The soul and material source pop-ups on the sample tables: hero 30101's souls drop in the six
// elite stages 19101 to 19601, hero 30601's row is a text; item 60101 comes from material slot 1
// of the event dungeon and stages 10105 and 19101, item 60104 from eight sources.
#include <gtest/gtest.h>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/login/LoginValues.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Item.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/HeroDetail/HeroDetailLayouts.h"
#include "UI/HeroDetail/SourceSkipLayers.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Stage/EliteLevelLayer.h"
#include "detail_fixture.h"

namespace herodetailtest {
namespace {

// Stands for the screen that opens a source pop-up: records its touch switches.
class FakeScreen : public CGameBaseLayer {
public:
    // The object is autoreleased, so it has to be added to a parent to outlive the current pool;
    // SetUp adds it to the scene.
    static FakeScreen* create() { return eng::createAutoreleased<FakeScreen>(); }
    // Keeps each switch in order, so the last entry is the present state and the length tells how
    // often a pop-up switched it.
    void setLevelTouchEnabled(bool enabled) override { switches.push_back(enabled); }
    std::vector<bool> switches;
};

// Gives the source pop-ups a parent screen and a known start: level limit 5 set to 16 and no
// mission progress. Pass progress, the level limit and the pending jump are globals, so SetUp and
// TearDown both handle them to keep one test from leaking into the next.
class Sources : public DetailTest {
protected:
    void SetUp() override {
        DetailTest::SetUp();
        // The limit belongs to the whole process; the old value is put back in TearDown.
        savedLimit_ = g_iLevelLimit[5];
        g_iLevelLimit[5] = 16;
        Data::g_PassMissionInfo = Data::SPassMissionInfo();
        screen_ = FakeScreen::create();
        scene_->addChild(screen_);
    }
    void TearDown() override {
        g_iLevelLimit[5] = savedLimit_;
        Data::g_PassMissionInfo = Data::SPassMissionInfo();
        // A pending jump can hold a callback that captured a pop-up, so it is dropped before the
        // base fixture takes the scene down.
        RestSkipData();
        DetailTest::TearDown();
    }
    // The caller number is what the jump later stores as the interface to return to. The result is
    // null if the pop-up did not open.
    HeroSoulSkipLayer* openSouls(int heroId) {
        SSourceSkipOpen open;
        open.parent = screen_;
        open.id = heroId;
        open.caller = 11;
        EXPECT_TRUE(OpenPopup(kHeroSoulSkipPopup, open));
        return HeroSoulSkipInstance();
    }
    // Beside the item, the request carries the hero the material is wanted for. Caller 10 differs
    // from the 11 of the soul pop-up, which lets a test tell whose jump was started.
    MaterialSkipLayer* openMaterial(int itemId) {
        SSourceSkipOpen open;
        open.parent = screen_;
        open.id = itemId;
        open.caller = 10;
        open.heroId = 30101;
        EXPECT_TRUE(OpenPopup(kMaterialSkipPopup, open));
        return MaterialSkipInstance();
    }
    // Goes through the award path, so a second call for the same hero adds to the existing pile: 2
    // and then 3 give 5.
    static void giveSouls(int heroId, uint32_t count) {
        GameNet::SSAwardItem award;
        award.byKind = 7;
        award.wId = static_cast<uint16_t>(heroId);
        award.dwCount = count;
        // A fatal assertion in a helper leaves only the helper; the calling test runs on.
        ASSERT_NE(Data::CDebrisItem::CreateDebrisByAward(award), nullptr);
    }
    // Searches all console text kept so far, so the same tip from an earlier press would match as
    // well.
    bool tipShown(const std::string& text) const { return consoleHas("system tip{" + text + "}"); }

    FakeScreen* screen_ = nullptr;
    int32_t savedLimit_ = 0;
};

// Checks both ends of the button row: the stages fill it from index 0, and the buttons after them
// must be neither visible nor touchable, since a hidden button that still took touches could start
// a jump.
TEST_F(Sources, TheSoulRowsStagesGoOnTheFirstButtonsAndTheRestAreHiddenAndUntouchable) {
    giveSouls(30101, 7);
    HeroSoulSkipLayer* layer = openSouls(30101);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), screen_);
    eng::ui::Widget* root = layer->getLayoutRoot();
    // The held number is the pile given above, read when the pop-up opens.
    EXPECT_EQ(text(root, SoulSourceLayout::kHeld), "7");
    EXPECT_EQ(text(root, SoulSourceLayout::kName), "Bram");
    EXPECT_FALSE(LoginLayouts::FindWidget(root, SoulSourceLayout::kText)->isVisible());
    ASSERT_EQ(layer->GetStageCount(), HeroSoulSkipLayer::kMaxStages);
    const char* const names[] = {"Rat Creek (elite)", "Goblin Ford (elite)", "The Drowned Shrine (elite)",
                                 "Ashen Path (elite)", "Forge Gate (elite)", "The Drake's Rest (elite)"};
    for (int i = 0; i < HeroSoulSkipLayer::kMaxStages; ++i) {
        eng::ui::Widget* button = layer->GetSourceButton(i);
        // The stage ids step by 100 per chapter: i = 0 gives 19101 and i = 5 gives 19601. The
        // chapter found this way supplies the number in the button's child "2".
        const SChapterBaseData* chapter = tables_->m_ChapterBaseData.GetChapterBaseByEliteMissionID(19101 + 100 * i);
        ASSERT_NE(chapter, nullptr) << i;
        EXPECT_TRUE(button->isVisible() && button->isTouchEnabled()) << i;
        EXPECT_EQ(text(button, "2"), Game::FormatGameStringInt(134, chapter->aiValue[0])) << i;
        EXPECT_EQ(text(button, "1"), names[i]) << i;
    }
    for (int i = HeroSoulSkipLayer::kMaxStages; i < CSourceSkipLayer::kButtons; ++i) {
        EXPECT_FALSE(layer->GetSourceButton(i)->isVisible()) << i;
        EXPECT_FALSE(layer->GetSourceButton(i)->isTouchEnabled()) << i;
    }
    // Opens the same pop-up again through the direct function. Neither a second layer nor a second
    // touch switch may result.
    OpenHeroSoulSkipLayer(screen_, 30101, 11);
    EXPECT_EQ(DetailTest::count<HeroSoulSkipLayer>(screen_), 1) << "one pop-up";
    EXPECT_EQ(screen_->switches, std::vector<bool>{false}) << "the screen beneath takes no touch meanwhile";
}

// Two ways to have no stage: hero 30601 has a row that holds a text, hero 30401 has no row. Both
// open the pop-up with all buttons off, and only the first shows the label.
TEST_F(Sources, ATextRowOrNoRowShowsNoStage) {
    const struct {
        int hero;
        bool text;
    } cases[] = {{30601, true}, {30401, false}};
    for (const auto& c : cases) {
        HeroSoulSkipLayer* layer = openSouls(c.hero);
        ASSERT_NE(layer, nullptr) << c.hero;
        EXPECT_EQ(layer->GetStageCount(), 0) << c.hero;
        for (int i = 0; i < CSourceSkipLayer::kButtons; ++i) {
            EXPECT_FALSE(layer->GetSourceButton(i)->isVisible()) << c.hero << " " << i;
            EXPECT_FALSE(layer->GetSourceButton(i)->isTouchEnabled()) << c.hero << " " << i;
        }
        eng::ui::Widget* label = LoginLayouts::FindWidget(layer->getLayoutRoot(), SoulSourceLayout::kText);
        EXPECT_EQ(label->isVisible(), c.text) << c.hero;
        if (c.text) {
            EXPECT_EQ(text(layer->getLayoutRoot(), SoulSourceLayout::kText), "Found in the summon hall");
        }
        // No souls were given in this test, so the held count reads 0 instead of staying blank.
        EXPECT_EQ(text(layer->getLayoutRoot(), SoulSourceLayout::kHeld), "0") << c.hero;
        // Closes the pop-up so that the next case gets one filled for its own hero.
        press(LoginLayouts::FindWidget(layer->getLayoutRoot(), SoulSourceLayout::kCloseBtn));
        frame(0.05f);
        EXPECT_EQ(HeroSoulSkipInstance(), nullptr);
    }
}

// The comparison for elite stages is strict. With current mission 19201, stage 19201 is refused
// with a tip, while 19101 is lower and starts the jump.
TEST_F(Sources, OnlyAStageBelowTheCurrentEliteMissionStartsAJump) {
    Data::g_PassMissionInfo.dwEliteMissionId = 19201;
    giveSouls(30101, 2);
    HeroSoulSkipLayer* layer = openSouls(30101);
    ASSERT_NE(layer, nullptr);
    press(layer->GetSourceButton(1));  // 19201: not below the current one
    EXPECT_TRUE(tipShown(Game::GameString(70)));
    // A refused press must leave no jump behind, or a later return to the screen would run a
    // callback for a stage that was not entered.
    EXPECT_FALSE(g_sSkipInfoData.byActive);
    EXPECT_EQ(g_pEliteInnerLayer, nullptr);

    press(layer->GetSourceButton(0));  // 19101
    EXPECT_TRUE(g_sSkipInfoData.byActive);
    EXPECT_EQ(g_sSkipInfoData.iInterfaceId, 11) << "the battle returns to the hero list";
    // The jump also remembers the hero, so the returning screen knows whose sources were open.
    EXPECT_EQ(g_sSkipInfoData.iSecondId, 30101);
    EXPECT_NE(g_pEliteInnerLayer, nullptr) << "the elite box opened";
    // Back from the stage with more souls: the pending callback refreshes the pop-up.
    giveSouls(30101, 3);
    ASSERT_TRUE(g_sSkipInfoData.callback);
    // Checked before the callback runs, so that the door found afterwards can only come from the
    // callback.
    EXPECT_EQ(door(kBreakPageSoulsRefresh), nullptr) << "opening the pop-up refreshes no page";
    g_sSkipInfoData.callback();
    // The 2 souls held at opening plus the 3 given since.
    EXPECT_EQ(text(layer->getLayoutRoot(), SoulSourceLayout::kHeld), "5");
    EXPECT_NE(door(kBreakPageSoulsRefresh), nullptr) << "the breakthrough page reads its souls again";
}

// Walks item 60101 through its states in order: everything locked, the dungeon open, then the
// stage open. The pop-up is opened anew for the last step because entering the dungeon closes it.
TEST_F(Sources, MaterialSourcesByKindAndTheDungeonsLevelLock) {
    // Level 10 is below the limit of 16 set in SetUp, so the dungeon source starts locked.
    role().wLevel = 10;
    // One short of stage 10105, so its button is refused at first. Further down the mission is set
    // to 10105 itself and the press is accepted: a normal stage may equal the current mission,
    // unlike an elite one.
    Data::g_PassMissionInfo.dwMissionId = 10104;
    MaterialSkipLayer* layer = openMaterial(60101);
    ASSERT_NE(layer, nullptr);
    // The dungeon slot comes first and the two stages follow, which fixes the button indices used
    // below.
    ASSERT_EQ(layer->GetSourceCount(), 3);
    eng::ui::Widget* dungeon = layer->GetSourceButton(0);
    eng::ui::Widget* stage = layer->GetSourceButton(1);
    // Child "3" is shown on the dungeon's button and hidden on a stage's.
    EXPECT_TRUE(LoginLayouts::FindWidget(dungeon, "3")->isVisible());
    EXPECT_FALSE(LoginLayouts::FindWidget(stage, "3")->isVisible());
    EXPECT_EQ(text(dungeon, "2"), Game::GameString(68));
    EXPECT_EQ(text(dungeon, "1"), Game::GameString(69));
    // Integer division turns the stage id into its group number: 10105 / 10000 = 1.
    EXPECT_EQ(text(stage, "2"), Game::FormatGameStringInt(62, 1)) << "mission 10105 / 10000";
    EXPECT_EQ(text(stage, "1"), "Rat Creek 5");
    // Index 3 is the first button past the three sources.
    EXPECT_FALSE(layer->GetSourceButton(3)->isVisible());
    EXPECT_EQ(text(layer->getLayoutRoot(), MaterialSourceLayout::kCount), Game::FormatGameStringInt(148, 0));

    press(dungeon);
    EXPECT_TRUE(tipShown(Game::FormatGameStringInt(142, 16))) << "below Open_MateialForEvo";
    EXPECT_EQ(door(kEventMaterialFingerDoor), nullptr);
    press(stage);
    EXPECT_TRUE(tipShown(Game::GameString(70))) << "stage 10105 not reached";
    EXPECT_FALSE(g_sSkipInfoData.byActive);

    // At the unlock level the dungeon opens at the source's slot; no jump stays, both pop-ups go.
    role().wLevel = 16;
    // Sets a pending jump on purpose, so that the check after the press proves that entering the
    // dungeon clears it.
    SetSkipData(11, 30101, nullptr, [] {});
    press(dungeon);
    const SDoor* finger = door(kEventMaterialFingerDoor);
    ASSERT_NE(finger, nullptr);
    // The argument is the material slot named by the source. The cast throws if the door was given
    // anything but an int.
    EXPECT_EQ(std::any_cast<int>(finger->argument), 1);
    EXPECT_TRUE(consoleHas("Interface{29}")) << "the material dungeon screen was asked for";
    EXPECT_FALSE(g_sSkipInfoData.byActive);
    EXPECT_EQ(MaterialSkipInstance(), nullptr);

    Data::g_PassMissionInfo.dwMissionId = 10105;
    layer = openMaterial(60101);
    ASSERT_NE(layer, nullptr);
    press(layer->GetSourceButton(1));
    EXPECT_TRUE(g_sSkipInfoData.byActive);
    EXPECT_EQ(g_sSkipInfoData.iInterfaceId, 10);
    EXPECT_NE(g_pEliteInnerLayer, nullptr);
    ASSERT_TRUE(g_sSkipInfoData.callback);
    // As with the souls, opening must not refresh the page behind; the refresh belongs to the
    // return from the stage.
    EXPECT_EQ(door(kEvolutionPageMaterialsRefresh), nullptr) << "opening the pop-up refreshes no page";
    g_sSkipInfoData.callback();  // back from the stage: the count is read again
    EXPECT_NE(door(kEvolutionPageMaterialsRefresh), nullptr);
    // The player still holds none of the item, so the count is again 0 after being read anew.
    EXPECT_EQ(text(layer->getLayoutRoot(), MaterialSourceLayout::kCount), Game::FormatGameStringInt(148, 0));
}

// The held count comes from the player's bag and the sources from the item's row, so the two vary
// apart: 60101 has 3 sources and 4 held, 60104 has 8 and 0. The unknown id 99999 still opens a
// pop-up, with 0 of both.
TEST_F(Sources, AMaterialShowsItsHeldCountAndWithoutAnItemRowNothingElse) {
    Data::CItem* item = Data::CItem::CreateItem(60101, 7001);
    ASSERT_NE(item, nullptr);
    // The pile is set before the item goes into the player's bag, where the pop-up counts it.
    item->SetPileNum(4);
    ASSERT_TRUE(Data::g_player.PutItem(item));
    const struct {
        int item;
        int sources;
        int held;
    } cases[] = {{60101, 3, 4}, {60104, 8, 0}, {99999, 0, 0}};
    for (const auto& c : cases) {
        MaterialSkipLayer* layer = openMaterial(c.item);
        ASSERT_NE(layer, nullptr) << c.item;
        EXPECT_EQ(text(layer->getLayoutRoot(), MaterialSourceLayout::kCount), Game::FormatGameStringInt(148, c.held));
        EXPECT_EQ(layer->GetSourceCount(), c.sources) << c.item;
        // Buttons are filled from the front without gaps: with 3 sources, indices 0 to 2 are
        // visible and index 3 onward is not.
        for (int i = 0; i < CSourceSkipLayer::kButtons; ++i)
            EXPECT_EQ(layer->GetSourceButton(i)->isVisible(), i < c.sources) << c.item << " " << i;
        press(LoginLayouts::FindWidget(layer->getLayoutRoot(), MaterialSourceLayout::kCloseBtn));
        frame(0.05f);
        EXPECT_EQ(MaterialSkipInstance(), nullptr) << c.item;
    }
}

// The two pop-ups close as a pair whichever close button is pressed, so the test runs once from
// each side with both open.
TEST_F(Sources, ClosingEitherPopupClosesBothAndDropsThePendingJump) {
    for (bool fromSouls : {true, false}) {
        Data::g_PassMissionInfo.dwEliteMissionId = 19201;
        HeroSoulSkipLayer* souls = openSouls(30101);
        MaterialSkipLayer* material = openMaterial(60101);
        ASSERT_NE(souls, nullptr);
        ASSERT_NE(material, nullptr);
        // The callback holds a plain pointer to the soul pop-up. Closing has to drop the jump,
        // because running the callback later would use a destroyed layer.
        SetSkipData(11, 30101, souls, [souls] { souls->RefreshSoulNum(); });
        // Taken while both pop-ups are open; a lower number after closing shows that touch
        // handlers went with them.
        const size_t handlers = director()->getTouchDispatcher()->handlerCount();
        eng::ui::Widget* close = fromSouls ? LoginLayouts::FindWidget(souls->getLayoutRoot(), SoulSourceLayout::kCloseBtn)
                                           : LoginLayouts::FindWidget(material->getLayoutRoot(), MaterialSourceLayout::kCloseBtn);
        press(close);
        frame(0.05f);
        EXPECT_EQ(HeroSoulSkipInstance(), nullptr) << fromSouls;
        EXPECT_EQ(MaterialSkipInstance(), nullptr) << fromSouls;
        EXPECT_FALSE(g_sSkipInfoData.byActive) << fromSouls;
        EXPECT_FALSE(g_sSkipInfoData.callback) << fromSouls;
        // Counting by the shared base class finds either kind of pop-up left on the screen.
        EXPECT_EQ(DetailTest::count<CSourceSkipLayer>(screen_), 0) << fromSouls;
        EXPECT_LT(director()->getTouchDispatcher()->handlerCount(), handlers) << fromSouls;
        // back() on an empty list is undefined, so the test stops here if no switch was recorded.
        ASSERT_FALSE(screen_->switches.empty());
        EXPECT_EQ(screen_->switches.back(), true) << "the screen beneath takes touches again";
        // Empties the record so that the next round judges its own switches.
        screen_->switches.clear();
    }
}

// Dropping the pending jump is also a way to close: with both pop-ups open and no button pressed,
// the reset alone must remove them by the next frame.
TEST_F(Sources, TheGuideMasksResetClosesThePopupsToo) {
    ASSERT_NE(openSouls(30101), nullptr);
    ASSERT_NE(openMaterial(60101), nullptr);
    RestSkipData();  // what the guide mask's enter and the unlock notice's Go run
    frame(0.05f);
    EXPECT_EQ(HeroSoulSkipInstance(), nullptr);
    EXPECT_EQ(MaterialSkipInstance(), nullptr);
}

}  // namespace
}  // namespace herodetailtest
