/*
 * Runs a tick list of unworn pieces from opening to the server's reply. Entering creates the
 * quality filter and refreshes; each refresh reads the pieces from the bag, ticks them if a
 * quality is chosen and reloads the table. Ticks are bag positions in the global
 * g_ChooseHeroIndexList. SendTicked turns them into unique ids and keeps those, and
 * DestroyRequested later uses up exactly that list. Derived lists call initList first and supply
 * the request builder.
 */
#include "UI/Equip/Picker/EquipBulkSelectLayer.h"

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/role/Bag.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "UI/Common/ItemTableCell.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Equip/Picker/EquipPickerRules.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/HeroList/HeroListCommon.h"
#include "UI/HeroList/QualityFilterLayer.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
constexpr unsigned kTooManyText = 301;
const eng::Vec2 kTablePosition(13, 285);
const eng::Size kTableSize(740, 700);
const eng::Vec2 kItemPosition(-15, 0);
using Data::g_ChooseHeroIndexList;
}  // namespace

// Gives back the references taken on cells, filter and table. The table is detached first, so if
// something else still holds it, it cannot call into a destroyed list. After onExit the filter is
// already null and is not released twice.
CEquipBulkSelectLayer::~CEquipBulkSelectLayer() {
    for (CEquipSelectListItem* item : m_Cells) item->release();
    if (m_pFilter) m_pFilter->release();
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
        m_pTable->release();
    }
}

bool CEquipBulkSelectLayer::initList(const char* file, const char* returnBtn, const char* filterBtn) {
    if (!CFilterLayer::initializeLayerFromJsonFile(file, EquipPicker::kListPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, returnBtn), [this] { ReturnBtn(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, filterBtn), [this] { QualityFilterBtn(); });
    m_pTable = CTableViewEX::create(this, kTableSize);
    if (!m_pTable) return false;
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    m_pTable->setPosition(kTablePosition);
    m_pTable->setTouchPriority(EquipPicker::kListPriority);
    m_pTable->setDelegate(this);
    m_pTable->retain();
    addChild(m_pTable);
    return true;
}

void CEquipBulkSelectLayer::onEnter() {
    CFilterLayer::onEnter();
    // Drops ticks left by another screen before the first refresh.
    g_ChooseHeroIndexList.clear();
    if (!m_pFilter) {
        m_pFilter = QualityFilterLayer::create();
        if (m_pFilter) m_pFilter->retain();
    }
    if (m_pFilter) m_pFilter->setQualityFilterCallback([this] { RefreshData(); });
    OnOpened();
    RefreshData();
}

void CEquipBulkSelectLayer::onExit() {
    if (m_pFilter) {
        // The callback captures this layer, so it is cleared before the filter is let go. The
        // filter hangs on a scene node, not under this list, and would otherwise stay on screen.
        m_pFilter->setQualityFilterCallback(nullptr);
        if (m_pFilter->getParent()) m_pFilter->removeFromParentAndCleanup(true);
        m_pFilter->release();
        m_pFilter = nullptr;
    }
    CFilterLayer::onExit();
}

void CEquipBulkSelectLayer::RefreshData() {
    static const std::vector<int> kEvery;
    // Without a filter layer the bag gets an empty quality list, the same as a filter with nothing
    // chosen.
    Data::g_player.GetBag().GetEquipNotUseInBagForQuality(m_Pieces, m_pFilter ? m_pFilter->GetSelectedQualities() : kEvery);
    SetItemSelectState();
    if (!m_pTable) return;
    m_pTable->reloadData();
    m_pTable->setContentOffset(m_pTable->minContainerOffset(), false);
}

void CEquipBulkSelectLayer::SetItemSelectState() {
    // With no quality chosen, the ticks made by hand are kept.
    if (!m_pFilter || m_pFilter->GetSelectedQualities().empty()) return;
    g_ChooseHeroIndexList.clear();
    for (const Data::CEquip* piece : m_Pieces) {
        // With 300 listed pieces the first 255 are ticked and the rest stay unticked.
        if (g_ChooseHeroIndexList.size() >= EquipPicker::kMaxPiecesPerRequest) break;
        g_ChooseHeroIndexList.push_back(piece->GetBagPos());
    }
    OnAllTicked();
}

// At 254 ticks one more is accepted; at 255 the tip appears instead.
bool CEquipBulkSelectLayer::AcceptTick() {
    if (g_ChooseHeroIndexList.size() < EquipPicker::kMaxPiecesPerRequest) return true;
    Game::CRootScene::ShowSystemTips(Game::GameString(kTooManyText));
    return false;
}

void CEquipBulkSelectLayer::ReturnBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    g_ChooseHeroIndexList.clear();
    removeFromParentAndCleanup(true);
}

void CEquipBulkSelectLayer::QualityFilterBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    // The parent test keeps a second press from adding a filter that is already shown.
    if (m_pFilter && !m_pFilter->getParent()) Game::CRootScene::sharedRootScene()->Add1stNodeChild(m_pFilter);
}

// The old request is forgotten first, so each false return leaves nothing pending. Positions are
// resolved to ids now, because a bag position may hold another piece by the time the reply comes;
// positions without a piece are skipped.
bool CEquipBulkSelectLayer::SendTicked(GameNet::SNetRequest (*build)(const std::vector<uint64_t>&)) {
    m_Requested.clear();
    m_bPending = false;
    if (g_ChooseHeroIndexList.empty()) return false;
    std::vector<uint64_t> ids;
    for (uint16_t slot : g_ChooseHeroIndexList) {
        if (ids.size() >= EquipPicker::kMaxPiecesPerRequest) break;
        if (Data::CEquip* piece = Data::g_player.GetBag().getEquipByPos(slot)) ids.push_back(piece->GetUniqueID());
    }
    if (ids.empty() || !HeroListCommon::CheckConnected()) return false;
    if (!GameNet::SendNetRequest(build(ids), GameNet::ENetWait::Spinner)) return false;
    // Moved only after build has read the ids and the request has gone out.
    m_Requested = std::move(ids);
    m_bPending = true;
    return true;
}

// Emptying the piece list drops pointers that may now dangle; the list counts zero rows until
// RefreshData fills it again.
void CEquipBulkSelectLayer::DestroyRequested() {
    for (uint64_t id : m_Requested) Data::g_player.DestoryEquip(id);
    m_Requested.clear();
    m_bPending = false;
    // The listed pieces may be among them.
    m_Pieces.clear();
}

eng::Size CEquipBulkSelectLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CEquipBulkSelectLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(m_Pieces.size());
}

eng::TableViewCell* CEquipBulkSelectLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    const auto made = ItemTableCell<CEquipSelectListItem>(table, EquipPicker::kItemTag, kItemPosition, [this] {
        // The list's own priority, so that the decompose confirmation above covers the cells.
        CEquipSelectListItem* item = CEquipSelectListItem::create(this, m_iMode, EquipPicker::kListPriority);
        if (item) {
            // This reference backs the pointer in m_Cells, which Cells() hands out; the destructor
            // releases it.
            item->retain();
            m_Cells.push_back(item);
        }
        return item;
    });
    // The index is checked because the piece list can be emptied between two reloads.
    if (made.item && idx < m_Pieces.size()) made.item->SetSelectItemEquipInfo(m_Pieces[idx]);
    return made.cell;
}

}  // namespace Dunmarrow
