/*
 * Runs the carnival pop-up: seven day buttons, three page buttons, a countdown and a table of
 * tasks. The pair m_iCurDay and m_iCurPage, both counted from 0, is the state everything hangs on:
 * the table callbacks, page titles and page dots read it through CSevenDayUIData. A button
 * therefore changes the pair first and redraws afterwards. OpenSevenDayCarnivalLayer creates the
 * one instance, and RemoveSelf takes it away for the close button and for a row's jump.
 */
#include "UI/SevenDay/SevenDayCarnivalLayer.h"

#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/SevenDayData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/HomePageLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/SevenDay/SevenDayAllRewardLayer.h"
#include "UI/SevenDay/SevenDayCarnivalItemLayer.h"
#include "UI/SevenDay/SevenDayLayouts.h"
#include "UI/SevenDay/SevenDayUIData.h"
#include "UI/SevenDay/TaskCell.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
// The concrete instance, for Instance() and the opener; g_pSevenDayCarnivalLayer names the same
// object by its interface. Both are given up in onExit, so the pop-up can be opened again even if
// the old object has not been destroyed yet.
CSevenDayCarnivalLayer* s_pInstance = nullptr;
const eng::Size kTableSize(625, 628);
const eng::Vec2 kTableAt(138, 257);
const eng::Size kCellSize(608, 160);
// Days 6 and 7 take no touches (their buttons still show the day's look and dot).
constexpr int kFirstUntouchableDay = 5;

void setHomeScrollTouch(bool enabled) {
    if (g_pHomeLayer) g_pHomeLayer->setScrollViewTouchEnable(enabled);
}

// One picture serves the normal, pressed and disabled states, so a touch does not change the look.
// A missing widget or one that is no button is skipped, as dynamic_cast then yields null.
void setPicture(eng::ui::Widget* widget, const char* picture) {
    if (auto* button = dynamic_cast<eng::ui::Button*>(widget)) button->loadTextures(picture, picture, picture);
}
}  // namespace

CSevenDayCarnivalLayer* CSevenDayCarnivalLayer::Instance() { return s_pInstance; }

CSevenDayCarnivalLayer::CSevenDayCarnivalLayer() {
    DM_CLAIM_INSTANCE(s_pInstance, CSevenDayCarnivalLayer);
    g_pSevenDayCarnivalLayer = this;
}

CSevenDayCarnivalLayer::~CSevenDayCarnivalLayer() {
    // The table was created with this layer as its data source and may outlive it, so the link is
    // cut before the layer is gone.
    if (m_pTableView) m_pTableView->setDataSource(nullptr);
    if (g_pSevenDayCarnivalLayer == this) g_pSevenDayCarnivalLayer = nullptr;
    DM_DROP_INSTANCE(s_pInstance, CSevenDayCarnivalLayer);
}

eng::ui::Widget* CSevenDayCarnivalLayer::find(const char* path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CSevenDayCarnivalLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(SevenDayLayout::kFile, kPriority)) return false;
    // Ties an action to the end of a touch and skips widgets the layout lacks. The inner listener
    // copies the action, because the parameter is gone by the time a touch comes.
    auto onEnded = [](eng::ui::Widget* widget, std::function<void()> action) {
        if (!widget) return;
        widget->addTouchEventListener([action](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) action();
        });
    };
    for (int p = 0; p < 3; ++p) {
        // The tag carries the index to the handler, which subtracts the base again: page 2 becomes
        // kFirstPageTag + 2 and comes back as 2 in BtnTop.
        const int tag = SevenDayLayout::kFirstPageTag + p;
        onEnded(find(SevenDayLayout::kPageBtns[p]), [this, tag] { BtnTop(tag); });
    }
    for (int d = 0; d < 7; ++d) {
        const int tag = SevenDayLayout::kFirstDayTag + d;
        eng::ui::Widget* day = find(SevenDayLayout::kDayBtns[d]);
        onEnded(day, [this, tag] { BtnSevenDay(tag); });
        if (day && d >= kFirstUntouchableDay) day->setTouchEnabled(false);
    }
    onEnded(find(SevenDayLayout::kAllRewardBtn), [this] { BtnAll(); });
    onEnded(find(SevenDayLayout::kCloseBtn), [this] { BtnClose(); });
    return true;
}

