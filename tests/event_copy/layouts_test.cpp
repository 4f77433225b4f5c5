#include "UI/EventCopy/EventCopyLayouts.h"
#include "event_copy_fixture.h"
#include "test_support/layout_lookups.h"

namespace eventcopytest {
namespace {

TEST_F(EventCopyTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(EventCopyLayouts::AllLayoutLookups()));
}

// Every screen opens from its id, and the per-login release clears the pointers of the kept ones.
TEST_F(EventCopyTest, ScreensOpenFromTheirIdsAndThePerLoginReleaseLeavesNone) {
    EXPECT_NE(open<CEventCopyLayer>(Game::UILT_EventCopy), nullptr);
    EXPECT_NE(open<CEventMaterialLayer>(Game::UILT_EventMaterial), nullptr);
    EXPECT_NE(open<CEventPKToEndLayer>(Game::UILT_EventPKToEnd), nullptr);
    EXPECT_NE(g_pEventCopyLayer, nullptr);
    EXPECT_NE(g_pEventPkToTheEnd, nullptr);
    CreateChallengeLayer(1);
    frame(0.01f);
    EXPECT_NE(g_pChallengeLayer, nullptr);
    Game::CRootScene::sharedRootScene()->ReleaseAllLayer();
    frame(0.01f);
    EXPECT_EQ(g_pEventCopyLayer, nullptr);
    EXPECT_EQ(g_pEventPkToTheEnd, nullptr);
    EXPECT_EQ(g_pChallengeLayer, nullptr);
}

}  // namespace
}  // namespace eventcopytest
