// The whole events hub with the pages that exist: every tab built in turn and a detail pop-up
// shown, then the hub goes, by its interface's release or by the per-login release. Nothing
// stays behind: no update or timer, no page (each page's only reference left is the test's),
// no pop-up, no loaded page effect (46 to 49), and every pointer into the hub and its pages
// reads null.
#include <gtest/gtest.h>

#include "Engine/GameEngine.h"
#include "achieve_fixture.h"
#include "engine/director.h"
#include "engine/scheduler.h"

namespace achievetest {
namespace {

class HubLifetime : public AchieveTest {
protected:
    static eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }
};

TEST_F(HubLifetime, TheHubAndItsPagesLeaveNothingBehind) {
    const struct {
        const char* way;
        void (*close)();
        bool closesPopup;  // else the per-login release must take it away
    } ways[] = {
        {"the interface released", [] { Game::CRootScene::ReleaseInterface(Game::UILT_EventMain); }, true},
        {"the per-login release", [] { Engine::execReleaseData(); }, false},
    };
    int destroyed = 0;
    for (const auto& w : ways) {
        frame(0.01f);
        const size_t updates = scheduler()->updateCount(), timers = scheduler()->timerCount();
        CEventMainLayer* hub = open();
        ASSERT_NE(hub, nullptr) << w.way;
        std::vector<CInitializeProgress*> pages;
        const std::vector<int> tabs = hub->GetTabs();
        for (int kind : tabs) {
            tapTab(hub, hub->GetValidIndexByEventType(kind));
            buildCurrent(hub);
            CInitializeProgress* page = hub->GetPage(kind);
            ASSERT_NE(page, nullptr) << w.way << " kind " << kind;
            EXPECT_EQ(hub->GetCurrentKind(), kind) << w.way;
            EXPECT_EQ(page->GetBuildState(), CInitializeProgress::kBuilt) << w.way << " kind " << kind;
            page->retain();
            pages.push_back(page);
        }
        EXPECT_NE(hub->GetAchievePage(), nullptr);
        OpenAchieveViewLayer(achievement(11));
        ASSERT_EQ(popups().size(), 1u);
        if (w.closesPopup) popups()[0]->BtnClose();

        w.close();
        frame(0.01f);
        EXPECT_EQ(CEventMainLayer::Instance(), nullptr) << w.way;
        EXPECT_EQ(g_pEventMainLayer, nullptr) << w.way;
        EXPECT_TRUE(popups().empty()) << w.way;
        EXPECT_EQ(consoleCount("{CEventMainLayer}: destroy now!"), ++destroyed) << w.way;
        // The per-login release also takes other screens' updates away.
        EXPECT_LE(scheduler()->updateCount(), updates) << w.way;
        EXPECT_LE(scheduler()->timerCount(), timers) << w.way;
        // The hub let go of every page: the test's reference is the last, and with it the page goes.
        for (CInitializeProgress* page : pages) {
            EXPECT_EQ(page->getReferenceCount(), 1u) << w.way << " kind " << page->GetEventType();
            EXPECT_EQ(page->GetRootWidget() ? page->GetRootWidget()->getParent() : nullptr, nullptr);
            page->release();
        }
        EXPECT_EQ(g_pPrayLayer, nullptr) << w.way;
        EXPECT_EQ(g_pAuguryLayer, nullptr) << w.way;
        // The pray and augury pages' effects go with them.
        for (int effect = 46; effect <= 49; ++effect) {
            const strEffectAnimation* row = GGameDataMgr->m_EffectAnimationData.GetEffectAnimation(effect);
            ASSERT_NE(row, nullptr) << effect;
            EXPECT_EQ(row->wLoadState, 0) << w.way << " effect " << effect;
        }
    }
}

}  // namespace
}  // namespace achievetest
