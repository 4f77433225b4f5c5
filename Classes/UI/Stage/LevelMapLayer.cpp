/*
 * Builds the chapter map from its layout and keeps three things in step: the page on view, the
 * ticked tab and the node buttons of that page. initMap binds the widgets once, InintNewChapter
 * then adds the missing pages, and visit starts the subclass's FirstDraw. Tab taps and page turns
 * both end in InitGatesIcon, which hands the rows of one big chapter to SetStoryIcon. Page and tab
 * indices count from 0 while big chapters count from 1, hence the +1 and -1 at each crossing.
 * Pages must exist before nodes are drawn, because nodeFor hangs each button on its chapter's
 * page.
 */
#include "UI/Stage/LevelMapLayer.h"

#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Event/EventMsg.h"
#include "UI/Stage/StageLayouts.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr float kBlinkSeconds = 0.5f;
const eng::Color3B kStarWon(255, 255, 255);

// The format must take exactly one int. Text beyond 95 characters is cut off by the buffer size.
std::string numbered(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

template <class T>
T* find(eng::ui::Widget* root, const char* path) {
    return LoginLayouts::Find<T>(root, path);
}

}  // namespace

// One cycle lasts a second: half a second down to opacity 80, half a second back up to 255. A null
// widget is accepted, so callers can pass a failed lookup straight in.
void BlinkForever(eng::ui::Widget* widget) {
    if (!widget) return;
    widget->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(kBlinkSeconds, 80), eng::FadeTo::create(kBlinkSeconds, 255))));
}

// The ring may still hang on a node button, so it is detached first and then loses the reference
// initMap took. The tab model gives up its own reference the same way.
CLevelMapLayer::~CLevelMapLayer() {
    if (m_pRing) {
        m_pRing->removeFromParentAndCleanup(true);
        m_pRing->release();
    }
    if (m_pTabModel) m_pTabModel->release();
}

// Fails only when the layout can't be loaded. A widget that isn't found leaves its pointer null,
// and the methods here test for that before use, so a reduced layout loses a feature rather than
// the map.
bool CLevelMapLayer::initMap(bool elite) {
    if (!initializeLayerFromJsonFile(GatesLayout::kFile, 1, true)) return false;
    m_pTemplate = find<eng::ui::Button>(m_pLayoutRoot, GatesLayout::kNodeTemplate);
    if (m_pTemplate) m_pTemplate->setVisible(false);
    m_pRewardBtn = find<eng::ui::Button>(m_pLayoutRoot, GatesLayout::kRewardBtn);
    m_pPageView = find<eng::ui::PageView>(m_pLayoutRoot, GatesLayout::kPageView);
    if (m_pPageView) m_pPageView->addEventListener([this](eng::Ref*, eng::ui::PageViewEventType) { pageViewEvent(); });
    if (auto* first = find<eng::ui::ImageView>(m_pLayoutRoot, GatesLayout::kFirstPagePicture))
        first->loadTexture(numbered(StagePictures::kMapPage, 1));
    m_pEliteBtn = find<eng::ui::Button>(m_pLayoutRoot, GatesLayout::kEliteBtn);
    m_pPlotBtn = find<eng::ui::Button>(m_pLayoutRoot, GatesLayout::kPlotBtn);
    // The map the player is on is highlighted and takes no touch.
    eng::ui::Button* current = elite ? m_pEliteBtn : m_pPlotBtn;
    if (current) {
        current->setBrightStyle(eng::ui::BrightStyle::Highlight);
        current->setTouchEnabled(false);
    }
    m_pLeftArrow = find<eng::ui::Button>(m_pLayoutRoot, GatesLayout::kLeftArrow);
    m_pRightArrow = find<eng::ui::Button>(m_pLayoutRoot, GatesLayout::kRightArrow);
    BlinkForever(m_pLeftArrow);
    BlinkForever(m_pRightArrow);
    m_pTabList = find<eng::ui::ListView>(m_pLayoutRoot, GatesLayout::kTabList);
    if (m_pTabList) {
        m_pTabList->addEventListener([this](eng::Ref*, eng::ui::ListViewEventType type) {
            if (type == eng::ui::ListViewEventType::OnSelectedItemEnd) listSelectedItemEvent();
        });
        // The layout's first tab is the pattern for all twelve. It has to be cloned before
        // removeAllItems empties the list, and the retain keeps the clone for as long as the map
        // lives.
        if (eng::ui::Widget* model = m_pTabList->getItem(0)) {
            m_pTabModel = model->clone();
            m_pTabModel->retain();
            m_pTabList->setItemModel(m_pTabModel);
        }
        m_pTabList->removeAllItems();
        for (int i = 0; i < kTabs && m_pTabModel; ++i) {
            m_pTabList->pushBackDefaultItem();
            eng::ui::Widget* tab = m_pTabList->getItem(i);
            if (auto* picture = dynamic_cast<eng::ui::ImageView*>(tab->getChildByTag(GatesLayout::kTabPictureTag)))
                picture->loadTexture(numbered(StagePictures::kTab, i + 1));
            // Tabs start closed; RefreshListViewContent opens those that have a page.
            tab->setTouchEnabled(false);
            tab->setBright(false);
        }
    }
    if (GGameDataMgr) {
        m_pRing = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kRingEffect, eng::Vec2(-20, 20), -1,
                                                                                  1.0f, 0);
        // The extra reference lets putCircleOnButton take the ring off one node and hang it on
        // another without losing it in between.
        if (m_pRing) m_pRing->retain();
    }
    return true;
}

