/*
 * Shows the player's unworn and worn equipment and the soul piles in two tables that take turns
 * under one layer. The layer is data source and delegate of both, serving them from m_Equips and
 * m_Souls, lists of pointers into the player's data that must be fetched again before a reload
 * whenever that data changes. Entering resets to the equipment tab; the soul table is made on
 * first use. Making equipment runs from a soul row to RequestMake, which stores the soul's id, and
 * ends in ReceiveCreateEquipFromServer, which adds the piece, takes the souls off the pile and
 * redraws.
 */
#include "UI/Equip/Bag/EquipListLayer.h"

#include <algorithm>
#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/GuideData.h"
#include "Data/role/Bag.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Equip/Bag/EquipBagLayouts.h"
#include "UI/Equip/Bag/EquipListItems.h"
#include "UI/HeroList/HeroListCommon.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/HomePopups.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/armature/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kEquipTableZ = 1;
constexpr int kSoulTableZ = 2;
const eng::Vec2 kTablePosition(20, 270);
const eng::Size kTableSize(740, 730);
const eng::Vec2 kItemPosition(-15, 0);

using LoginLayouts::Find;
using LoginLayouts::FindWidget;
using HeroListCommon::SetShown;

void setTextures(eng::ui::Button* button, const char* normal, const char* pressed, const char* disabled) {
    if (button) button->loadTextures(normal, pressed, disabled);
}

// Visibility and touch change together, so a control hidden with the equipment tab cannot be
// pressed on the soul tab.
void setShownAndTouchable(eng::ui::Widget* widget, bool on) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setTouchEnabled(on);
}

}  // namespace

// Each entry is x, y, width, height, so the first covers x 628 to 733 and y 184 to 244.
// IsIgnoredTouch tests them against the layout root, so they must follow the buttons if the layout
// moves them.
const eng::Rect CEquipListLayer::kIgnoreRects[CEquipListLayer::kIgnoreRectCount] = {eng::Rect(628, 184, 105, 60),
                                                                                     eng::Rect(448, 184, 105, 60)};

// The shared pointer has the interface type, so the cast finds the full layer; it gives null when
// no bag is open.
CEquipListLayer* CEquipListLayer::Instance() { return dynamic_cast<CEquipListLayer*>(g_pEquipBagLayer); }

// The instance pointer is the seam's (an IEquipListLayer*), so the claim is written out here.
CEquipListLayer::CEquipListLayer() {
    if (g_pEquipBagLayer) logSecondInstance("CEquipListLayer", __LINE__);
    g_pEquipBagLayer = this;
    logCreateNow("CEquipListLayer", this, __FUNCTION__, __LINE__);
}

CEquipListLayer::~CEquipListLayer() {
    logDestroyNow("CEquipListLayer", this, __FUNCTION__, __LINE__);
    // A later instance may have claimed the pointer, so it is cleared only if it still names this
    // one. The cast makes both sides interface pointers.
    if (g_pEquipBagLayer == static_cast<IEquipListLayer*>(this)) g_pEquipBagLayer = nullptr;
    // Both tables are released here, matching the retain in CreateTable, including the one
    // currently off screen. Source and delegate are cleared first, so a table that something else
    // still holds does not call into a destroyed layer.
    for (CTableViewEX* table : {m_pEquipTable, m_pSoulTable}) {
        if (!table) continue;
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
        table->release();
    }
}

