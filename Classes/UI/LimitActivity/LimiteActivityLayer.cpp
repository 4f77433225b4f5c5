/*
 * Shows a pop-up in which m_iCurTab selects one slot of CLimitUiData, and the table, countdown and
 * tab highlight are drawn from that slot. The widgets are wired in init and filled in onEnter,
 * where the tab index is reset before the rest reads it. A touch on a tab changes the index and
 * then redraws what depends on it, while update rewrites the countdown on every frame. The layer
 * is also the data source of its table, so the two must be separated before the layer goes away.
 */
#include "UI/LimitActivity/LimiteActivityLayer.h"

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/LimitActivityData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/HomePageLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/LimitActivity/LimitActivityLayouts.h"
#include "UI/LimitActivity/LimitUiData.h"
#include "UI/LimitActivity/LimiteActivityItemLayer.h"
#include "UI/SevenDay/SevenDayLayouts.h"
#include "UI/SevenDay/TaskCell.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
CLimiteActivityLayer* s_pInstance = nullptr;
const eng::Size kTableSize(625, 720);
const eng::Vec2 kTableAt(138, 257);
const eng::Size kCellSize(608, 160);

void setHomeScrollTouch(bool enabled) {
    if (g_pHomeLayer) g_pHomeLayer->setScrollViewTouchEnable(enabled);
}

// A slot number of 0 or less means that no activity belongs to the tab. Callers then get null and
// have to treat it as an empty tab.
const SLimitItemInfo* slotOfTab(int tab) {
    const CLimitUiData* data = CLimitUiData::GetInstance();
    const int slot = data->getSlotOfTab(tab);
    return slot > 0 ? data->getSlot(slot) : nullptr;
}
}  // namespace

CLimiteActivityLayer* CLimiteActivityLayer::Instance() { return s_pInstance; }

CLimiteActivityLayer::CLimiteActivityLayer() {
    DM_CLAIM_INSTANCE(s_pInstance, CLimiteActivityLayer);
    g_pLimiteActivityLayer = this;
}

CLimiteActivityLayer::~CLimiteActivityLayer() {
    // The table is a child and goes down with the base class, after this destructor has run.
    // Cutting the link first keeps it from asking a half-destroyed layer for cells.
    if (m_pTableView) m_pTableView->setDataSource(nullptr);
    // The comparison leaves the pointer alone if another layer has registered itself in the
    // meantime.
    if (g_pLimiteActivityLayer == this) g_pLimiteActivityLayer = nullptr;
    DM_DROP_INSTANCE(s_pInstance, CLimiteActivityLayer);
}

eng::ui::Widget* CLimiteActivityLayer::find(const char* path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CLimiteActivityLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(LimitActivityLayout::kFile, kPriority)) return false;
    for (int i = 0; i < CLimitUiData::kTabs; ++i) {
        eng::ui::Widget* tab = find(LimitActivityLayout::kTabBtns[i]);
        if (!tab) continue;
        // The tag is captured by value, and BtnSevenDay subtracts kFirstTabTag again to get back
        // the tab index.
        const int tag = LimitActivityLayout::kFirstTabTag + i;
        tab->addTouchEventListener([this, tag](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnSevenDay(tag);
        });
    }
    if (eng::ui::Widget* close = find(LimitActivityLayout::kCloseBtn)) {
        close->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnClose();
        });
    }
    return true;
}

void CLimiteActivityLayer::onEnter() {
    CFilterLayer::onEnter();
    // The home page behind the pop-up must not scroll along with the table; onExit turns its
    // scrolling on again.
    setHomeScrollTouch(false);
    scheduleUpdate();
    // This has to come before the calls below, which all work from m_iCurTab or fill widgets
    // beside it.
    initLayerData();
    InitRankTableView();
    initializeBtn();
    SetBtnSelect();
    RefreshRedImage();
    initCDTimeLabel();
}

// The global pointers are given up here and not only in the destructor, so nobody finds a layer
// that has left the scene but is still referenced.
void CLimiteActivityLayer::onExit() {
    if (g_pLimiteActivityLayer == this) g_pLimiteActivityLayer = nullptr;
    leaveInstance(s_pInstance, this);
    unscheduleUpdate();
    setHomeScrollTouch(true);
    CFilterLayer::onExit();
}

void CLimiteActivityLayer::update(float) { initCDTimeLabel(); }

void CLimiteActivityLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
    if (m_pTableView) m_pTableView->setTouchEnabled(enabled);
}

void CLimiteActivityLayer::initLayerData() { m_iCurTab = 0; }

void CLimiteActivityLayer::initializeBtn() {
    for (int i = 0; i < CLimitUiData::kTabs; ++i) {
        eng::ui::Widget* tab = find(LimitActivityLayout::kTabBtns[i]);
        if (!tab) continue;
        const SLimitItemInfo* slot = slotOfTab(i);
        // The first item of the slot stands for the whole activity: its table row names the tab. A
        // missing or empty slot, an absent data manager or an unknown id gives null, which
        // disables the tab.
        const SLimitActivityData* first = slot && slot->iCount > 0 && GGameDataMgr
                                              ? GGameDataMgr->m_LimitActivityData.GetBaseDataByID(slot->aItems[0].iId)
                                              : nullptr;
        tab->setEnabled(first != nullptr);
        if (first) TaskCell::SetLabel(find(LimitActivityLayout::kTabNames[i]), first->aszText[0] ? first->aszText[0] : "");
    }
}

