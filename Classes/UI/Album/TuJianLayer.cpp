// Safe forms: only elements 1 to 3 are shown (another element changes nothing); a total of 0
// shows an empty bar and "0/0" without dividing; each group's count is clamped by its item.
#include "UI/Album/TuJianLayer.h"

#include <cstdio>

#include "Data/doc/GameDataManager.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Album/AlbumLayouts.h"
#include "UI/Album/TuJianItem.h"
#include "UI/Home/HomePopups.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CTuJianLayer::CTuJianLayer() { logCreateNow("CTuJianLayer", this, __FUNCTION__, __LINE__); }

CTuJianLayer::~CTuJianLayer() { logDestroyNow("CTuJianLayer", this, __FUNCTION__, __LINE__); }

// Loads the layout, then wires the list and the four buttons. No page is filled here; that waits
// for onEnter.
bool CTuJianLayer::init() {
    if (!initializeLayerFromJsonFile(TuJianLayout::kFile, kPriority)) return false;
    using namespace TuJianLayout;
    // The list may be absent from the layout; later uses of m_pList test for null, and the totals
    // are still computed without it.
    m_pList = LoginLayouts::Find<eng::ui::ListView>(m_pLayoutRoot, kList);
    if (m_pList) {
        m_pList->setTouchEnabled(true);
        m_pList->setBounceEnabled(true);
    }
    const struct {
        const char* path;
        void (CTuJianLayer::*handler)();
    } buttons[] = {
        {kCloseBtn, &CTuJianLayer::CloseBtn},
        {kWaterBtn, &CTuJianLayer::WaterBtn},
        {kFireBtn, &CTuJianLayer::FireBtn},
        {kElecBtn, &CTuJianLayer::ElecBtn},
    };
    for (const auto& b : buttons) {
        // The table is local to init, so the member pointer is copied and captured by value; a
        // reference to the entry would dangle by the time of a tap.
        auto handler = b.handler;
        HomePopupUi::OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, b.path), [this, handler] { (this->*handler)(); });
    }
    return true;
}

// Entering shows the water page. ShowHero returns early if water is already current, so a second
// entry does not rebuild that page.
void CTuJianLayer::onEnter() {
    CFilterLayer::onEnter();
    ShowHero(kWater);
}

// Element and type share their number, so this is a range check: 2 gives 2, while 0 and 4 give -1.
int CTuJianLayer::AlbumTypeOfElement(int element) { return element >= kWater && element <= kElec ? element : -1; }

const STypeZiZHiHero* CTuJianLayer::AlbumGroup(int element, int group) {
    const int type = AlbumTypeOfElement(element);
    if (type < 0 || !GGameDataMgr) return nullptr;
    return GGameDataMgr->m_TuJianHeroData.GetTypeZiZhiHero(type, group);
}

void CTuJianLayer::ShowHero(int element) {
    // Tapping the current element's button stops here, which keeps the list and its scroll
    // position as they are.
    if (element == m_iCurElement || AlbumTypeOfElement(element) < 0) return;
    // Set before updateBtnColor runs, because that method compares against it.
    m_iCurElement = element;
    if (m_pList) m_pList->removeAllItems();
    int owned = 0, total = 0;
    for (int g = 0; g < kGroups; ++g) {
        CTuJianItem* item = CTuJianItem::create();
        if (!item) continue;
        // AlbumGroup may answer null; the item then lays out an empty group, so the page keeps its
        // four panels.
        item->initLayer(g, AlbumGroup(element, g));
        if (m_pList) m_pList->pushBackCustomItem(item);
        // The item's copy holds the clamped count.
        const STypeZiZHiHero& data = item->GetGroup();
        total += data.iCount;
        for (int i = 0; i < data.iCount; ++i) owned += AlbumHeroOwned(data.aiHeroId[i]) ? 1 : 0;
    }
    // The view is refreshed once after the four items are in, not after each of them.
    if (m_pList) m_pList->refreshView();
    updateLoadingBar(owned, total);
    updateBtnColor();
}

void CTuJianLayer::updateLoadingBar(int owned, int total) {
    using namespace TuJianLayout;
    if (auto* bar = LoginLayouts::Find<eng::ui::LoadingBar>(m_pLayoutRoot, kOwnedBar))
        bar->setPercent(total > 0 ? static_cast<float>(static_cast<double>(owned) / total * 100.0) : 0.0f);
    if (auto* label = LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, kOwnedLabel)) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", owned, total);
        label->setText(text);
    }
}

// Exactly one selection image matches m_iCurElement after ShowHero. A missing image is skipped
// without affecting the others.
void CTuJianLayer::updateBtnColor() {
    using namespace TuJianLayout;
    const char* const selections[] = {kWaterSelected, kFireSelected, kElecSelected};
    // Elements start at 1 and the array at 0, hence e - kWater; the order of the array must follow
    // water, fire, electric.
    for (int e = kWater; e <= kElec; ++e)
        if (eng::ui::Widget* image = LoginLayouts::FindWidget(m_pLayoutRoot, selections[e - kWater]))
            image->setVisible(e == m_iCurElement);
}

// The click sounds even if ShowHero then finds the element already shown.
void CTuJianLayer::ElementBtn(int element) {
    EventSystem::Sound::playEffect(kClickSound);
    ShowHero(element);
}

void CTuJianLayer::CloseBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    // Removal can free this layer, so it stays the last statement and no member is touched after
    // it.
    removeFromParentAndCleanup(true);
}

void OpenTuJianLayer() {
    if (CTuJianLayer* layer = CTuJianLayer::create()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

}  // namespace Dunmarrow
