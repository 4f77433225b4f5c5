/*
 * Shows the missions of one ordinary chapter as a list of boards and, after a tap, the details of
 * the chosen mission. InitTableView takes the ids from g_pIntoNormalChapter, the table asks for
 * cells, and initializeTableCellBack slides the boards in one after another. A tap goes through
 * touchCell: the rows slide out, a copy of the tapped board rises to the top, and StopAction then
 * opens the details. Cancel plays this backwards and ends in InitTableView. m_bSelecting and
 * m_bDetailsOpen tell the phases apart, while m_iSelectedIndex names the mission for Begin and
 * Sweep.
 */
#include "UI/Stage/EnterGameLayer.h"

#include <algorithm>
#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginValues.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Stage/BattleEntry.h"
#include "UI/Stage/EliteLevelLayer.h"
#include "UI/Stage/StageLayouts.h"
#include "UI/Stage/StageRules.h"
#include "UI/Stage/results/BattleReminder.h"
#include "UI/Tips/TouchIsolationLayer.h"
#include "engine/action.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

EnterGameLayer* g_pEnterGameLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr float kCellWidth = 640, kCellHeight = 125;
// The details panel waits off to the right and slides by kPanelSlide, so it comes to rest at 1200
// - 817 = 383.
constexpr float kPanelHiddenX = 1200;
constexpr float kPanelSlide = 817;
constexpr float kTopY = 730;
// Reaching this number of boards triggers a log assertion. Cells are recycled, and a 500 high view
// holds four rows of 125, so the count is expected to stay well below it.
constexpr int kMaxBoards = 12;
constexpr int kGuideListStep = 10;
constexpr int kGuideDetailsStep = 11;
constexpr int kGuideReturnStep = 14;

const SMissionBaseData* missionRow(int id) {
    return GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(id)) : nullptr;
}

template <class F>
void onEnded(eng::ui::Widget* widget, F f) {
    if (widget)
        widget->addTouchEventListener([f](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) f();
        });
}

// Puts the shared tag on a slide so that stopActionByTag can end it without touching the node's
// other actions. The argument must really be a finite action, such as a sequence, because the cast
// isn't checked.
eng::FiniteTimeAction* tagged(eng::Action* action) {
    action->setTag(EnterGameLayer::kActionTag);
    return static_cast<eng::FiniteTimeAction*>(action);
}

}  // namespace

// --- one board -------------------------------------------------------------------------------

bool EnterGameItemLayer::init() {
    // Only a layout that fails to load makes init fail. A widget not found stays null and is
    // tested where it is used.
    if (!initializeLayerFromJsonFile(BoardLayout::kFile)) return false;
    using LoginLayouts::Find;
    m_pFrame = Find<eng::ui::ImageView>(m_pLayoutRoot, BoardLayout::kFrame);
    m_pNewMark = Find<eng::ui::ImageView>(m_pLayoutRoot, BoardLayout::kNewMark);
    m_pTries = Find<eng::ui::Label>(m_pLayoutRoot, BoardLayout::kTries);
    m_pName = Find<eng::ui::Label>(m_pLayoutRoot, BoardLayout::kName);
    m_pStamina = Find<eng::ui::Label>(m_pLayoutRoot, BoardLayout::kStamina);
    m_apStars[0] = Find<eng::ui::ImageView>(m_pLayoutRoot, BoardLayout::kStar1);
    m_apStars[1] = Find<eng::ui::ImageView>(m_pLayoutRoot, BoardLayout::kStar2);
    m_apStars[2] = Find<eng::ui::ImageView>(m_pLayoutRoot, BoardLayout::kStar3);
    return true;
}