bool CEquipListLayer::init() {
    if (!initializeLayerFromJsonFile(EquipListLayout::kFile)) return false;
    m_pEquipTab = Find<eng::ui::Button>(m_pLayoutRoot, EquipListLayout::kEquipTab);
    m_pSoulTab = Find<eng::ui::Button>(m_pLayoutRoot, EquipListLayout::kSoulTab);
    m_pSoulTabRed = FindWidget(m_pLayoutRoot, EquipListLayout::kSoulTabRed);
    m_pSellBtn = FindWidget(m_pLayoutRoot, EquipListLayout::kSellBtn);
    m_pFenJieBtn = FindWidget(m_pLayoutRoot, EquipListLayout::kFenJieBtn);
    m_pCount = Find<eng::ui::Label>(m_pLayoutRoot, EquipListLayout::kCount);
    m_pCountTitle = FindWidget(m_pLayoutRoot, EquipListLayout::kCountTitle);
    OnTouchEnded(m_pEquipTab, [this] { EquipListBtn(); });
    OnTouchEnded(m_pSoulTab, [this] { EquipSoulBtn(); });
    OnTouchEnded(m_pSellBtn, [this] { SaleBtn(); });
    OnTouchEnded(m_pFenJieBtn, [this] { FenJieBtn(); });
    m_pEquipTable = CreateTable(kEquipTableZ);
    if (m_pEquipTable) addChild(m_pEquipTable, kEquipTableZ);
    return true;
}

// The extra retain lets a table outlive its removal from the layer on a tab change. The caller
// adds it to the layer and stores the pointer, and the destructor releases it.
CTableViewEX* CEquipListLayer::CreateTable(int z) {
    CTableViewEX* table = CTableViewEX::create(this, kTableSize);
    if (!table) return nullptr;
    table->setDirection(eng::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    table->setPosition(kTablePosition);
    table->setDelegate(this);
    table->setZOrder(z);
    table->retain();
    return table;
}

void CEquipListLayer::onEnter() {
    OpenDifferentLayerNoviceGuide();
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    ShowMainTopLayer(this);
    // Refresh returns to the equipment tab if the soul tab was left open but does not touch the
    // tab pictures, so they are set right after it.
    Refresh();
    SetTabTextures(kEquipTab);
}

void CEquipListLayer::onExit() {
    HideMainBottomLayer();
    HideMainTopLayer();
    CGameBaseLayer::onExit();
    HomePopupUi::HideIndicateArmature();
}

void CEquipListLayer::ReloadEquips() { Data::g_player.GetBag().getEquipInBag(m_Equips); }

void CEquipListLayer::CopySouls() { m_Souls = Data::g_player.GetDebrisInContainerByType(1); }

// The count comes from m_Equips, so ReloadEquips has to run first. With 37 pieces and room for 100
// it reads "37/100".
void CEquipListLayer::RefreshMarks() {
    if (m_pCount) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(m_Equips.size()), Data::g_player.GetEquipBagCapacity());
        m_pCount->setText(text);
    }
    SetShown(m_pSoulTabRed, Data::g_player.IsThereDebrisMakeAvailable(1));
}

void CEquipListLayer::Refresh() {
    // Before the list: the bag lists every position only with the slot action reset.
    Data::g_sEquipDeck.Reset();
    ReloadEquips();
    RefreshMarks();
    // ChooseEquipList reloads the equipment table itself, so the rest is needed only when that tab
    // is already shown.
    if (m_byTab == kSoulTab) {
        ChooseEquipList();
        return;
    }
    if (!m_pEquipTable) return;
    m_pEquipTable->reloadData();
    // Set after the reload, since the limit depends on the new content height. It shows the top of
    // the list, where the bottom-up order puts the last entries, those with the highest sort key.
    m_pEquipTable->setContentOffset(m_pEquipTable->minContainerOffset(), false);
}

void CEquipListLayer::ShowEquipControls(bool shown) {
    setShownAndTouchable(m_pSellBtn, shown);
    setShownAndTouchable(m_pFenJieBtn, shown);
    SetShown(m_pCount, shown);
    SetShown(m_pCountTitle, shown);
}

// Does nothing when the equipment tab is already up, so pressing its button again keeps the scroll
// position.
void CEquipListLayer::ChooseEquipList() {
    if (m_byTab != kSoulTab) return;
    m_byTab = kEquipTab;
    if (m_pSoulTable && m_pSoulTable->getParent()) m_pSoulTable->removeFromParentAndCleanup(false);
    if (m_pEquipTable) {
        if (!m_pEquipTable->getParent()) addChild(m_pEquipTable, kEquipTableZ);
        // Reloaded even if the table was only put aside, because m_Equips may have gained pieces
        // made on the soul tab in the meantime.
        m_pEquipTable->reloadData();
    }
    ShowEquipControls(true);
}