void CLimiteActivityLayer::initCDTimeLabel() {
    auto* label = dynamic_cast<eng::ui::Label*>(find(LimitActivityLayout::kCountdown));
    if (!label) return;
    const SLimitItemInfo* slot = slotOfTab(m_iCurTab);
    // A tab without a slot counts as ended. For 93784 seconds the divisions below give 1 day, 2
    // hours, 3 minutes and 4 seconds.
    const int seconds = slot ? slot->iCDTime : 0;
    if (seconds > 0) {
        label->setText(Game::FormatGameString(kCountdownString, {seconds / 86400, seconds % 86400 / 3600,
                                                                 seconds % 3600 / 60, seconds % 60}));
    } else {
        label->setText(Game::GameString(kEndedString));
    }
}

void CLimiteActivityLayer::SetBtnSelect() {
    for (int i = 0; i < CLimitUiData::kTabs; ++i) {
        auto* tab = dynamic_cast<eng::ui::Button*>(find(LimitActivityLayout::kTabBtns[i]));
        if (!tab) continue;
        const char* picture = i == m_iCurTab ? SevenDayPictures::kDayCurrent : SevenDayPictures::kDay;
        // loadTextures takes all three pictures at once, so the pressed and disabled ones are
        // passed back unchanged and just the normal one differs.
        tab->loadTextures(picture, tab->getPressedTexture(), tab->getDisabledTexture());
    }
}

void CLimiteActivityLayer::RefreshRedImage() {
    const CLimitUiData* data = CLimitUiData::GetInstance();
    for (int i = 0; i < CLimitUiData::kTabs; ++i)
        if (eng::ui::Widget* dot = find(LimitActivityLayout::kTabDots[i])) dot->setVisible(data->IsExistCanReward(i));
}

void CLimiteActivityLayer::InitRankTableView() {
    // The table is created once; a later entry only reloads it, which avoids a second table on top
    // of the first.
    if (m_pTableView) {
        RefreshTableView();
        return;
    }
    m_pTableView = CTableViewEX::create(this, kTableSize);
    if (!m_pTableView) return;
    m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTableView->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    m_pTableView->setPosition(kTableAt);
    m_pTableView->setTouchPriority(kPriority);
    m_pTableView->setTouchEnabled(true);
    addChild(m_pTableView, 1);
    m_pTableView->reloadData();
}

void CLimiteActivityLayer::RefreshTableView() {
    if (m_pTableView) {
        // The scroll offset is saved and put back around the reload, so the list does not jump
        // while the player is working through it.
        const eng::Vec2 offset = m_pTableView->getContentOffset();
        m_pTableView->reloadData();
        m_pTableView->setContentOffset(offset, false);
    }
    RefreshRedImage();
}

void CLimiteActivityLayer::BtnSevenDay(int tag) {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    m_iCurTab = tag - LimitActivityLayout::kFirstTabTag;
    SetBtnSelect();
    RefreshTableView();
    initCDTimeLabel();
}

void CLimiteActivityLayer::BtnClose() {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    RemoveSelf();
}

void CLimiteActivityLayer::RemoveSelf() {
    removeFromParentAndCleanup(true);  // only the overlay node held it: nothing of it follows
    if (g_pMainBottomLayer2) g_pMainBottomLayer2->RefreshLimitActivity();
}

eng::Size CLimiteActivityLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CLimiteActivityLayer::numberOfCellsInTableView(eng::TableView*) {
    const SLimitItemInfo* slot = slotOfTab(m_iCurTab);
    return slot ? static_cast<unsigned>(slot->iCount) : 0u;
}

eng::TableViewCell* CLimiteActivityLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    // Cells are recycled while scrolling. The row layer inside is found by kRowTag and merely
    // filled again, so a new one is built just for a cell that has none.
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    auto* row = dynamic_cast<CLimiteActivityItemLayer*>(cell->getChildByTag(kRowTag));
    if (!row) {
        row = CLimiteActivityItemLayer::create();
        if (!row) return cell;
        cell->addChild(row, 0, kRowTag);
    }
    row->InitItemInfo(slotOfTab(m_iCurTab), static_cast<int>(idx));
    return cell;
}

CLimiteActivityLayer* OpenLimiteActivityLayer(CGameBaseLayer* topLevel) {
    // The constructor claims s_pInstance, so a second press returns the open pop-up instead of
    // stacking another.
    if (s_pInstance) return s_pInstance;
    CLimiteActivityLayer* layer = CLimiteActivityLayer::create();
    if (!layer) return nullptr;
    // The layer comes autoreleased from create, so it must be added to a node before control
    // returns to the engine, or it would be destroyed.
    Game::CRootScene::sharedRootScene()->Add1stNodeChild(layer);
    layer->initTopLevel(topLevel, false);
    return layer;
}

}  // namespace Dunmarrow