// Fills one board from the mission's row and challenge record. A missing row returns early and
// leaves the old texts standing. Boards are reused for different missions, so whatever the last
// one showed has to be overwritten or hidden here.
void EnterGameItemLayer::SetBoardInfo(int missionId, int order) {
    m_iMissionId = missionId;
    // No real order has the value -9, so the next initializeTableCellBack sees a difference and
    // slides the board in instead of placing it at once.
    m_iShownOrder = -9;
    m_iOrder = order;
    const SMissionBaseData* row = missionRow(missionId);
    if (!row) return;
    const GameNet::SMissionChallengeDataInfo* record =
        CGmameResetBuyTimesData::ShareData()->getMissionChallengeInfoByID(static_cast<uint32_t>(missionId));
    // No record means no attempts used. With 10 tries a day and 3 used the label reads "7/10".
    const int used = record ? record->cTimes : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", row->GetDailyTimes() - used, row->GetDailyTimes());
    if (m_pTries) m_pTries->setText(text);
    if (m_pName) m_pName->setText(row->szName ? row->szName : "");
    std::snprintf(text, sizeof text, "%d", row->GetStaminaCost());
    if (m_pStamina) m_pStamina->setText(text);
    for (eng::ui::ImageView* star : m_apStars)
        if (star) star->setVisible(false);
    // The mission the player has reached but not yet challenged gets the new mark. The early
    // return skips the stars, which were hidden just above.
    if (static_cast<uint32_t>(missionId) == Data::g_PassMissionInfo.dwMissionId && Data::g_PassMissionInfo.byChallenged == 0) {
        if (m_pNewMark) {
            m_pNewMark->loadTexture(StagePictures::kNewMark);
            m_pNewMark->setPosition(eng::Vec2(-270, 42));
            m_pNewMark->setRotation(-15);
            m_pNewMark->setScale(1.0f);
            m_pNewMark->setVisible(true);
        }
        return;
    }
    // Without a record the stars stay hidden from the loop above.
    if (record) SetQualityStarPosition(m_apStars, 3, 410, 35, record->cStar);
    if (m_pNewMark) m_pNewMark->setVisible(false);
}

// --- the list --------------------------------------------------------------------------------

EnterGameLayer::EnterGameLayer() { DM_CLAIM_INSTANCE(g_pEnterGameLayer, EnterGameLayer); }

EnterGameLayer::~EnterGameLayer() {
    DM_DROP_INSTANCE(g_pEnterGameLayer, EnterGameLayer);
    ForgetBattleReminderOwner(this);  // a reminder still open never turns this list's touch back on
    // The table holds plain pointers to this layer as data source and delegate. They are cleared
    // before the release, so a table that someone else still holds can't call into a destroyed
    // list.
    ReleaseTableLink();
    // Balances the retain in InitTableView.
    if (m_pTableView) m_pTableView->release();
}

void EnterGameLayer::ReleaseTableLink() {
    if (!m_pTableView) return;
    m_pTableView->setDataSource(nullptr);
    m_pTableView->setDelegate(nullptr);
}