// FirstDraw runs after the base class has visited the children, so what it changes shows from the
// next pass on. The flag is set before the call so that a nested visit can't start it again; a
// subclass clears the flag to ask for another first draw.
void CLevelMapLayer::visit() {
    CGameBaseLayer::visit();
    if (m_bDrawn) return;
    m_bDrawn = true;
    FirstDraw();
}

// Uses find rather than the index operator, which would insert a null button for an unknown row.
eng::ui::Button* CLevelMapLayer::nodeButton(int rowIndex) const {
    auto it = m_Nodes.find(rowIndex);
    return it == m_Nodes.end() ? nullptr : it->second;
}

// Only ever adds pages. With one page present and three wanted, it appends pages showing pictures
// 2 and 3; when the count is already reached, as on a later entry without progress, nothing
// changes.
void CLevelMapLayer::InintNewChapter() {
    if (!m_pPageView) return;
    const int wanted = wantedPages();
    eng::ui::Layout* first = m_pPageView->getPage(0);
    while (first && m_pPageView->getPageCount() < wanted) {
        auto* page = dynamic_cast<eng::ui::Layout*>(first->clone());
        if (!page) return;
        // The clone brings along the first page's children, which on a later entry can include
        // chapter 1's node buttons, so it is emptied before getting its own picture.
        page->removeAllChildrenWithCleanup(true);
        auto* picture = eng::ui::ImageView::create();
        picture->setTag(GatesLayout::kPagePictureTag);
        picture->setPosition(eng::Vec2(384, 640));
        picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        picture->setScale(2.0f);
        // The count is read before addPage, so the new page's number is count + 1.
        picture->loadTexture(numbered(StagePictures::kMapPage, m_pPageView->getPageCount() + 1));
        page->addChild(picture);
        m_pPageView->addPage(page);
    }
}

// Makes the tabs follow the page view. With three pages and page index 2, it draws the nodes of
// big chapter 3, opens tabs 0 to 2, ticks tab 2 and leaves tabs 3 to 11 closed.
void CLevelMapLayer::RefreshListViewContent() {
    if (!m_pPageView || !m_pTabList) return;
    const int n = m_pPageView->getPageCount();
    const int p = m_pPageView->getCurPageIndex();
    InitGatesIcon(p + 1);
    for (int i = 0; i < kTabs; ++i) {
        eng::ui::Widget* tab = m_pTabList->getItem(i);
        if (!tab) continue;
        const bool open = i < n;
        tab->setTouchEnabled(open);
        tab->setBright(open);
        if (!open) continue;
        if (auto* box = dynamic_cast<eng::ui::CheckBox*>(tab)) box->setSelectedState(i == p);
        if (i == p) {
            m_pTabList->jumpToItem(i);
            // Storing the page as the list's selection makes the comparison in pageViewEvent come
            // out equal, so the same page isn't redrawn on the next event.
            m_pTabList->setCurSelectedIndex(i);
        }
    }
}

// Makes the page view follow the tabs. The old page index is read before scrolling, since it is
// needed to untick the tab being left.
void CLevelMapLayer::listSelectedItemEvent() {
    EventSystem::Sound::playEffect(kClickSound);
    if (!m_pTabList || !m_pPageView) return;
    const int s = m_pTabList->getCurSelectedIndex();
    const int p = m_pPageView->getCurPageIndex();
    auto* box = dynamic_cast<eng::ui::CheckBox*>(m_pTabList->getItem(s));
    if (s == p) {
        // A tap on the current tab may have unticked its check box; it is ticked again so that one
        // tab stays marked.
        if (box && !box->getSelectedState()) box->setSelectedState(true);
        return;
    }
    if (!box || !box->getSelectedState()) return;
    if (auto* old = dynamic_cast<eng::ui::CheckBox*>(m_pTabList->getItem(p))) old->setSelectedState(false);
    if (s < m_pPageView->getPageCount()) m_pPageView->scrollToPage(s);
    InitGatesIcon(s + 1);
}