// Changes pictures only; m_byTab and the tables belong to ChooseEquipList and SoulSelectMode. The
// selected tab has one picture for both normal and pressed, so pressing it shows no change.
void CEquipListLayer::SetTabTextures(int tab) {
    using namespace EquipBagPictures;
    if (tab == kEquipTab) {
        setTextures(m_pEquipTab, kTab2, kTab2, kTab1);
        setTextures(m_pSoulTab, kTab3, kTab4, kTab3);
    } else {
        setTextures(m_pEquipTab, kTab1, kTab2, kTab1);
        setTextures(m_pSoulTab, kTab4, kTab4, kTab3);
    }
}

void CEquipListLayer::SoulSelectMode() {
    if (m_byTab == kSoulTab) return;
    m_byTab = kSoulTab;
    if (m_pEquipTable && m_pEquipTable->getParent()) m_pEquipTable->removeFromParentAndCleanup(false);
    // The list is fetched before the table is made or reloaded, so the cells are built from
    // current piles.
    CopySouls();
    if (!m_pSoulTable) m_pSoulTable = CreateTable(kSoulTableZ);
    if (m_pSoulTable && !m_pSoulTable->getParent()) {
        addChild(m_pSoulTable, kSoulTableZ);
        // A new table counted 0 cells while create() ran, as m_pSoulTable was not yet set, so this
        // reload is what first fills it.
        m_pSoulTable->reloadData();
    }
    ShowEquipControls(false);
}

void CEquipListLayer::EquipListBtn() {
    HomePopupUi::HideIndicateArmature();
    EventSystem::Sound::playEffect(kClickSound);
    ChooseEquipList();
    SetTabTextures(kEquipTab);
}

void CEquipListLayer::EquipSoulBtn() {
    HomePopupUi::HideIndicateArmature();
    EventSystem::Sound::playEffect(kClickSound);
    SetTabTextures(kSoulTab);
    SoulSelectMode();
}

void CEquipListLayer::SaleBtn() {
    EventSystem::Sound::playEffect(kSaleSound);
    HomePopupUi::HideIndicateArmature();
    OpenPopup(kEquipSalePopup);
}

void CEquipListLayer::FenJieBtn() {
    EventSystem::Sound::playEffect(kSaleSound);
    HomePopupUi::HideIndicateArmature();
    OpenPopup(kEquipFenJiePopup);
}

// Entries 2 and 3 of aiShow are the finger's x and y. Without a row or a finger nothing happens.
void CEquipListLayer::SetOpenFuncInimature(const SFunctionOpen* row) {
    eng::Armature* finger = Game::g_pIndicateArmature;
    if (!row || !finger) return;
    finger->setPosition(eng::Vec2(static_cast<float>(row->aiShow[2]), static_cast<float>(row->aiShow[3])));
    finger->setVisible(true);
}

bool CEquipListLayer::IsIgnoredTouch(const eng::Vec2& point) const {
    return IsInsideTouchRect(kIgnoreRects, kIgnoreRectCount, point, m_pLayoutRoot);
}

void CEquipListLayer::RequestMake(Data::CDebrisItem* soul) {
    if (!soul || !HeroListCommon::CheckConnected()) return;
    const int baseId = soul->GetID();
    // The request carries the id in 16 bits, so only 1 to 65535 may pass; 65536 would be cut to 0.
    if (baseId <= 0 || baseId > 0xFFFF) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NGH_GS_EQUIP_MAKE(static_cast<uint16_t>(baseId)), GameNet::ENetWait::Spinner))
        return;
    // Noted only once the request is sent, because the reply brings just the new piece's id and
    // the soul has to be known from here.
    m_iPendingSoul = baseId;
}

void CEquipListLayer::ReloadSoulTableInPlace() {
    if (!m_pSoulTable) return;
    const eng::Vec2 offset = m_pSoulTable->getContentOffset();
    m_pSoulTable->reloadData();
    // The same place, inside what the new list can show.
    const eng::Vec2 lo = m_pSoulTable->minContainerOffset(), hi = m_pSoulTable->maxContainerOffset();
    // With limits -500 and 0, an old offset of -700 becomes -500 and -200 stays. The lower limit
    // is applied last, so it wins if a short list puts it above the upper one.
    m_pSoulTable->setContentOffset(eng::Vec2(offset.x, std::max(lo.y, std::min(hi.y, offset.y))), false);
}