bool EnterGameLayer::init() {
    if (!CFilterLayer::initializeLayerFromJsonFile(Guanka2Layout::kFile, kPriority)) return false;
    using LoginLayouts::Find;
    using LoginLayouts::FindWidget;
    m_pPanel = Find<eng::ui::ImageView>(m_pLayoutRoot, Guanka2Layout::kPanel);
    if (m_pPanel) m_pPanel->setPositionX(kPanelHiddenX);
    m_pDropHeader = FindWidget(m_pLayoutRoot, Guanka2Layout::kDropHeader);
    m_pTitle = Find<eng::ui::Label>(m_pLayoutRoot, Guanka2Layout::kTitle);
    onEnded(FindWidget(m_pLayoutRoot, Guanka2Layout::kBackBtn), [this] { OnBtn_Reback_Click(); });
    onEnded(FindWidget(m_pLayoutRoot, Guanka2Layout::kCancelBtn), [this] { OnBtn_Cancel_Click(); });
    onEnded(FindWidget(m_pLayoutRoot, Guanka2Layout::kBeginBtn), [this] { OnBtn_Begin_Click(); });
    onEnded(FindWidget(m_pLayoutRoot, Guanka2Layout::kSweepBtn), [this] { OnBtn_SaoDang_Click(); });
    m_pArrows[0] = FindWidget(m_pLayoutRoot, Guanka2Layout::kArrowA);
    m_pArrows[1] = FindWidget(m_pLayoutRoot, Guanka2Layout::kArrowB);
    for (eng::ui::Widget* arrow : m_pArrows) {
        BlinkForever(arrow);
        if (arrow) arrow->setVisible(false);
    }
    m_pDropList = Find<eng::ui::ListView>(m_pLayoutRoot, Guanka2Layout::kDropList);
    if (m_pDropList) {
        // Cloned before the list is emptied, since removeAllItems drops the layout's original
        // item.
        if (eng::ui::Widget* model = m_pDropList->getItem(0)) m_pDropList->setItemModel(model->clone());
        m_pDropList->removeAllItems();
        m_pDropList->setEdgeListener([this](eng::ui::ListView*, int state) {
            // State 0 hides both arrows, 1 shows the first, 2 the second and 3 both. Other values
            // leave the arrows as they are.
            if (state < 0 || state > 3) return;
            if (m_pArrows[0]) m_pArrows[0]->setVisible(state == 1 || state == 3);
            if (m_pArrows[1]) m_pArrows[1]->setVisible(state == 2 || state == 3);
        });
    }
    m_pTopBoard = EnterGameItemLayer::create();
    if (m_pTopBoard) {
        m_pTopBoard->setPosition(eng::Vec2(0, kTopY));
        m_pTopBoard->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_pTopBoard->setVisible(false);
        // The order of 1 draws this board above the table, which is added with the default order,
        // so it covers the rows while it moves.
        addChild(m_pTopBoard, 1);
    }
    return true;
}

// The table is switched separately from the touch group, and it doesn't exist until the first
// InitTableView.
void EnterGameLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTableView) m_pTableView->setTouchEnabled(enabled);
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

void EnterGameLayer::onEnter() {
    CFilterLayer::onEnter();
    if (g_GuideId != 0 && IsTheSameGuideStepIds(kGuideListStep, 0)) {
        // Blocks touches while the boards slide in during this guide step. AddNoviceGuideLayer
        // takes the block away when the last board has arrived.
        AddTouchIsolationLayer();
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "EnterGameLayer::AddTouchIsolationLayer g_GuideId=%d", g_GuideId);
    }
    // Takes all boards out of the cascade. tableCellAtIndex gives an order back to those the
    // reload uses, and the rest keep -1 and are skipped.
    for (EnterGameItemLayer* board : m_Boards) board->m_iOrder = -1;
    // A list left with its details in shows the new node's missions, not the old details.
    if (m_bDetailsOpen) {
        if (m_pPanel) {
            m_pPanel->stopActionByTag(kActionTag);
            m_pPanel->setPositionX(kPanelHiddenX);
        }
        // Must be false before InitTableView, which otherwise takes its return-to-list branch and
        // never reads the new chapter's missions.
        m_bDetailsOpen = false;
        if (m_pTableView && !m_pTableView->getParent()) addChild(m_pTableView);
    }
    InitTableView();
    if (m_pDropList) m_pDropList->setVisible(false);
    if (m_pDropHeader) m_pDropHeader->setVisible(false);
    // Sorting has to come first, because the cascade takes its step from the last board and ties
    // the guide callback to it.
    SortCellItem();
    initializeTableCellBack();
    // Undoes what onShrink and an unfinished selection left behind: a list that was closed by
    // shrinking comes back with a vertical scale of 0.
    m_fShrinkPercent = 100;
    m_bSelecting = false;
    setScaleY(1.0f);
}

void EnterGameLayer::onExit() {
    if (IsTheSameGuideStepIds(kGuideDetailsStep, 0)) {
        if (g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
        // Moves guide 1118 on by the last digit of the chosen mission: for mission 1203 it becomes
        // 1117 + 3 = 1120.
        if (g_GuideId == 1118) g_GuideId = static_cast<uint16_t>(1117 + missionAt(m_iSelectedIndex) % 10);
    }
    CFilterLayer::onExit();
}

// Answers 0 for an index outside the list, including when the list is empty.
int EnterGameLayer::missionAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_MissionIds.size()) ? m_MissionIds[static_cast<size_t>(index)] : 0;
}