// Reacts when the page has moved away from the selected tab, as after a swipe. After a tab tap the
// two agree once the page arrives, and listSelectedItemEvent has already drawn the nodes.
void CLevelMapLayer::pageViewEvent() {
    if (m_pTabList && m_pPageView && m_pTabList->getCurSelectedIndex() != m_pPageView->getCurPageIndex())
        RefreshListViewContent();
}

// The early break relies on the table being sorted by rising iIndex. A big chapter without an end
// row draws no nodes, but its reward button is still updated.
void CLevelMapLayer::InitGatesIcon(int big) {
    if (GGameDataMgr) {
        const CChapterBaseDataList& table = GGameDataMgr->m_ChapterBaseData;
        if (const SChapterBaseData* last = table.GetEndChapterBaseByBigID(big)) {
            for (const SChapterBaseData& row : table.rows()) {
                if (row.iIndex > last->iIndex) break;
                if (row.iBigChapter == big) SetStoryIcon(row);
            }
        }
    }
    SetChapterRewardBtn(big);
}

eng::ui::Button* CLevelMapLayer::nodeFor(const SChapterBaseData& row, bool special, const char* const textures[3],
                                         const float starX[3], float starY) {
    // Position, textures and name are set only when the button is made. Whatever changes with
    // progress must be applied by the caller on each call.
    if (eng::ui::Button* known = nodeButton(row.iIndex)) return known;
    if (!m_pTemplate || !m_pPageView) return nullptr;
    eng::ui::Layout* page = m_pPageView->getPage(row.iBigChapter - 1);
    if (!page) return nullptr;
    auto* button = dynamic_cast<eng::ui::Button*>(m_pTemplate->clone());
    if (!button) return nullptr;
    // initMap hid the template, and the clone would stay hidden with it.
    button->setVisible(true);
    // The tag carries the chapter id that OnBtn_Enter_Click passes to OpenNode, whereas m_Nodes is
    // keyed by iIndex. The two numbers are not interchangeable.
    button->setTag(row.iId);
    button->setName("Node_" + std::to_string(row.iId));
    button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
        OnBtn_Enter_Click(static_cast<eng::ui::Widget*>(sender), static_cast<int>(type));
    });
    button->setPosition(eng::Vec2(static_cast<float>(row.aiValue[1]), static_cast<float>(row.aiValue[2])));
    // Textures and star positions are read only for a special node; others keep the template's
    // look.
    if (special) {
        button->loadTextures(textures[0], textures[1], textures[2]);
        for (int i = 0; i < 3; ++i) {
            if (eng::Node* star = button->getChildByTag(GatesLayout::kFirstStarTag + i))
                star->setPosition(eng::Vec2(starX[i], starY));
        }
    }
    if (auto* name = dynamic_cast<eng::ui::Label*>(button->getChildByTag(GatesLayout::kNodeNameTag)))
        name->setText(row.szName ? row.szName : "");
    m_Nodes[row.iIndex] = button;
    page->addChild(button);
    return button;
}

void CLevelMapLayer::putCircleOnButton(eng::ui::Button* button) {
    if (!m_pRing || !button || m_pRing->getParent() == button) return;
    // No cleanup here, because the ring is only changing parents and should go on playing.
    m_pRing->removeFromParentAndCleanup(false);
    button->addNode(m_pRing);
}

// Colours the first stars up to the number shown, at most three, and leaves the rest as they are.
// Two shown touches the first two star tags.
void CLevelMapLayer::tintStars(eng::ui::Button* button, int shown) {
    for (int i = 0; i < shown && i < 3; ++i) {
        if (eng::Node* star = button->getChildByTag(GatesLayout::kFirstStarTag + i)) star->setColor(kStarWon);
    }
}

void CLevelMapLayer::OnBtn_Enter_Click(eng::ui::Widget* node, int touchType) {
    switch (static_cast<eng::ui::TouchEventType>(touchType)) {
        case eng::ui::TouchEventType::Began: m_bDrag = false; return;
        case eng::ui::TouchEventType::Moved:
            // Once set, the drag flag holds until the next Began, so sliding out past 35 and back
            // again still counts as a drag.
            if (!m_bDrag && node && node->isTouchMovedBeyondX(kDragDistance)) m_bDrag = true;
            return;
        case eng::ui::TouchEventType::Canceled: return;
        case eng::ui::TouchEventType::Ended: break;
    }
    EventSystem::Sound::playEffect(kClickSound);
    if (m_bDrag || !node) return;
    OpenNode(node->getTag());
}

}  // namespace Dunmarrow