// Finishes the make request. The waiting layer goes first, so it is removed on the early returns
// too, and the pending id is cleared before use, so one request is answered once. A reply without
// a pending soul changes nothing else.
void CEquipListLayer::ReceiveCreateEquipFromServer(uint64_t equipId) {
    RemoveNetDelayLayer();
    const int baseId = m_iPendingSoul;
    m_iPendingSoul = 0;
    Data::CDebrisItem* soul = baseId ? Data::g_player.GetTheDebrisForIdAndType(Data::kDebrisEquip, baseId) : nullptr;
    if (!soul) {
        LogAssert("equipment make reply without a pending soul", __FUNCTION__, __LINE__);
        return;
    }
    const SEquipBaseData* row = soul->GetDebrisEquipBase();
    if (!row) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "made equipment %d has no row: nothing built", baseId);
        return;
    }
    // The reply gives only the unique id, so the new piece is built from that and the base id,
    // which a soul pile shares with the equipment it makes.
    GameNet::SSCEquip record;
    record.wEquipId = static_cast<uint16_t>(baseId);
    record.qwUniqueId = equipId;
    if (Data::CEquip* piece = Data::CEquip::ConstructEquip(&record)) {
        piece->SetOwner(nullptr);
        // The player owns the piece once PutEquip accepts it; if it refuses, the piece is still
        // ours and is deleted here.
        if (!Data::g_player.PutEquip(piece)) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "made equipment %llu not taken, dropped",
                            static_cast<unsigned long long>(equipId));
            delete piece;
        }
    }
    GameNet::SShowRaiseHero award;
    award.byKind = kDropEquip;
    award.wId = static_cast<uint16_t>(baseId);
    award.dwCount = 1;
    GameNet::OpenDropItemFlyLayer({award});
    // Below 1 the player destroys the pile: the soul is not used after this.
    soul->SetDebrisPileNum(soul->GetPileNum() - Data::EquipRowPiecesToCompose(row));

    // With 35 held and 30 needed, 5 souls remain and the pile stays; with 30 held it is gone and
    // m_Souls still points at it. The list must therefore be fetched again before the reload hands
    // its pointers to the rows.
    CopySouls();
    ReloadSoulTableInPlace();
    ReloadEquips();
    RefreshMarks();
}

eng::Size CEquipListLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CEquipListLayer::numberOfCellsInTableView(eng::TableView* table) {
    // A table still being made is neither yet: it asks before create() hands it back.
    if (table == m_pSoulTable) return static_cast<unsigned int>(m_Souls.size());
    if (table == m_pEquipTable) return static_cast<unsigned int>(m_Equips.size());
    return 0;
}

// Each table reuses its own cells, so a cell that already has a row has one of the right kind and
// only needs filling. The tag finds that row again; without it a second row would be stacked on
// the first. If no row can be made, the cell is returned empty.
eng::TableViewCell* CEquipListLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    const bool souls = table == m_pSoulTable;
    eng::Node* item = cell->getChildByTag(EquipBagCells::kItemTag);
    if (!item) {
        item = souls ? static_cast<eng::Node*>(CEquipSoulListItem::create()) : static_cast<eng::Node*>(CEquipListItem::create());
        if (!item) return cell;
        item->setPosition(kItemPosition);
        cell->addChild(item, 0, EquipBagCells::kItemTag);
    }
    if (souls) {
        if (idx < m_Souls.size())
            if (auto* soulItem = dynamic_cast<CEquipSoulListItem*>(item)) soulItem->SetEquipSoulInfo(m_Souls[idx]);
    } else if (idx < m_Equips.size()) {
        if (auto* pieceItem = dynamic_cast<CEquipListItem*>(item)) pieceItem->SetEquipInfo(m_Equips[idx]);
    }
    return cell;
}

}  // namespace Dunmarrow
