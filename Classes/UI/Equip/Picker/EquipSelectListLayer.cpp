/*
 * Lets the player choose the one piece a hero's equipment slot should hold and sends the change as
 * a single move. Whoever opens the picker describes the hero, slot, current piece and calling
 * screen in the global g_sEquipDeck; the cells keep the choice in g_ChooseHeroIndexList. OK
 * compares the two and closes, puts on or takes off. The reply changes the piece's owner, reports
 * the property change to the calling screen, then clears both globals and closes the picker.
 */
#include "UI/Equip/Picker/EquipSelectListLayer.h"

#include <cstdio>

#include "Core/Logger.h"
#include "Data/doc/EquipData.h"
#include "Data/role/Bag.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Equip/Picker/EquipPickerLayouts.h"
#include "UI/Equip/Picker/EquipPickerRules.h"
#include "UI/HeroList/HeroListCommon.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Tips/NetDelayLayer.h"
#include "UI/Common/ItemTableCell.h"
#include "UI/Common/WidgetHelpers.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kOkSound = 14;
constexpr int kGuideMoveStep = 30;
constexpr int kGuideAfterMove = 50;
constexpr int kPickerOpenStep = 29;
const eng::Vec2 kTablePosition(13, 285);
const eng::Size kTableSize(740, 700);
const eng::Vec2 kItemPosition(-15, 0);

using Data::g_ChooseHeroIndexList;
using Data::g_sEquipDeck;

}  // namespace

CEquipSelectListLayer* CEquipSelectListLayer::Instance() { return dynamic_cast<CEquipSelectListLayer*>(g_pEquipSelectLayer); }

// The instance pointer is the seam's (an IEquipSelectListLayer*), so the claim is written out.
CEquipSelectListLayer::CEquipSelectListLayer() {
    if (g_pEquipSelectLayer) logSecondInstance("CEquipSelectListLayer", __LINE__);
    g_pEquipSelectLayer = this;
    logCreateNow("CEquipSelectListLayer", this, __FUNCTION__, __LINE__);
}

CEquipSelectListLayer::~CEquipSelectListLayer() {
    logDestroyNow("CEquipSelectListLayer", this, __FUNCTION__, __LINE__);
    if (g_pEquipSelectLayer == static_cast<IEquipSelectListLayer*>(this)) g_pEquipSelectLayer = nullptr;
    // Balances the retain made when each cell was created in tableCellAtIndex.
    for (CEquipSelectListItem* item : m_Cells) item->release();
    if (m_pTable) {
        // The table may be held elsewhere for longer than this object; without these two calls it
        // would keep pointing at a destroyed picker.
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
        m_pTable->release();
    }
}

bool CEquipSelectListLayer::init() {
    if (!CFilterLayer::initializeLayerFromJsonFile(SelectEquipLayout::kFile, EquipPicker::kPickerPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, SelectEquipLayout::kOkBtn), [this] { OkBtn(); });
    m_pTable = CTableViewEX::create(this, kTableSize);
    if (!m_pTable) return false;
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    m_pTable->setPosition(kTablePosition);
    m_pTable->setTouchPriority(EquipPicker::kPickerPriority);
    m_pTable->setDelegate(this);
    // An own reference besides the one from addChild, so that the destructor can still use the
    // table whatever has happened to the child list.
    m_pTable->retain();
    addChild(m_pTable);
    return true;
}

void CEquipSelectListLayer::onEnter() {
    // The pieces are read before the base class enters, so the picker appears with a filled table.
    Refresh();
    CFilterLayer::onEnter();
    OpenSameGuidesStep(kPickerOpenStep, 0);
}

void CEquipSelectListLayer::Refresh() {
    Data::g_player.GetBag().getEquipInBag(m_Pieces);
    if (auto* count = LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, SelectEquipLayout::kCount)) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(m_Pieces.size()), Data::g_player.GetEquipBagCapacity());
        count->setText(text);
    }
    if (!m_pTable) return;
    m_pTable->reloadData();
    // Set after the reload so that the offset fits the new number of cells.
    m_pTable->setContentOffset(m_pTable->minContainerOffset(), false);
}

void CEquipSelectListLayer::OkBtn() {
    // In another mode the button does nothing, not even play its sound.
    if (m_iMode != EquipPicker::kPickMode) return;
    EventSystem::Sound::playEffect(kOkSound);
    ExitEquipSelectLayer();
}