// Has two uses. With the details open it only brings the existing list back, keeping ids and
// scroll position. Otherwise it reads the current chapter, creates the table on the first call and
// reloads it on later ones. Without a chapter the list and the title are empty.
void EnterGameLayer::InitTableView() {
    if (m_bDetailsOpen) {
        if (m_pPanel) m_pPanel->setPositionX(kPanelHiddenX);
        m_bDetailsOpen = false;
        // Back on the stage before the cascade starts, since initializeTableCellBack skips boards
        // that aren't running.
        if (m_pTableView && !m_pTableView->getParent()) addChild(m_pTableView);
        initializeTableCellBack();
        if (m_pTopBoard) m_pTopBoard->setVisible(false);
        return;
    }
    m_MissionIds.clear();
    const SChapterBaseData* row = Data::g_pIntoNormalChapter;
    if (row) m_MissionIds = ListedMissionIds(*row);
    if (!m_pTableView) {
        m_pTableView = CTableViewEX::create(this, eng::Size(700, 500));
        if (!m_pTableView) return;
        m_pTableView->setScaleSpriteCallback(eng::CallFuncND::create(
            [](eng::Node*, void* data) {
                auto* info = static_cast<STouchCellInfo*>(data);
                if (!info || !info->pCell) return;
                auto* board = dynamic_cast<EnterGameItemLayer*>(info->pCell->getChildByTag(kBoardTag));
                if (!board || !board->frame()) return;
                // The pressed board grows to 1.1 only while the finger is over its frame, and
                // returns to 1.0 when it slides off or lifts.
                const bool inside = info->bPressed && info->pTouch && isInsideTouch(info->pTouch, board->frame());
                board->frame()->setScale(inside ? 1.1f : 1.0f);
            },
            m_pTableView->getPTouch()));
        m_pTableView->setTouchPriority(kTablePriority);
        m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
        m_pTableView->setPosition(eng::Vec2(30, 350));
        m_pTableView->setDelegate(this);
        m_pTableView->setTouchEnabled(true);
        m_pTableView->setBounceable(false);
        m_pTableView->setEnableAdjust(true);
        m_pTableView->setFiducialScale(0.1f);
        m_pTableView->setAdjustAnimVelocity(1000.0f);
        // An extra reference, because ShowListGiftsItem takes the table off its parent and it must
        // survive until it is added again.
        m_pTableView->retain();
        addChild(m_pTableView);
        m_pTableView->reloadData();
    } else if (!m_Boards.empty()) {
        m_pTableView->reloadData();
        m_pTableView->setContentOffset(m_pTableView->minContainerOffset(), false);
    }
    if (m_pTitle) m_pTitle->setText(row && row->szName ? row->szName : "");
    if (m_pTopBoard) m_pTopBoard->setVisible(false);
}

eng::Size EnterGameLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int EnterGameLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(m_MissionIds.size());
}

eng::TableViewCell* EnterGameLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    EnterGameItemLayer* board = nullptr;
    if (cell) {
        // Behind the details panel a recycled cell goes back unchanged, so its board keeps the
        // order and texts that the return to the list relies on.
        if (m_bDetailsOpen) return cell;
        board = dynamic_cast<EnterGameItemLayer*>(cell->getChildByTag(kBoardTag));
    } else {
        cell = eng::TableViewCell::create();
        board = EnterGameItemLayer::create();
        if (board) {
            cell->addChild(board, 0, kBoardTag);
            // Remembered in a plain pointer list for the slides. The cell owns the board, and a
            // recycled cell brings its board along, so a board is entered once, on creation.
            m_Boards.push_back(board);
            if (m_Boards.size() >= kMaxBoards) LogAssert(nullptr, "tableCellAtIndex", 526);
        }
    }
    if (!board) return cell;
    const int index = static_cast<int>(idx);
    board->SetBoardInfo(missionAt(index), -1);
    // Counts from the far end of the list: with 5 missions index 0 gets order 4 and index 4 gets
    // order 0. It has to follow SetBoardInfo, which has just written -1.
    board->m_iOrder = static_cast<int>(m_MissionIds.size()) - index - 1;
    board->setPosition(eng::Vec2(-20, 0));
    return cell;
}

