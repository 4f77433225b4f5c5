/*
 * Draws the day's score, bar, boxes and task table from CEveryDayUIData and turns taps on the
 * boxes into claims or previews. init loads the layout, binds the buttons, draws the top part and
 * then builds the table, which asks this layer for its cells. Later data changes come in through
 * RefreshTopInfo and RefreshTableView, which keep no copy of the state. The global pointer lets
 * the rows and the refresh handler reach the pop-up, and keeps the opener from making a second
 * one.
 */
#include "UI/DailyTask/EveryDayTaskLayer.h"

#include <string>

#include "Data/doc/DailyTaskData.h"
#include "Data/doc/ActivityUIHooks.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/DailyTask/DailyBoxLayer.h"
#include "UI/DailyTask/DailyTaskLayouts.h"
#include "UI/DailyTask/EveryDayTaskItemLayer.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CEveryDayTaskLayer* g_pEveryDayTaskLayer = nullptr;

namespace {
constexpr int kClickSound = 2;
// A view 650 high over cells of 150 shows four whole rows and a third of the next.
const eng::Size kTableSize(720, 650);
const eng::Vec2 kTableAt(26, 178);
const eng::Size kCellSize(768, 150);
const eng::Vec2 kRowAt(-23, 0);

// The listener keeps a bare pointer to the layer, so it suits only widgets of that layer's own
// layout. A widget the layout lacks is passed over.
void bindEnded(eng::ui::Widget* widget, void (CEveryDayTaskLayer::*handler)(), CEveryDayTaskLayer* layer) {
    if (!widget) return;
    widget->addTouchEventListener([layer, handler](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) (layer->*handler)();
    });
}
}  // namespace

CEveryDayTaskLayer::CEveryDayTaskLayer() { DM_CLAIM_INSTANCE(g_pEveryDayTaskLayer, CEveryDayTaskLayer); }

CEveryDayTaskLayer::~CEveryDayTaskLayer() {
    // The table holds this layer as its data source and may outlive this destructor body; cleared,
    // it cannot call back into a layer being destroyed.
    if (m_pTableView) m_pTableView->setDataSource(nullptr);
    DM_DROP_INSTANCE(g_pEveryDayTaskLayer, CEveryDayTaskLayer);
}

eng::ui::Widget* CEveryDayTaskLayer::find(const char* path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CEveryDayTaskLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(DailyTaskLayout::kFile, kPriority)) return false;
    bindEnded(find(DailyTaskLayout::kExitBtn), &CEveryDayTaskLayer::BtExit, this);
    bindEnded(find(DailyTaskLayout::kBoxBtns[0]), &CEveryDayTaskLayer::BtBox1, this);
    bindEnded(find(DailyTaskLayout::kBoxBtns[1]), &CEveryDayTaskLayer::BtBox2, this);
    bindEnded(find(DailyTaskLayout::kBoxBtns[2]), &CEveryDayTaskLayer::BtBox3, this);
    RefreshTopInfo();
    InitTableView();
    return true;
}

void CEveryDayTaskLayer::onExit() {
    // A preview still open over the pop-up (the per-login release empties the node in order)
    // must not switch this pop-up's touch back on once it is gone.
    if (g_pDailyBoxLayer && g_pDailyBoxLayer->getTopLevel() == this) g_pDailyBoxLayer->initTopLevel(nullptr, true);
    leaveInstance(g_pEveryDayTaskLayer, this);
    CFilterLayer::onExit();
}

// The table is added straight to the layer and not to the loaded layout, so it is switched
// separately. Either pointer may still be null if init stopped early.
void CEveryDayTaskLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
    if (m_pTableView) m_pTableView->setTouchEnabled(enabled);
}

void CEveryDayTaskLayer::InitTableView() {
    // A repeated call reloads the existing table instead of adding a second one over it.
    if (m_pTableView) {
        RefreshTableView();
        return;
    }
    m_pTableView = CTableViewEX::create(this, kTableSize);
    if (!m_pTableView) return;
    m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTableView->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    m_pTableView->setPosition(kTableAt);
    // The rows load their own layout with this same priority, so the constant governs both the
    // scrolling and the row buttons.
    m_pTableView->setTouchPriority(kTablePriority);
    m_pTableView->setTouchEnabled(true);
    addChild(m_pTableView, 1);
    m_pTableView->reloadData();
}

