/*
 * Shows the rewards of a single achievement as pictures on the pages of a page view.
 * OpenAchieveViewLayer creates the layer, has SetViewForAchievementInfo fill it from the row and
 * only then adds it to the overlay. The row is read during that call and not kept, so the pop-up
 * does not depend on it afterwards.
 */
#include "UI/Events/AchieveViewLayer.h"

#include <algorithm>
#include <vector>

#include "Core/Logger.h"
#include "Data/doc/AchieveData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Events/AchievePageLayouts.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"

namespace Dunmarrow {
namespace Event {

namespace {

namespace L = AchieveViewLayout;

// The order matters, because the values are set by position from the kind, id and count arrays.
struct SReward {
    int kind, id, count;
};

}  // namespace

bool CAchieveViewLayer::init() {
    if (!initializeLayerFromJsonFile(L::kFile, L::kPriority)) return false;
    m_pTitle = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, L::kTitle);
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, L::kCloseBtn), [this] { BtnClose(); });
    m_pPageView = LoginLayouts::Find<eng::ui::PageView>(m_pLayoutRoot, L::kPageView);
    if (m_pPageView) m_pPageView->addEventListener([this](eng::Ref*, eng::ui::PageViewEventType) { AchievePageViewEvent(); });
    return true;
}

void CAchieveViewLayer::SetViewForAchievementInfo(strAchieveItem* row, bool withTitle) {
    // Done before the row is checked, so the title changes even when there is nothing to fill the
    // pages with.
    if (withTitle && m_pTitle) m_pTitle->loadTexture(L::kTitlePicture);
    if (!row || !m_pPageView) return;
    std::vector<SReward> rewards;
    // Slots with a kind of 0 or less are dropped and the rest move up: rewards in slots 0 and 2
    // fill images 1 and 2.
    for (int i = 0; i < 4; ++i)
        if (row->aiAwardKind[i] > 0) rewards.push_back({row->aiAwardKind[i], row->aiAwardId[i], row->aiAwardCount[i]});
    // Without rewards the first page stays as the layout made it.
    if (rewards.empty()) return;
    // Rounds up to whole pages: 3 rewards give (3 + 3) / 4 = 1. The extra pages are then removed
    // from the end, so the first stays as the model.
    const int pages = (static_cast<int>(rewards.size()) + L::kImagesPerPage - 1) / L::kImagesPerPage;
    while (m_pPageView->getPageCount() > 1) m_pPageView->removePageAtIndex(m_pPageView->getPageCount() - 1);
    eng::ui::Layout* first = m_pPageView->getPage(0);
    if (!first) return;
    // Further pages are copies of the layout's page, taken before it is filled.
    for (int p = 1; p < pages; ++p) {
        if (auto* copy = dynamic_cast<eng::ui::Layout*>(first->clone())) m_pPageView->insertPage(copy, p);
    }
    const eng::Color3B black(0, 0, 0);
    for (int p = 0; p < m_pPageView->getPageCount(); ++p) {
        eng::ui::Layout* page = m_pPageView->getPage(p);
        // With 3 rewards this is 3 on page 0, so images 1 to 3 are filled and the fourth is
        // hidden. Hiding comes before the skip, or unused images would keep the layout's picture.
        const int onPage = std::min(L::kImagesPerPage, static_cast<int>(rewards.size()) - p * L::kImagesPerPage);
        for (int k = 0; k < L::kImagesPerPage; ++k) {
            auto* image = dynamic_cast<eng::ui::ImageView*>(page->getChildWidgetByTag(L::kFirstImage + k));
            if (!image) continue;
            image->setVisible(k < onPage);
            if (k >= onPage) continue;
            const SReward& r = rewards[static_cast<size_t>(p * L::kImagesPerPage + k)];
            ShowGiftImage(image, r.kind, r.id, r.count, black);
        }
    }
}

void CAchieveViewLayer::BtnClose() {
    EventSystem::Sound::playEffect(kClickSound);
    // Only the overlay node holds the pop-up: nothing may follow this removal.
    removeFromParentAndCleanup(true);
}

void OpenAchieveViewLayer(strAchieveItem* row) {
    if (!row) {
        LogAssert("OpenAchieveViewLayer", __FUNCTION__, __LINE__);
        return;
    }
    CAchieveViewLayer* layer = CAchieveViewLayer::create();
    Game::CRootScene* scene = Game::CRootScene::sharedRootScene();
    // The row is known to be non-null here, which the message relies on for its id.
    if (!layer || !scene) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "the achievement detail %d cannot be shown", row->iId);
        return;
    }
    layer->SetViewForAchievementInfo(row, true);
    scene->Add2ndNodeChild(layer);
}

}  // namespace Event
}  // namespace Dunmarrow
