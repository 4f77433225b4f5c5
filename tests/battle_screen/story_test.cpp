/*
 * Plays story dialogues from a small plot table and checks which are shown, which are reported to
 * the server and what follows when they close. A test sets the progress in the global mission
 * record, opens a dialogue by kind and sub-number, and closes it with touches. Reports are read
 * back from the requests that the base fixture collects. A reported id joins the three keys,
 * mission * 100 + kind * 10 + sub, so mission 10101 with kind 2 and sub 2 gives 1010122. The
 * position of a row in the table is its order, so the order in which SetUp adds the rows matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Battle/PlotRevalLayer.h"
#include "UI/Home/GrayBackground.h"
#include "battle_fixture.h"
#include "dat_writer.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace battletest {
namespace {

// One dialogue of the table. It may hold at most three lines, because LoadPlots writes just three
// blocks but takes the line count from the list's size.
struct PlotRow {
    int mission, kind, sub;
    std::vector<std::pair<int, const char*>> lines;  // speaker slot, text
};

class StoryTest : public BattleTest {
public:
    // The director and the file search are reset before the root scene is made, so nothing from an
    // earlier test is shown or found. The scene must be running and the opener installed before a
    // dialogue can appear. The progress record is saved first and then set to mission 10101 with
    // nothing reported.
    void SetUp() override {
        BattleTest::SetUp();
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->addSearchPath(DM_ASSETS);
        scene = Game::CRootScene::sharedRootScene();
        scene->initializeAll();
        eng::Director::getInstance()->runWithScene(scene);
        Battle::InstallPlotLayerOpener();
        saved = Data::g_PassMissionInfo;
        Data::g_PassMissionInfo.dwMissionId = 10101;
        Data::g_PassMissionInfo.dwPlotId = 0;
        auto& role = Data::g_player.GetMutablePlayerData();
        std::strcpy(role.szRoleName, "Ann");
        role.byGender = 1;
        // Rows 0..6 fill the orders; A (order 7), C (8), B (9) are choose-mission dialogues.
        std::vector<PlotRow> rows;
        for (int i = 0; i < 7; ++i) rows.push_back({20000 + i, 5, 1, {{0, "filler"}}});
        // The table order differs from the sub-numbers on purpose: sub 3 stands at 8, before sub 2
        // at 9. This lets a test tell whether the order or the sub-number decides.
        rows.push_back({10101, 2, 1, {{0, "A"}}});
        rows.push_back({10101, 2, 3, {{0, "C"}}});
        rows.push_back({10101, 2, 2, {{0, "B"}}});
        // Three lines by three speaker slots, in the order 1, 0, 2, so each touch must change the
        // visible panel.
        rows.push_back({10201, 1, 1, {{1, "x meets x"}, {0, "two"}, {2, "three"}}});
        rows.push_back({10101, 4, 1, {{0, "go"}}});
        rows.push_back({10101, 3, 1, {{0, "after"}}});
        rows.push_back({10000, 4, 1, {{0, "first"}}});
        rows.push_back({10000, 7, 1, {{0, "second"}}});
        rows.push_back({10000, 6, 1, {{0, "last"}}});
        LoadPlots(rows);
    }
    void TearDown() override {
        if (Battle::g_pPlotLayer) {
            // The pointer is copied because the global may be cleared while the box is taken down.
            // Removing it from its parent gives up the scene's reference, and the release gives up
            // the one that keeps a closed box for later.
            Battle::CPlotRevalLayer* box = Battle::g_pPlotLayer;
            box->removeFromParentAndCleanup(true);
            box->release();
        }
        Battle::g_pPlotLayerOpener = nullptr;
        Data::g_PassMissionInfo = saved;
        // The director lets go of the running scene before that scene is destroyed.
        eng::Director::getInstance()->reset();
        Game::CRootScene::destroyForTests();
        EventSystem::clearEventMsgList();  // the sounds the screen queued
        BattleTest::TearDown();
    }
    // Builds the table in memory: four columns for the keys and the line count, then six for each
    // of three lines, 22 in all. Blocks without a line are still written, with slot 0 and an empty
    // text, because each row must fill every column.
    void LoadPlots(const std::vector<PlotRow>& rows) {
        tablec::DatWriter w(4 + 6 * 3);
        for (const PlotRow& r : rows) {
            w.i32(r.mission).i32(r.kind).i32(r.sub).i32(static_cast<int>(r.lines.size()));
            for (size_t s = 0; s < 3; ++s) {
                const bool used = s < r.lines.size();
                w.i32(used ? r.lines[s].first : 0).i32(7).i32(0).i32(0).str("Sage").str(used ? r.lines[s].second : "");
            }
            w.endRow();
        }
        const std::vector<uint8_t> bytes = w.bytes();
        ASSERT_TRUE(GGameDataMgr->m_PlotBaseData.LoadContentFromMemory(bytes.data(), bytes.size(), "plots"));
    }
    // Returns 1 when a dialogue is shown and 0 when none is due.
    int Open(int kind, int sub) { return Game::OpenPlotLayer(kind, sub); }
    // Picks the plot reports out of all requests and joins their four bytes, lowest first. The top
    // byte is cast before the shift, so that a value of 128 or more does not run into the sign of
    // an int.
    std::vector<uint32_t> Reported() const {
        std::vector<uint32_t> ids;
        for (const Request& r : requests) {
            if (r.type == 2 && r.id == 21 && r.payload.size() == 4)
                ids.push_back(r.payload[0] | r.payload[1] << 8 | r.payload[2] << 16 | uint32_t(r.payload[3]) << 24);
        }
        return ids;
    }
    void Touch() {
        Battle::g_pPlotLayer->onTouchBegan(nullptr);
        Battle::g_pPlotLayer->onTouchEnded(nullptr);
    }
    // A closed box stays in memory, so the pointer alone does not mean that a dialogue is on
    // screen. Only its parent tells.
    bool Shown() const { return Battle::g_pPlotLayer && Battle::g_pPlotLayer->getParent() == scene->getFirstNode(); }
    eng::ui::Widget* Panel(int slot) const {
        return dynamic_cast<eng::ui::Widget*>(Battle::g_pPlotLayer->getLayoutRoot()->getChildByTag(slot + 1));
    }

    Game::CRootScene* scene = nullptr;
    Data::SPassMissionInfo saved;
};

// Progress moves with the reports and not with what is shown. After order 7 the next is 8, so a
// dialogue at 9 is shown but leaves the progress alone, and the one at 8 can still follow and move
// it.
TEST_F(StoryTest, ReportOrderAndTheOutOfOrderDialogue) {
    g_iMissionID = 10101;
    // Nothing reported yet: the first due dialogue is reported whatever its order.
    EXPECT_EQ(Open(2, 2), 1);
    EXPECT_EQ(Reported(), std::vector<uint32_t>{1010122});
    // After A (7): B (9) shows unreported and is never due again; C (8) shows and is reported.
    requests.clear();
    Data::g_PassMissionInfo.dwPlotId = 1010121;
    EXPECT_EQ(Open(2, 2), 1);
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(Open(2, 2), 0);
    EXPECT_EQ(Open(2, 3), 1);
    EXPECT_EQ(Reported(), std::vector<uint32_t>{1010123});
    EXPECT_EQ(Data::g_PassMissionInfo.dwPlotId, 1010123u);
}

// The mask counts only while it is in the scene. The test's reference keeps it alive after its
// removal, so the second opening shows that the check looks at the screen and not at whether a
// mask exists.
TEST_F(StoryTest, NoDialogueWhileTheGuideMaskIsOnScreen) {
    g_iMissionID = 10101;
    CGrayBackground* mask = CGrayBackground::create();
    mask->retain();
    scene->addChild(mask);
    EXPECT_EQ(Open(2, 2), 0);
    EXPECT_TRUE(requests.empty());
    mask->removeFromParentAndCleanup(true);
    EXPECT_EQ(Open(2, 2), 1) << "a mask that is not shown lets the story through";
    mask->release();
}

TEST_F(StoryTest, ReportBytesAndKindChecks) {
    Data::g_PassMissionInfo.dwMissionId = 10201;
    EXPECT_EQ(Open(1, 1), 1);
    ASSERT_EQ(requests.size(), 1u);
    // 10201 * 100 + 1 * 10 + 1 = 1020111, which is 0x0F90CF, sent with the lowest byte first.
    EXPECT_EQ(requests[0].payload, (std::vector<uint8_t>{0xcf, 0x90, 0x0f, 0x00}));
    // A kind outside 1..7 logs the assertion line and goes on (here finding no row).
    EXPECT_EQ(Open(9, 1), 0);
    EXPECT_NE(console().find("OpenPlotLayer:557"), std::string::npos) << console();
    // A battle result after replaying an old mission looks at the row before the progress
    // mission, which is not the replayed one: nothing.
    Data::g_PassMissionInfo.dwMissionId = 10103;
    g_iMissionID = 10101;
    EXPECT_EQ(Open(3, 1), 0);
    Data::g_PassMissionInfo.dwMissionId = 10102;
    EXPECT_EQ(Open(3, 1), 1) << "the row before 10102 is the replayed 10101";
    // The first row of the table has none before it: nothing.
    Data::g_PassMissionInfo.dwMissionId = 10101;
    g_iMissionID = 10102;
    EXPECT_EQ(Open(3, 1), 0);
}

// Walks through all three lines by touch. Slot n has its panel at tag n + 1, and inside a panel
// the text is at tag 2 and the name at tag 3.
TEST_F(StoryTest, LinesAdvanceByTouchAndTheRoleShowsInSlotOne) {
    Data::g_PassMissionInfo.dwMissionId = 10201;
    ASSERT_EQ(Open(1, 1), 1);
    ASSERT_TRUE(Shown());
    // Line 0: slot 1 speaks; only the first "x" becomes the role's name; portrait 7 + gender 1.
    EXPECT_TRUE(Panel(1)->isVisible());
    EXPECT_FALSE(Panel(0)->isVisible());
    auto* text = dynamic_cast<eng::ui::Label*>(Panel(1)->getChildByTag(2));
    auto* name = dynamic_cast<eng::ui::Label*>(Panel(1)->getChildByTag(3));
    ASSERT_TRUE(text && name);
    EXPECT_EQ(text->getStringValue(), "Ann meets x");
    EXPECT_EQ(name->getStringValue(), "Ann");
    Touch();
    EXPECT_EQ(Battle::g_pPlotLayer->lineIndex(), 1);
    EXPECT_TRUE(Panel(0)->isVisible());
    Touch();
    EXPECT_TRUE(Panel(2)->isVisible());
    EXPECT_TRUE(Shown());
    Touch();  // the third touch closes the three-line dialogue
    EXPECT_FALSE(Shown());
    EXPECT_NE(Battle::g_pPlotLayer, nullptr) << "the box is kept for the next dialogue";
}

// The battle waits while the dialogue is open, and closing it is what starts the fight.
TEST_F(StoryTest, BattleStartDialogueLetsTheBattleRunWhenItCloses) {
    g_iMissionID = 10101;
    SetDeck({{0, 30001}});
    StartStage(10101);  // the front asks for the battle-start dialogue and waits for it
    ASSERT_TRUE(Shown());
    EXPECT_EQ(front().GetState(), Front::WFS_Waiting);
    EXPECT_EQ(Reported(), std::vector<uint32_t>{1010141});
    Touch();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(front().GetState(), Front::WFS_Fighting);
}

// Runs mission 10000 from its first dialogue to the home screen. Each closed dialogue starts the
// next stage: kind 4, then kind 7, then the fight, and kind 6 after the battle has ended.
TEST_F(StoryTest, PrologueStagesFollowTheirDialoguesToTheHomeScreen) {
    struct Prologue : Data::IPlayerHooks {
        int PlayStartAnimationState() const override { return 0; }
    } hooks;
    Data::SetPlayerHooks(&hooks);
    // Factories from elsewhere are cleared so that the home screen opens through the one below,
    // which only notes the call. It refers to a local list, so the factories are cleared again at
    // the end.
    Game::ClearInterfaceFactories();
    Battle::RegisterBattleScreen();
    std::vector<std::string> opened;
    Game::RegisterInterfaceFactory(Game::UILT_HomePage, [&]() -> eng::Node* {
        opened.push_back("home");
        return eng::Layer::create();
    });
    Data::g_PassMissionInfo.dwMissionId = 10000;
    g_iMissionID = 10000;
    Game::CRootScene::OpenInterface(Game::UILT_Battle);
    Battle::CBattleLayer* layer = Battle::g_pBattleLayer;
    ASSERT_NE(layer, nullptr);
    // Stage 1: the enlarged background and the battle-start dialogue.
    ASSERT_TRUE(Shown());
    EXPECT_NE(layer->highWarBackImage(), nullptr);
    Touch();  // stage 2 and its dialogue
    ASSERT_TRUE(Shown());
    Touch();  // stage 3: its effect plays (none here), then the fight begins
    // The third stage moves on in the director's loop and not in the touch itself, so one frame is
    // needed before the state is read.
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(layer->highWarBackImage(), nullptr);
    EXPECT_NE(front().GetState(), Front::WFS_Init);
    EXPECT_EQ(Reported(), (std::vector<uint32_t>{1000041, 1000071}));
    requests.clear();
    layer->BattleEnd(1);
    EXPECT_TRUE(Shown()) << "the closing dialogue";
    // The progress is already at the next mission while the closing dialogue of mission 10000 is
    // still on screen. Its report below still carries the old mission's number.
    EXPECT_EQ(Data::g_PassMissionInfo.dwMissionId, 10101u);
    Touch();
    Data::SetPlayerHooks(nullptr);
    EXPECT_EQ(Reported(), std::vector<uint32_t>{1000061});
    EXPECT_EQ(g_GuideId, 1101);
    EXPECT_EQ(Battle::g_pPlotLayer, nullptr) << "the box goes with the prologue";
    EXPECT_EQ(Battle::GetBattleScreen(), nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"home"});
    Game::ClearInterfaceFactories();
}

}  // namespace
}  // namespace battletest