// Sorts ascending by order. Unused boards with -1 gather at the front, and back() holds the
// highest order, on which both cascades base their step.
void EnterGameLayer::SortCellItem() {
    for (size_t i = 0; i < m_Boards.size(); ++i)
        for (size_t j = i + 1; j < m_Boards.size(); ++j)
            if (m_Boards[j]->m_iOrder < m_Boards[i]->m_iOrder) std::swap(m_Boards[i], m_Boards[j]);
}

void EnterGameLayer::initializeTableCellBack() {
    // The delay of a board is its order times this step, so order 0 starts at once and the highest
    // order last. An empty list passes -1.
    const float step = CascadeStepDelay(m_Boards.empty() ? -1 : m_Boards.back()->m_iOrder);
    const int count = static_cast<int>(std::max<size_t>(m_Boards.size(), 1));
    for (size_t i = 0; i < m_Boards.size(); ++i) {
        EnterGameItemLayer* board = m_Boards[i];
        if (board->m_iOrder < 0 || !board->isRunning()) continue;
        Logger::LogTrace("m_Iorder = %d, iReal=%d", board->m_iOrder, board->m_iOrder % count);
        // True for the board that was tapped: touchCell parked it and noted its order. It is put
        // straight into place because the top board has just travelled back down to that spot.
        if (board->m_iShownOrder == board->m_iOrder) {
            board->setPosition(eng::Vec2(-20, 0));
            continue;
        }
        // Starts off to the right; the move of -720 then ends at 700 - 720 = -20, the resting x
        // set in tableCellAtIndex.
        board->setPosition(eng::Vec2(700, board->getPositionY()));
        const bool last = i + 1 == m_Boards.size();
        // The board with the longest delay also reports that the list has arrived, so the guide
        // doesn't point at rows that are still moving.
        eng::FiniteTimeAction* end = last ? static_cast<eng::FiniteTimeAction*>(eng::CallFuncN::create([this](eng::Node* n) {
            StopAction(n);
            AddNoviceGuideLayer();
        }))
                                          : eng::CallFuncN::create([this](eng::Node* n) { StopAction(n); });
        board->runAction(tagged(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(board->m_iOrder) * step),
                                                      eng::MoveBy::create(0.25f, eng::Vec2(-720, 0)), end)));
    }
}

// Lifts the touch block from onEnter before opening the guide step, since the player has to be
// able to tap the row it points at.
void EnterGameLayer::AddNoviceGuideLayer() {
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "EnterGameLayer::AddNoviceGuideLayer g_GuideId=%d", g_GuideId);
    if (g_GuideId != 0 && IsTheSameGuideStepIds(kGuideListStep, 0)) {
        RemoveTouchIsolationLayer();
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "EnterGameLayer::RemoveTouchIsolationLayer g_GuideId=%d", g_GuideId);
    }
    OpenSameGuidesStep(kGuideListStep, 0);
}

void EnterGameLayer::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) {
    if (!cell) return;
    auto* board = dynamic_cast<EnterGameItemLayer*>(cell->getChildByTag(kBoardTag));
    const CTableViewEX* view = dynamic_cast<CTableViewEX*>(table);
    const eng::Touch* touch = view ? view->getTheTouch() : nullptr;
    // When no touch can be read from the table, a tap on a cell that has a board frame counts as
    // inside.
    const bool inside = board && board->frame() && (!touch || isInsideTouch(touch, board->frame()));
    touchCell(cell->getIdx(), inside);
}