void CEveryDayTaskLayer::RefreshTableView() {
    if (!m_pTableView) return;
    m_pTableView->reloadData();
    // Takes the list back to its first row without animation, so a refresh gives up the player's
    // scroll position.
    m_pTableView->setContentOffset(m_pTableView->minContainerOffset(), false);
}

void CEveryDayTaskLayer::RefreshTopInfo() {
    const CEveryDayUIData* data = CEveryDayUIData::SharedBaseData();
    if (auto* score = dynamic_cast<eng::ui::Label*>(find(DailyTaskLayout::kScoreLabel)))
        score->setText(std::to_string(data->getScore()));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(find(DailyTaskLayout::kScoreBar)))
        bar->setPercent(static_cast<float>(data->getSchedulePercent()));
    // The path arrays in the layout header have three entries each, so kBoxCount must not grow
    // without them.
    for (int box = 0; box < CEveryDayTaskBox::kBoxCount; ++box) {
        const bool ready = data->IsBoxSuccess(box);
        // Ready wins over taken, and a box that is neither shows as locked. The glow follows ready
        // alone.
        const char* picture = ready                     ? DailyTaskPictures::kBoxReady
                              : data->isBoxTaken(box)   ? DailyTaskPictures::kBoxOpened
                                                        : DailyTaskPictures::kBoxLocked;
        if (auto* button = dynamic_cast<eng::ui::Button*>(find(DailyTaskLayout::kBoxBtns[box])))
            button->loadTextures(picture, picture, picture);
        if (eng::ui::Widget* glow = find(DailyTaskLayout::kBoxGlows[box])) glow->setVisible(ready);
    }
}

void CEveryDayTaskLayer::sendBoxMsg(int box) {
    EventSystem::Sound::playEffect(kClickSound);
    CEveryDayUIData* data = CEveryDayUIData::SharedBaseData();
    // Only a ready box is claimed; a locked one and one already taken both fall through to the
    // preview.
    if (data->IsBoxSuccess(box)) {
        // Here the current index is a box number from 0 to 2, whereas a row's claim stores a task
        // type. It is set before the request goes out.
        data->setCurIndex(box);
        GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_DAILYBOX(static_cast<uint8_t>(box)),
                                GameNet::ENetWait::Spinner);
        return;
    }
    if (g_pDailyBoxLayer) return;  // one preview at a time
    CDailyBoxLayer* preview = CDailyBoxLayer::create();
    if (!preview) return;
    preview->showBox(box);
    // Ties the preview to this pop-up; onExit looks for this very link to undo it if the pop-up
    // goes first.
    preview->initTopLevel(this, false);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(preview);
}

void CEveryDayTaskLayer::BtExit() {
    EventSystem::Sound::playEffect(kClickSound);
    RemoveFromParent();
}

void CEveryDayTaskLayer::RemoveFromParent() {
    // Only the overlay node holds the pop-up: nothing of it is touched after the removal.
    removeFromParentAndCleanup(true);
    if (g_pDailyTaskRedLabel) g_pDailyTaskRedLabel->updateDailyTaskRedLabel();
}

eng::Size CEveryDayTaskLayer::cellSizeForTable(eng::TableView*) { return kCellSize; }

unsigned int CEveryDayTaskLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(CEveryDayUIData::SharedBaseData()->getTaskNum());
}

// A reused cell keeps its row under kRowTag, so a row is created only when none is found.
// InitItemInfo runs in either case, because a reused row still shows the task it had before. If no
// row can be made, the bare cell is returned, as the table still needs one.
eng::TableViewCell* CEveryDayTaskLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    auto* row = dynamic_cast<CEveryDayTaskItemLayer*>(cell->getChildByTag(kRowTag));
    if (!row) {
        row = CEveryDayTaskItemLayer::create();
        if (!row) return cell;
        row->setPosition(kRowAt);
        cell->addChild(row, 0, kRowTag);
    }
    row->InitItemInfo(static_cast<int>(idx));
    return cell;
}

// With a pop-up already open, that one is returned and topLevel is ignored. Null comes back only
// when the creation fails. A new layer joins the scene before it is tied to the layer beneath.
CEveryDayTaskLayer* OpenEveryDayTaskLayer(CGameBaseLayer* topLevel) {
    if (g_pEveryDayTaskLayer) return g_pEveryDayTaskLayer;
    CEveryDayTaskLayer* layer = CEveryDayTaskLayer::create();
    if (!layer) return nullptr;
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    layer->initTopLevel(topLevel, false);
    return layer;
}

}  // namespace Dunmarrow