// The order matters. The day and page are reset before the titles, table and dots read them, and
// the countdown comes last because it unschedules the update if the time is already over;
// scheduling after it would start the ticks again.
void CSevenDayCarnivalLayer::onEnter() {
    CFilterLayer::onEnter();
    setHomeScrollTouch(false);
    m_bCountdownRunning = true;
    scheduleUpdate();
    initLayerData();
    initTopBtnLabel();
    InitRankTableView();
    SetTopBtnSelect();
    SetSevenDayBtnSelect();
    RefreshRedImage();
    initCDTimeLabel();
}

void CSevenDayCarnivalLayer::onExit() {
    // Gone for the award reply once it leaves the overlay node.
    if (g_pSevenDayCarnivalLayer == this) g_pSevenDayCarnivalLayer = nullptr;
    leaveInstance(s_pInstance, this);
    unscheduleUpdate();
    // Undoes the lock from onEnter; without it the home screen could no longer be scrolled after
    // the pop-up closes.
    setHomeScrollTouch(true);
    CFilterLayer::onExit();
}

void CSevenDayCarnivalLayer::update(float) {
    if (m_bCountdownRunning) initCDTimeLabel();
}

// Switches the layout's touch group and the table separately, since the table is added as a child
// of its own.
void CSevenDayCarnivalLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
    if (m_pTableView) m_pTableView->setTouchEnabled(enabled);
}

void CSevenDayCarnivalLayer::initLayerData() {
    m_iCurDay = 0;
    m_iCurPage = 0;
}

// Splits the remaining seconds by remainders: 200000 gives 2 days, 7 hours, 33 minutes and 20
// seconds. At 0 or below it stops the ticks for good and shows the ended text; only a new onEnter
// starts them again.
void CSevenDayCarnivalLayer::initCDTimeLabel() {
    auto* label = dynamic_cast<eng::ui::Label*>(find(SevenDayLayout::kCountdown));
    const int seconds = CSevenDayUIData::GetInstance()->getCDTime();
    if (seconds > 0) {
        if (label)
            label->setText(Game::FormatGameString(kCountdownString, {seconds / 86400, seconds % 86400 / 3600,
                                                                     seconds % 3600 / 60, seconds % 60}));
        return;
    }
    m_bCountdownRunning = false;
    unscheduleUpdate();
    if (label) label->setText(Game::GameString(kEndedString));
}

// A page has no title of its own: it borrows szTitle from the first task of that page on the
// current day. Without such a row the title is emptied, so the previous day's text does not stay.
// Needs a fresh call after each change of day.
void CSevenDayCarnivalLayer::initTopBtnLabel() {
    const CSevenDayUIData* data = CSevenDayUIData::GetInstance();
    for (int p = 0; p < 3; ++p) {
        auto* button = dynamic_cast<eng::ui::Button*>(find(SevenDayLayout::kPageBtns[p]));
        if (!button) continue;
        const SSevenDayUIItemInfo* cell = data->getUIItemInfo(m_iCurDay, p);
        const SSevenDayCarnivalData* first = cell && cell->iCount > 0 && GGameDataMgr
                                                 ? GGameDataMgr->m_SevenDayCarnivalData.GetSevenDayBaseDataByID(cell->aiId[0])
                                                 : nullptr;
        button->setTitleText(first && first->szTitle ? first->szTitle : "");
    }
}

void CSevenDayCarnivalLayer::SetTopBtnSelect() {
    for (int p = 0; p < 3; ++p)
        setPicture(find(SevenDayLayout::kPageBtns[p]), p == m_iCurPage ? SevenDayPictures::kPageCurrent : SevenDayPictures::kPage);
}

void CSevenDayCarnivalLayer::SetSevenDayBtnSelect() {
    for (int d = 0; d < 7; ++d)
        setPicture(find(SevenDayLayout::kDayBtns[d]), d == m_iCurDay ? SevenDayPictures::kDayCurrent : SevenDayPictures::kDay);
}

// Day dots do not depend on the selection, but page dots belong to the current day and go stale
// when it changes. RefreshTableView ends with this call, so a change of day or page and a redraw
// after a claim all update them.
void CSevenDayCarnivalLayer::RefreshRedImage() {
    const CSevenDayUIData* data = CSevenDayUIData::GetInstance();
    for (int d = 0; d < 7; ++d)
        if (eng::ui::Widget* dot = find(SevenDayLayout::kDayDots[d])) dot->setVisible(data->IsRedImageOneDay(d));
    for (int p = 0; p < 3; ++p)
        if (eng::ui::Widget* dot = find(SevenDayLayout::kPageDots[p]))
            dot->setVisible(data->IsRedImageOneDayOnePage(m_iCurDay, p));
}

