// The home screen in the root scene: the talking role, the picture notice once per run and
// never over a guide step, the guide step that resumes on every entry, what leaving and the
// per-login reset leave behind, and the QQ-group pop-up's touches.
#include <gtest/gtest.h>

#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Home/HomePageLayer.h"
#include "UI/Home/JoinQQGroupsTipsLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/NoticeLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/armature/armature.h"
#include "engine/audio_engine.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "home_bars/home_fixture.h"
#include "java/java_side.h"
#include "UI/Login/LoginLayouts.h"

namespace homescreentest {
namespace {

using namespace Dunmarrow;
using homebarstest::HomeTest;

// Counts direct children only, and classes derived from T count too. Anything nested deeper is not
// seen.
template <class T>
int countChildren(eng::Node* node) {
    int n = 0;
    for (eng::Node* child : node->getChildren()) n += dynamic_cast<T*>(child) ? 1 : 0;
    return n;
}

class HomeScreen : public HomeTest {
protected:
    // The base runs first because it prepares the tables used below. The pop-up factories are
    // emptied before the home screen registers its own, so none from elsewhere remain.
    void SetUp() override {
        HomeTest::SetUp();
        g_bImageNoticeShown = false;
        ClearPopupFactories();
        RegisterHomeScreen();
        connected_ = true;
        // Draws run 0, 1, 2 and so on, which makes the talk lines repeatable and lets draw_ double
        // as a counter of how often a line was picked.
        tables_->m_RoleTalkData.SetRandomSource([this] { return draw_++; });
    }
    // tables_ is static, as its use in the static guideRows shows, so it outlives this fixture.
    // The random source captures this and has to be removed before the object goes.
    void TearDown() override {
        tables_->m_RoleTalkData.SetRandomSource(nullptr);
        ClearPopupFactories();
        g_bImageNoticeShown = false;
        HomeTest::TearDown();
    }
    // A failed assertion leaves only this helper, so a test that goes on would still meet a null
    // g_pHomeLayer.
    void openHome() {
        Game::CRootScene::OpenInterface(Game::UILT_HomePage);
        ASSERT_NE(g_pHomeLayer, nullptr);
    }
    // Another screen, so that the home screen leaves and enters again.
    void leaveAndReturn() {
        // A bare layer is enough for the other screen, since only the home screen's leaving and
        // entering matter. The cast gives the lambda the return type eng::Node*.
        Game::RegisterInterfaceFactory(Game::UILT_HeroList, [] { return static_cast<eng::Node*>(eng::Layer::create()); });
        Game::CRootScene::OpenInterface(Game::UILT_HeroList);
        Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    }
    int imageNotices() const { return countChildren<CImageNoticeLayer>(scene_->getSecondNode()); }
    // Taps the widget's centre in world space through the dispatcher, so the touch takes the
    // normal route and a layer above the widget may take it first.
    void tapAt(const eng::ui::Widget* w) {
        director()->getTouchDispatcher()->tap(w->convertToWorldSpace(eng::Vec2(w->getSize().width / 2, w->getSize().height / 2)));
    }
    // The search starts at the bubble's parent, so the home screen must be open before this is
    // called.
    eng::ui::Widget* tapArea() const {
        return LoginLayouts::FindWidget(static_cast<eng::ui::Widget*>(g_pHomeLayer->bubble()->getParent()), HomePage::kTapAreaName);
    }
    // Counts every voice effect since the last clearCalls(), so a test that compares exact numbers
    // has to clear the calls first.
    int voices() const {
        int n = 0;
        for (const auto& call : eng::AudioEngine::getInstance()->calls())
            n += call.op == "playEffect" && call.file.find("voice_") != std::string::npos ? 1 : 0;
        return n;
    }

    // Guide rows: id, step kind, layer, indicator, resume id, end mark, text, x, y, mask, group, arrow only.
    struct SRow {
        int id, kind, layer, indicator, resume, end;
        const char* text;
        int x, y, mask, group, arrowOnly;
    };
    // Values are written strictly in column order, six numbers, the text, then five numbers, which
    // makes the 12 columns given to the writer. A field added to SRow needs its place here and a
    // new count.
    static void guideRows(const std::vector<SRow>& rows) {
        tablec::DatWriter w(12);
        for (const SRow& r : rows) {
            w.ints({r.id, r.kind, r.layer, r.indicator, r.resume, r.end}).str(r.text);
            w.ints({r.x, r.y, r.mask, r.group, r.arrowOnly}).endRow();
        }
        static std::vector<uint8_t> bytes;  // the table keeps pointers into its buffer
        // The bytes must be in the static buffer before the load. Each call overwrites the buffer,
        // so rows of an earlier call are gone and the table is loaded again at once.
        bytes = w.bytes();
        ASSERT_TRUE(tables_->m_FreshmanGuideData.LoadContentFromMemory(bytes.data(), bytes.size(), "guide"));
    }

