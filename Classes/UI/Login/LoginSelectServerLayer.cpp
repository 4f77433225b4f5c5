/*
 * Shows the game servers as a scrolling table over a looping background effect and lets the player
 * pick one. The table asks the layer for its row count and cells, and the cells carry row layers
 * that are filled anew from the shared server list whenever they are handed out. Entering the
 * scene reloads the table and starts a timer that unfolds the background with the table on it. A
 * tap writes the chosen list index to shared state and opens the server screen.
 */
#include "UI/Login/LoginSelectServerLayer.h"

#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/EffectData.h"
#include "Data/login/LoginState.h"
#include "Engine/GameScene.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Login/LoginCommon.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/armature/armature.h"
#include "engine/sprite.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
namespace L = LoginLayouts;
// The counter climbs from 0 in steps of 5 to 100, so the unfolding takes 20 ticks.
constexpr float kUnfoldStep = 5.0f;
constexpr float kUnfoldEnd = 100.0f;
constexpr float kUnfoldInterval = 0.0005f;
}  // namespace

// --- CLoginServerItemLayer ---------------------------------------------------------------------

bool CLoginServerItemLayer::init() {
    initializeLayerFromJsonFile(L::kRowFile, kTouchPriority, true);
    m_pHighlight = L::FindWidget(m_pLayoutRoot, L::kRowHighlight);
    if (m_pHighlight) m_pHighlight->setVisible(false);
    m_pFrame = L::FindWidget(m_pLayoutRoot, L::kRowFrame);
    // The three labels sit below the frame, so without it there is nothing more to look up. The
    // row still counts as created; SetInfo tolerates the null labels.
    if (!m_pFrame) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s: no %s", L::kRowFile, L::kRowFrame);
        LogAssert("No parent node!", __FUNCTION__, __LINE__);
        return true;
    }
    m_pIdLabel = L::Find<eng::ui::Label>(m_pLayoutRoot, L::kRowId);
    m_pStateLabel = L::Find<eng::ui::Label>(m_pLayoutRoot, L::kRowState);
    m_pNameLabel = L::Find<eng::ui::Label>(m_pLayoutRoot, L::kRowName);
    return true;
}

// Works on fresh and reused rows alike: visibility, highlight and texts are all set again, so
// nothing of the previous server remains. The entry is read during the call and its pointer is not
// kept.
void CLoginServerItemLayer::SetInfo(const GameNet::_SGameServerInfo* server) {
    if (m_pLayoutRoot) m_pLayoutRoot->setVisible(server != nullptr);
    if (!server) return;
    if (m_pHighlight) m_pHighlight->setVisible(server->wId == g_wShowServerID);
    // Sixteen bytes hold any 32-bit int: at most 11 characters with the sign, plus the terminator.
    char id[16];
    std::snprintf(id, sizeof id, "%d", static_cast<int>(server->wId));
    if (m_pIdLabel) m_pIdLabel->setText(id);
    if (m_pNameLabel) m_pNameLabel->setText(LoginUi::ServerNameText(*server));
    if (m_pStateLabel) m_pStateLabel->setText(LoginUi::ServerStateText(server->iState));
}

// --- CLoginSelectServerLayer -------------------------------------------------------------------

CLoginSelectServerLayer::CLoginSelectServerLayer() {
    logCreateNow("CLoginSelectServerLayer", this, __FUNCTION__, __LINE__);
}

CLoginSelectServerLayer::~CLoginSelectServerLayer() {
    // The effect must leave the scene before its armature file is unloaded below. After a normal
    // onExit the slots are already empty and this does nothing.
    delbgEffect();
    // The server screen loads the same effect again when it shows.
    if (CEffectAnimationData* effects = LoginUi::Effects()) effects->removeArmatureFile(kBackgroundEffect);
    // The table was given this layer as data source and delegate. Both are cleared while the layer
    // is still whole, because the child nodes are torn down later, by the base class.
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
    logDestroyNow("CLoginSelectServerLayer", this, __FUNCTION__, __LINE__);
}

bool CLoginSelectServerLayer::init() {
    initializeLayerFromJsonFile(L::kListFile);
    m_pBackground = eng::Sprite::create(L::kListSprite);
    // Without the sprite the layer still opens, but has no table; the later methods test both
    // pointers for that reason.
    if (!m_pBackground) return true;
    // With the anchor on the bottom edge, scaling in Y makes the picture grow upwards from y = 80
    // instead of from its middle.
    m_pBackground->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    m_pBackground->setPosition(eng::Vec2(384, 80));
    addChild(m_pBackground);
    m_pTableView = CTableViewEX::create(this, eng::Size(kCellWidth, 810));
    if (!m_pTableView) return true;
    m_pTableView->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTableView->setPosition(eng::Vec2(5, 40));
    m_pTableView->setTouchEnabled(true);
    m_pTableView->setBounceable(false);
    m_pTableView->setEnableAdjust(true);
    m_pTableView->setFiducialScale(0.1f);
    m_pTableView->setAdjustAnimVelocity(1000.0f);
    m_pTableView->setDelegate(this);
    // The row count has to be taken before reloadData, which asks for it through
    // numberOfCellsInTableView.
    InitViewInfo();
    // As a child of the background, the table is scaled along with it while it unfolds.
    m_pBackground->addChild(m_pTableView);
    m_pTableView->reloadData();
    return true;
}