void CEquipSelectListLayer::ExitEquipSelectLayer() {
    Data::CEquip* current = g_sEquipDeck.pEquip;
    const size_t ticks = g_ChooseHeroIndexList.size();
    // With a worn piece in bag slot 7, the list {7} means no change, an empty list takes the piece
    // off and {9} puts on the piece in slot 9. With nothing worn, an empty list means no change.
    if (current ? ticks == 1 && g_ChooseHeroIndexList.front() == current->GetBagPos() : ticks == 0) {
        // Nothing to move: the slot keeps what it has.
        g_sEquipDeck.Reset();
        g_ChooseHeroIndexList.clear();
        Close();
        return;
    }
    Data::CHero* hero = g_sEquipDeck.pHero;
    const bool putOn = ticks >= 1;
    // Without a tick this is a take-off, and current cannot be null: an empty slot with no tick
    // has already returned above.
    Data::CEquip* piece = putOn ? Data::g_player.GetBag().getEquipByPos(g_ChooseHeroIndexList.front()) : current;
    if (!hero || !piece) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "equipment move without %s: nothing sent", hero ? "a piece" : "a hero");
        return;
    }
    // A piece put on goes where its own type belongs; one taken off leaves the slot the picker was
    // opened for.
    const int position = putOn ? piece->GetEquipPos() : g_sEquipDeck.iSlot;
    // Checked before the value is narrowed to one byte for the request. Like the other failures
    // here, it leaves the picker open with its tick.
    if (position < 1 || position > 4) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "equipment position %d outside 1..4: nothing sent", position);
        return;
    }
    if (!HeroListCommon::CheckConnected()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NEG_GS_EQUIP_MOVE(putOn, static_cast<uint8_t>(position),
                                                                  hero->GetUniqueID(), piece->GetUniqueID()),
                                 GameNet::ENetWait::Spinner))
        return;
    // Recorded only once the request has gone out, so a failed send leaves no move waiting. The
    // reply handler gets no packet, so direction and ids have to be kept here, apart from the tick
    // list, which can still change.
    m_Pending = {true, putOn, hero->GetUniqueID(), piece->GetUniqueID()};
}

void CEquipSelectListLayer::ReceiveEquipMoveInfoFromServer() {
    if (!m_Pending.active) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "equipment move reply without a move of this picker: ignored");
        return;
    }
    const SPendingMove move = m_Pending;
    // Cleared before any work is done, so a second reply to the same move is ignored.
    m_Pending = SPendingMove();
    if (IsTheSameGuideStepIds(kGuideMoveStep, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    // Found again by id: the hero or the piece may have gone since the request.
    Data::CHero* hero = Data::g_player.GetHero(move.heroId);
    Data::CEquip* piece = Data::g_player.GetEquip(move.pieceId);
    int kind = -1;
    int change = 0;
    if (hero && piece && piece->GetBase()) {
        kind = piece->GetBase()->GetEnhancePropType();
        // Must be read before SetOwner, as the change is the hero's value after the move minus
        // this one.
        const float before = hero->GetBattlePropValue(kind);
        piece->SetOwner(move.putOn ? hero : nullptr);
        change = EquipPicker::MoveChangeForShow(kind, before, hero->GetBattlePropValue(kind));
    } else {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "equipment move reply: hero %llu or piece %llu is gone",
                        static_cast<unsigned long long>(move.heroId), static_cast<unsigned long long>(move.pieceId));
    }
    g_sEquipDeck.fChange = static_cast<float>(change);
    // A hero or piece that has gone leaves kind at -1, so modes 1 and 2 are not told of a change,
    // while the bag is refreshed either way. The deck is reset only after this switch because the
    // switch reads its caller mode.
    switch (g_sEquipDeck.iCallerMode) {
    case 0:
        if (g_pEquipBagLayer) g_pEquipBagLayer->Refresh();
        break;
    case 1:
        if (g_pPartnerLayer && kind >= 0) g_pPartnerLayer->RecevEquipMovInfo(change, kind);
        break;
    case 2:
        if (g_pRHeroInfoLayer && kind >= 0) g_pRHeroInfoLayer->RecevEquipMovInfo(change, kind);
        break;
    default:
        break;
    }
    g_sEquipDeck.Reset();
    g_ChooseHeroIndexList.clear();
    RemoveNetDelayLayer();
    retain();  // the guide step below runs after the picker has left the scene
    Close();
    OpenSameGuidesStep(kGuideAfterMove, 0);
    // Hands the extra reference to the pool instead of releasing it at once, so the object lives
    // until this call has returned.
    autorelease();
}

void CEquipSelectListLayer::Close() { removeFromParentAndCleanup(true); }

eng::Size CEquipSelectListLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CEquipSelectListLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(m_Pieces.size());
}

eng::TableViewCell* CEquipSelectListLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    const auto made = ItemTableCell<CEquipSelectListItem>(table, EquipPicker::kItemTag, kItemPosition, [this] {
        CEquipSelectListItem* item = CEquipSelectListItem::create(this, m_iMode, EquipPicker::kPickerPriority);
        if (item) {
            // The extra reference keeps the pointers in m_Cells valid for as long as the picker
            // lives; SelectOnlyOne walks them to clear the other boxes.
            item->retain();
            m_Cells.push_back(item);
        }
        return item;
    });
    // The bound guards against an index from before the piece list shrank; such a row is not
    // filled.
    if (made.item && idx < m_Pieces.size()) made.item->SetSelectItemEquipInfo(m_Pieces[idx]);
    return made.cell;
}

void OpenEquipSelectListLayer(int mode) {
    if (g_pEquipSelectLayer) return;
    CEquipSelectListLayer* picker = CEquipSelectListLayer::create();
    if (!picker) return;
    // Has to come before the picker joins the scene: entering it loads the table, and cells take
    // the mode when they are created.
    picker->SetMode(mode);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(picker);
}

}  // namespace Dunmarrow