    int draw_ = 0;
};

TEST_F(HomeScreen, EntryShowsTheThreeBarsAndLeavingTakesThemOut) {
    openHome();
    // The bars are separate global objects that are attached to the home screen while it shows.
    // The parent pointer is therefore what tells whether they are in.
    EXPECT_EQ(g_pMainBottomLayer->getParent(), g_pHomeLayer);
    EXPECT_EQ(g_pMainTopLayer->getParent(), g_pHomeLayer);
    ASSERT_NE(g_pSideBar, nullptr);
    EXPECT_EQ(g_pSideBar->getParent(), g_pHomeLayer);
    EXPECT_NE(g_pHomeLayer->figure(), nullptr);
    leaveAndReturn();
    EXPECT_EQ(g_pSideBar->getParent(), g_pHomeLayer) << "back in on the next entry";
    Game::RegisterInterfaceFactory(Game::UILT_HeroList, [] { return static_cast<eng::Node*>(eng::Layer::create()); });
    Game::CRootScene::OpenInterface(Game::UILT_HeroList);
    // The bars are only detached on leaving, not destroyed: the globals still point to live
    // objects, and just their parent is null.
    EXPECT_EQ(g_pSideBar->getParent(), nullptr);
    EXPECT_EQ(g_pMainBottomLayer->getParent(), nullptr);
}

TEST_F(HomeScreen, ATapWhileTheBubbleShowsDoesNothingAndOneAfterTwoSecondsTalksAgain) {
    Data::g_player.GetMutablePlayerData().byGender = 1;
    Data::g_player.GetMutablePlayerData().wLevel = 12;
    g_iFreshmanGuideStatus = 0;
    g_bImageNoticeShown = true;  // nothing above the role
    openHome();
    // Cleared after the entry, so that sounds played while opening do not count as talk.
    eng::AudioEngine::getInstance()->clearCalls();
    ASSERT_FALSE(g_pHomeLayer->bubble()->isVisible());
    tapAt(tapArea());
    // The tap's result is checked only after the event queue has run. The other taps on the role
    // in this test follow the same pattern.
    EventSystem::loopEventMsgList(0);
    ASSERT_TRUE(g_pHomeLayer->bubble()->isVisible());
    const std::string first = g_pHomeLayer->bubbleLabel()->getStringValue();
    EXPECT_NE(first, "msg from here.....");
    EXPECT_EQ(voices(), 1) << "the line's sound";
    // The count is stored rather than compared with a fixed number, because one line may take more
    // than one draw.
    const int drawsAfterFirst = draw_;
    director()->mainLoop(1.0f);
    tapAt(tapArea());
    EventSystem::loopEventMsgList(0);
    EXPECT_EQ(draw_, drawsAfterFirst) << "no new line while the bubble shows";
    EXPECT_EQ(voices(), 1);
    // The bubble has shown for 1.0 s so far. Two steps of 0.6 s bring that to 2.2 s, just past the
    // 2 s limit.
    director()->mainLoop(0.6f);
    director()->mainLoop(0.6f);
    EXPECT_FALSE(g_pHomeLayer->bubble()->isVisible()) << "hidden once 2 s passed";
    tapAt(tapArea());
    EventSystem::loopEventMsgList(0);
    EXPECT_TRUE(g_pHomeLayer->bubble()->isVisible());
    EXPECT_GT(draw_, drawsAfterFirst);
    EXPECT_EQ(voices(), 2);
}

TEST_F(HomeScreen, AGenderOtherThanZeroOrOneShowsGenderZerosFigure) {
    // Set before the entry, when the figure is chosen. The value 7 has no figure of its own and
    // must end up with the one for gender 0, not with none.
    Data::g_player.GetMutablePlayerData().byGender = 7;
    openHome();
    EXPECT_NE(g_pHomeLayer->figure(), nullptr);
    EXPECT_EQ(g_pHomeLayer->figure()->getName(), "role_girl");
}

TEST_F(HomeScreen, ThePictureNoticeOpensOnTheFirstEntryOfTheRunOnly) {
    g_iFreshmanGuideStatus = 0;
    openHome();
    EXPECT_EQ(imageNotices(), 1);
    // Takes the first notice away. Left in place, it would still be counted after the return and
    // look like a second opening.
    scene_->getSecondNode()->removeAllChildrenWithCleanup(true);
    leaveAndReturn();
    EXPECT_EQ(imageNotices(), 0);
}

TEST_F(HomeScreen, ThePictureNoticeNeverOpensWhileAGuideStepShows) {
    // The row's layer is 16, the home screen's interface number, so the step belongs to the screen
    // opened below.
    guideRows({{1, 1, 16, 0, 1, 0, "Welcome", 384, 900, 0, 1, 0}});
    g_GuideId = 0;
    openHome();
    EXPECT_TRUE(IsNoviceGuideOpen());
    EXPECT_EQ(imageNotices(), 0);
    EXPECT_FALSE(g_bImageNoticeShown) << "still pending for a later entry";
}

TEST_F(HomeScreen, AStepThatResumesOnTheHomeScreenShowsOnEveryEntry) {
    // Step 4 resumes at itself; the mask shows it again each time home is entered.
    guideRows({{4, 1, 16, 0, 4, 0, "Open your lineup.", 120, 90, 1, 2, 0}});
    g_GuideId = 4;
    g_bInTheSameLayer = 1;
    openHome();
    EXPECT_TRUE(IsNoviceGuideOpen());
    // Takes the shown step away, and the assertion after it makes sure that it is gone. The step
    // seen at the end must then come from the second entry.
    g_RemoveGrayLayer();
    ASSERT_FALSE(IsNoviceGuideOpen());
    // Set again before the second entry, as it was before the first, so that both entries start
    // from the same state.
    g_bInTheSameLayer = 1;
    leaveAndReturn();
    EXPECT_TRUE(IsNoviceGuideOpen());
    // The row names itself as the step to resume at, so showing it twice must leave the guide at 4
    // and not move it on.
    EXPECT_EQ(g_GuideId, 4);
}

TEST_F(HomeScreen, TheResetReleasesTheHomeScreenAndItsBarsWithNothingLeft) {
    g_iFreshmanGuideStatus = 0;
    openHome();
    // The layers are released first, then the remaining globals are cleaned. Objects still held by
    // the autorelease pool go only at the drain, so the null pointers and destroy lines can be
    // checked only after it.
    Game::CRootScene::sharedRootScene()->ReleaseAllLayer();
    Game::CleanOtherGlobalInfo();
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(g_pHomeLayer, nullptr);
    EXPECT_EQ(g_pSideBar, nullptr);
    EXPECT_EQ(g_pMainBottomLayer2, nullptr);
    EXPECT_TRUE(consoleHas("{CHomePageLayer}: destroy now"));
    EXPECT_TRUE(consoleHas("{CMainBottomLayer2}: destroy now"));
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 0u);
}

TEST_F(HomeScreen, TheQQPopUpShowsBothGroupsJoinsByTheFirstKeyAndClosesOnATapOutside) {
    // The map is global and shared with other tests, so it is emptied before use and again at the
    // end.
    g_QQIdMap.clear();
    // Zero-filled, so the short strings copied below stay terminated and the second group's key
    // stays empty.
    SQQ_Join_Group one{}, two{};
    std::strncpy(one.szId, "111", sizeof one.szId);
    std::strncpy(one.szKey, "key-one", sizeof one.szKey);
    std::strncpy(two.szId, "222", sizeof two.szId);
    g_QQIdMap["QQ1"] = one;
    g_QQIdMap["QQ2"] = two;
    std::vector<std::string> joined;
    // Answers the Java call in place of a device: it records the key it is handed, or an empty
    // text when there is no argument, and reports success.
    javaside::JavaSide::instance().install("com/cobbleweir/quillon/tolve", "joinQQGroup", "(Ljava/lang/String;)Z",
                                           [&](const javaside::Args& args) {
                                               joined.push_back(args.empty() ? "" : args[0].text);
                                               return javaside::Value::boolean(true);
                                           });
    OpenPopup(SideBarDoors::kQQGroups);
    CJoinQQGroupsTipsLayer* popup = nullptr;
    for (eng::Node* child : scene_->getSecondNode()->getChildren())
        if (auto* p = dynamic_cast<CJoinQQGroupsTipsLayer*>(child)) popup = p;
    ASSERT_NE(popup, nullptr);
    auto* root = popup->getLayoutRoot();
    EXPECT_EQ(LoginLayouts::Find<eng::ui::Label>(root, QQGroupLayout::kFirstGroup)->getStringValue(), "111");
    EXPECT_EQ(LoginLayouts::Find<eng::ui::Label>(root, QQGroupLayout::kSecondGroup)->getStringValue(), "222");
    tapAt(LoginLayouts::FindWidget(root, QQGroupLayout::kJoinBtn));
    // The whole list is compared, so a second call, or one made with the other group's empty key,
    // fails here.
    EXPECT_EQ(joined, std::vector<std::string>{"key-one"});
    EXPECT_EQ(countChildren<CJoinQQGroupsTipsLayer>(scene_->getSecondNode()), 1) << "the join button does not close";
    director()->getTouchDispatcher()->tap(eng::Vec2(300, 650));  // inside the panel
    EXPECT_EQ(countChildren<CJoinQQGroupsTipsLayer>(scene_->getSecondNode()), 1);
    director()->getTouchDispatcher()->tap(eng::Vec2(50, 1200));  // outside
    // No frame runs between the tap and this check, so the pop-up has to leave the node during the
    // touch itself.
    EXPECT_EQ(countChildren<CJoinQQGroupsTipsLayer>(scene_->getSecondNode()), 0);
    g_QQIdMap.clear();
}

}  // namespace
}  // namespace homescreentest