// The count is a snapshot: the table keeps this number of rows even if the server list changes
// afterwards.
void CLoginSelectServerLayer::InitViewInfo() {
    m_vRows.clear();
    m_uRows = static_cast<unsigned int>(Data::g_gsServerList.size());
}

void CLoginSelectServerLayer::onEnter() {
    eng::Layer::onEnter();
    addbgEffect();
    if (m_pTableView) {
        // Refills the rows from the current list, so server states and the highlight are up to
        // date on entering.
        m_pTableView->reloadData();
        m_pTableView->setContentOffset(m_pTableView->minContainerOffset(), false);
    }
    m_fCounter = 0;
    // Starts at the scale the first tick will set (5 / 100), so the picture is not seen at full
    // height beforehand.
    if (m_pBackground) m_pBackground->setScaleY(0.05f);
    schedule(&CLoginSelectServerLayer::SheculdeScaleLayer, kUnfoldInterval);
}

void CLoginSelectServerLayer::onExit() {
    unschedule(&CLoginSelectServerLayer::SheculdeScaleLayer);
    delbgEffect();
    CGameBaseLayer::onExit();
}

void CLoginSelectServerLayer::addbgEffect() {
    // An occupied slot at this point means an earlier effect was not taken down, which is
    // reported; onExit normally empties them.
    for (eng::Armature* slot : m_pEffects)
        if (slot) LogAssert(nullptr, "addbgEffect", __LINE__);
    eng::Armature* effect = LoginUi::CreateLoopingEffect(kBackgroundEffect, 384, 640);
    if (!effect) return;
    if (m_pLayoutRoot) m_pLayoutRoot->addNode(effect, 1);
    else addChild(effect, 1);
    // The slot is taken by reference so that the effect is stored in the array, where delbgEffect
    // finds it.
    for (eng::Armature*& slot : m_pEffects) {
        if (slot) continue;
        slot = effect;
        break;
    }
}

// Clearing each slot after the removal makes a second call harmless, as when onExit is followed by
// the destructor.
void CLoginSelectServerLayer::delbgEffect() {
    for (eng::Armature*& slot : m_pEffects) {
        if (!slot) continue;
        slot->removeFromParentAndCleanup(true);
        slot = nullptr;
    }
}

// Progress goes by ticks, not by elapsed time: tick 1 gives a scale of 0.05, tick 10 gives 0.5,
// and tick 20 reaches 1.0 and stops the timer.
void CLoginSelectServerLayer::SheculdeScaleLayer(float) {
    m_fCounter += kUnfoldStep;
    if (m_pBackground) m_pBackground->setScaleY(m_fCounter / 100.0f);
    if (m_fCounter < kUnfoldEnd) return;
    if (m_pBackground) m_pBackground->setScale(1.0f);
    unschedule(&CLoginSelectServerLayer::SheculdeScaleLayer);
}

eng::Size CLoginSelectServerLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CLoginSelectServerLayer::numberOfCellsInTableView(eng::TableView*) { return m_uRows; }

// A recycled cell already carries its row under kRowTag; only a new cell gets a new row, so
// m_vRows lists the rows created, not the servers. If no row can be made, the cell is returned
// empty.
eng::TableViewCell* CLoginSelectServerLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    if (!table || idx >= m_uRows) return nullptr;
    eng::TableViewCell* cell = table->dequeueCell();
    CLoginServerItemLayer* row = nullptr;
    if (cell) {
        row = dynamic_cast<CLoginServerItemLayer*>(cell->getChildByTag(kRowTag));
    } else {
        cell = eng::TableViewCell::create();
        row = CLoginServerItemLayer::create();
        if (cell && row) {
            row->setPosition(eng::Vec2(0, -10));
            cell->addChild(row, 0, kRowTag);
            m_vRows.push_back(row);
        }
    }
    // A later login can leave the list shorter than the rows counted when this screen was built.
    const auto& list = Data::g_gsServerList;
    // With 10 rows counted and 8 servers left, rows 8 and 9 get null and hide their layout.
    if (row) row->SetInfo(idx < list.size() ? &list[idx] : nullptr);
    return cell;
}

void CLoginSelectServerLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    // Checked against the live list and not m_uRows, since a hidden surplus row still has a cell
    // that can be tapped.
    if (!cell || cell->getIdx() < 0 || static_cast<size_t>(cell->getIdx()) >= Data::g_gsServerList.size()) return;
    // This is the position in g_gsServerList, not the server's wId.
    g_iSelectServerIndex = cell->getIdx();
    Game::CRootScene::OpenInterface(Game::UILT_LoginSelectSever);
}

}  // namespace Dunmarrow