// Starts the change from list to details. The tap must hit the frame and no selection may be
// running; otherwise just the index and the mission id are recorded. With the details already open
// neither is changed.
void EnterGameLayer::touchCell(int index, bool insideFrame) {
    if (!m_bDetailsOpen) {
        m_iSelectedIndex = index;
        if (!m_bSelecting && insideFrame) {
            EventSystem::Sound::playEffect(kClickSound);
            // An answer of 1 ends the tap before any board moves, so the list stays as it was.
            if (ShowBuyChallengeTimeLayer(this, missionAt(index)) == 1) return;
            m_bSelecting = true;
            SortCellItem();
            const float step = CascadeStepDelay(m_Boards.empty() ? -1 : m_Boards.back()->m_iOrder);
            // The same reversal as in tableCellAtIndex: with 5 missions a tap on index 1 looks for
            // order 3.
            const int tappedOrder = static_cast<int>(m_MissionIds.size()) - 1 - index;
            for (EnterGameItemLayer* board : m_Boards) {
                if (board->m_iOrder < 0) continue;
                if (board->m_iOrder == tappedOrder && m_pTopBoard) {
                    const float y = TopBoardY(board->m_iOrder);
                    m_pTopBoard->setPosition(eng::Vec2(0, y));
                    m_pTopBoard->setVisible(true);
                    m_pTopBoard->SetBoardInfo(missionAt(index), -1);
                    // Kept for beginTableCellAction, which moves the board down by the same
                    // distance. A start at 480 gives 730 - 480 = 250 both ways.
                    m_fMoveDistance = kTopY - y;
                    m_pTopBoard->stopActionByTag(kActionTag);
                    // Order 0 needs no travel, but it still runs a sequence with no delay, because
                    // StopAction at its end is what opens the details.
                    if (board->m_iOrder == 0) {
                        m_pTopBoard->setPosition(eng::Vec2(0, kTopY));
                        m_pTopBoard->runAction(tagged(eng::Sequence::create(
                            eng::DelayTime::create(0), eng::CallFuncN::create([this](eng::Node* n) { StopAction(n); }))));
                    } else {
                        m_pTopBoard->runAction(tagged(eng::Sequence::create(
                            eng::DelayTime::create(static_cast<float>(board->m_iOrder) * step),
                            eng::MoveBy::create(0.25f, eng::Vec2(0, kTopY - y)),
                            eng::CallFuncN::create([this](eng::Node* n) { StopAction(n); }))));
                    }
                    // Marks the top board as the one whose arrival opens the details. The row
                    // boards also end in StopAction, but without this flag they just stop.
                    m_pTopBoard->m_bMoving = true;
                    // The row board jumps aside because the top board now stands in for it. Noting
                    // its order as shown makes initializeTableCellBack place it without a slide on
                    // the way back.
                    board->setPosition(eng::Vec2(700, 0));
                    board->m_iShownOrder = board->m_iOrder;
                } else if (board->isRunning()) {
                    board->runAction(tagged(eng::Sequence::create(
                        eng::DelayTime::create(static_cast<float>(board->m_iOrder) * step),
                        eng::MoveBy::create(0.15f, eng::Vec2(720, 0)),
                        eng::CallFuncN::create([this](eng::Node* n) { StopAction(n); }))));
                    // Marks the board as not shown, so that it slides in again on the way back.
                    board->m_iShownOrder = -9;
                }
            }
        }
        g_iMissionID = missionAt(m_iSelectedIndex);
    }
    if (IsTheSameGuideStepIds(kGuideListStep, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    Game::OpenPlotLayer(2, 1);
}

// Common end of the board slides. For most boards it just ends the tagged action; for the top
// board during a selection it opens the details, fixes the exact resting position and clears both
// flags, so that a later call can't open them a second time.
void EnterGameLayer::StopAction(eng::Node* node) {
    if (!node) return;
    node->stopActionByTag(kActionTag);
    auto* board = dynamic_cast<EnterGameItemLayer*>(node);
    if (!m_bSelecting || !board || !board->m_bMoving) return;
    ShowListGiftsItem(missionAt(m_iSelectedIndex));
    board->setPosition(eng::Vec2(0, kTopY));
    m_bSelecting = false;
    board->m_bMoving = false;
    OpenSameGuidesStep(kGuideDetailsStep, 0);
}

void EnterGameLayer::ShowListGiftsItem(int missionId) {
    if (m_bDetailsOpen) return;
    // Removed without cleanup and kept alive by the retain in InitTableView, so the same table
    // with its boards can be added again.
    if (m_pTableView) m_pTableView->removeFromParentAndCleanup(false);
    if (m_pPanel) {
        // The slide is relative, so the panel is first set to its starting point; otherwise a
        // leftover position would shift where it stops.
        m_pPanel->setPositionX(kPanelHiddenX);
        m_pPanel->runAction(tagged(eng::Sequence::create(
            eng::MoveBy::create(0.15f, eng::Vec2(-kPanelSlide, 0)),
            eng::CallFuncN::create([](eng::Node* n) { n->stopActionByTag(kActionTag); }))));
    }
    m_bDetailsOpen = true;
    const int drops = FillMissionDrops(m_pDropList, missionId);
    if (m_pDropList) m_pDropList->setVisible(drops > 0);
    if (m_pDropHeader) m_pDropHeader->setVisible(drops > 0);
}

void EnterGameLayer::RefreshMissionItem() {
    // Reads the global mission id that touchCell sets, so the top board shows the current tries
    // and stars of the selected mission.
    if (m_pTopBoard) m_pTopBoard->SetBoardInfo(g_iMissionID, -1);
}

void EnterGameLayer::OnBtn_Cancel_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    if (m_pPanel)
        m_pPanel->runAction(tagged(eng::Sequence::create(eng::MoveBy::create(0.15f, eng::Vec2(kPanelSlide, 0)),
                                                         eng::CallFunc::create([this] { beginTableCellAction(); }))));
    if (m_pDropList) m_pDropList->setVisible(false);
    if (m_pDropHeader) m_pDropHeader->setVisible(false);
}

// Second step: the top board goes down to the row it came from. m_bDetailsOpen is still true at
// the end, so InitTableView takes its short branch, which restores the table and hides this board.
void EnterGameLayer::beginTableCellAction() {
    if (m_pPanel) m_pPanel->stopActionByTag(kActionTag);
    if (!m_pTopBoard) return;
    m_pTopBoard->runAction(tagged(eng::Sequence::create(eng::MoveBy::create(0.25f, eng::Vec2(0, -m_fMoveDistance)),
                                                        eng::CallFuncN::create([this](eng::Node* n) {
                                                            n->stopActionByTag(kActionTag);
                                                            InitTableView();
                                                        }))));
}

void EnterGameLayer::OnBtn_Begin_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    // A second tap while the enter request is awaited does nothing.
    if (IsRequestAwaited()) return;
    const int mission = missionAt(m_iSelectedIndex);
    // The battle starts only on an answer of 0. The chapter flag stays 0 because the list itself
    // was built from g_pIntoNormalChapter, so there is nothing new to record.
    if (ShowBuyChallengeTimeLayer(this, mission) == 0) Game::OpenInterfaceBattleLayer(static_cast<unsigned>(mission), 0, 1, 0);
}

void EnterGameLayer::OnBtn_SaoDang_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    execSaoDang(missionAt(m_iSelectedIndex), this);
}

void EnterGameLayer::OnBtn_Reback_Click() {
    EventSystem::Sound::playEffect(kClickSound);
    if (IsTheSameGuideStepIds(kGuideReturnStep, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    schedule(&EnterGameLayer::onShrink, 0.005f);
}

// Each tick takes 5 percent off the height. From 100 it takes 20 ticks: at 5 it still goes on, and
// at 0 the layer is removed.
void EnterGameLayer::onShrink(float) {
    m_fShrinkPercent -= 5;
    setScaleY(m_fShrinkPercent / 100.0f);
    if (m_fShrinkPercent >= 5) return;
    // Stopped by hand because the removal below does no cleanup and would leave the timer
    // scheduled. A layer that someone still holds can return through onEnter, which restores the
    // scale.
    unschedule(&EnterGameLayer::onShrink);
    removeFromParentAndCleanup(false);
}

}  // namespace Dunmarrow