// When the layer is entered again its table still exists, so it is only reloaded from the top; a
// second one would lie over the first. The initial reloadData comes after size, direction and fill
// order are set.
void CSevenDayCarnivalLayer::InitRankTableView() {
    if (m_pTableView) {
        RefreshTableView(true);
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

void CSevenDayCarnivalLayer::RefreshTableView(bool toTop) {
    if (m_pTableView) {
        // Read before the reload, which moves the view.
        const eng::Vec2 offset = m_pTableView->getContentOffset();
        m_pTableView->reloadData();
        // The reload puts the view at its top; a claim reply puts the offset back.
        m_pTableView->setContentOffset(toTop ? m_pTableView->minContainerOffset() : offset, false);
    }
    RefreshRedImage();
}

void CSevenDayCarnivalLayer::BtnTop(int tag) {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    m_iCurPage = tag - SevenDayLayout::kFirstPageTag;
    SetTopBtnSelect();
    RefreshTableView(true);
}

// Days count from 0 here while the open day counts from 1: with open day 3, indexes 0 to 2 pass
// and index 3 is refused with a tip naming day 4. A refusal leaves the selection as it was. The
// current page is kept when the day changes.
void CSevenDayCarnivalLayer::BtnSevenDay(int tag) {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    const int day = tag - SevenDayLayout::kFirstDayTag;
    if (day >= CSevenDayUIData::GetInstance()->getOpenDay()) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(kDayLockedTip, day + 1).c_str());
        return;
    }
    m_iCurDay = day;
    SetSevenDayBtnSelect();
    initTopBtnLabel();
    RefreshTableView(true);
}

void CSevenDayCarnivalLayer::BtnAll() {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    if (g_pSevenDayAllRewardLayer) return;  // one box at a time
    // The box becomes a child of this pop-up at order 10, above the table at order 1, and goes
    // away with it.
    if (CSevenDayAllRewardLayer* box = CSevenDayAllRewardLayer::create()) addChild(box, 10);
}

void CSevenDayCarnivalLayer::BtnClose() {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    RemoveSelf();
}

void CSevenDayCarnivalLayer::RemoveSelf() {
    // Only the overlay node holds the pop-up: nothing of it is touched after the removal.
    removeFromParentAndCleanup(true);
    if (g_pSideBar) g_pSideBar->RefreshSevenDayBtn();
}

eng::Size CSevenDayCarnivalLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

// A day and page without an entry yields an empty table rather than a read through null.
unsigned int CSevenDayCarnivalLayer::numberOfCellsInTableView(eng::TableView*) {
    const SSevenDayUIItemInfo* cell = CSevenDayUIData::GetInstance()->getUIItemInfo(m_iCurDay, m_iCurPage);
    return cell ? static_cast<unsigned>(cell->iCount) : 0u;
}

// Reuses a scrolled-out cell where the table has one. The row layer inside is found by its tag and
// built only when missing, so a recycled cell never collects a second row. InitItemInfo runs in
// both cases, as a recycled row still shows its old task. If the row cannot be created, the bare
// cell is returned.
eng::TableViewCell* CSevenDayCarnivalLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    auto* row = dynamic_cast<CSevenDayCarnivalItemLayer*>(cell->getChildByTag(kRowTag));
    if (!row) {
        row = CSevenDayCarnivalItemLayer::create();
        if (!row) return cell;
        cell->addChild(row, 0, kRowTag);
    }
    row->InitItemInfo(CSevenDayUIData::GetInstance()->getUIItemInfo(m_iCurDay, m_iCurPage), static_cast<int>(idx));
    return cell;
}

// A second call returns the open pop-up and ignores the new topLevel. Null means that creation
// failed. The layer is attached to the overlay node before initTopLevel runs, and the node is what
// keeps it alive: create() returns an autoreleased object.
CSevenDayCarnivalLayer* OpenSevenDayCarnivalLayer(CGameBaseLayer* topLevel) {
    if (s_pInstance) return s_pInstance;
    CSevenDayCarnivalLayer* layer = CSevenDayCarnivalLayer::create();
    if (!layer) return nullptr;
    Game::CRootScene::sharedRootScene()->Add1stNodeChild(layer);
    layer->initTopLevel(topLevel, false);
    return layer;
}

}  // namespace Dunmarrow
