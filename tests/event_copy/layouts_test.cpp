#include "UI/EventCopy/EventCopyLayouts.h"
#include "event_copy_fixture.h"
#include "test_support/layout_lookups.h"

namespace eventcopytest {
namespace {

TEST_F(EventCopyTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(EventCopyLayouts::AllLayoutLookups()));
}

// Every screen opens from its id; the per-login reset removes the pop-ups and the release of the
// kept screens clears their pointers.
TEST_F(EventCopyTest, ScreensOpenFromTheirIdsAndThePerLoginReleaseLeavesNone) {
    EXPECT_NE(open<CEventCopyLayer>(Game::UILT_EventCopy), nullptr);
    EXPECT_NE(open<CEventMaterialLayer>(Game::UILT_EventMaterial), nullptr);
    EXPECT_NE(open<CEventPKToEndLayer>(Game::UILT_EventPKToEnd), nullptr);
    EXPECT_NE(g_pEventCopyLayer, nullptr);
    EXPECT_NE(g_pEventPkToTheEnd, nullptr);
    CreateChallengeLayer(1);
    frame(0.01f);
    EXPECT_NE(g_pChallengeLayer, nullptr);
    OpenChallengeInnerLayer(GGameDataMgr->m_GameActivityData.getGameActivity(1), 0, 1);
    frame(0.01f);
    EXPECT_NE(g_pChallengeInnerLayer, nullptr);
    // The per-login reset empties the overlay nodes: both pop-ups go and clear their pointers.
    Game::CleanOtherGlobalInfo();
    frame(0.01f);
    EXPECT_EQ(g_pChallengeLayer, nullptr);
    EXPECT_EQ(g_pChallengeInnerLayer, nullptr);
    EXPECT_EQ(ChallengeInnerLayer(), nullptr);
    Game::CRootScene::sharedRootScene()->ReleaseAllLayer();
    frame(0.01f);
    EXPECT_EQ(g_pEventCopyLayer, nullptr);
    EXPECT_EQ(g_pEventPkToTheEnd, nullptr);
}

}  // namespace
}  // namespace eventcopytest
