/*
 * Fills one row with a piece's picture, properties and price or owner, and turns touches on its
 * check box into changes of the global tick list. The list, not the box, is the truth: rows are
 * filled again for other pieces, and each fill sets the box from the list. A touch first has to
 * pass the host's ignore rectangles and, for a tick, its limit; only then is the list changed and
 * the sale total told.
 */
#include "UI/Equip/Picker/EquipSelectListItem.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Equip.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/RewardTable.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Equip/Picker/EquipPickerLayouts.h"
#include "UI/Equip/Picker/EquipPickerRules.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/HeroList/HeroListCommon.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Tips/BattlePropNames.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kGuideTickStep = 29;
constexpr int kGuideOkStep = 30;
constexpr unsigned kEnhanceText = 124;
constexpr unsigned kRefineText = 125;
constexpr unsigned kOwnerText = 45;

using Data::g_ChooseHeroIndexList;
using LoginLayouts::Find;
using LoginLayouts::FindWidget;
namespace L = SelectEquipItemLayout;

// A missing widget or one that is no label is passed over without an error.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void setLevelLabel(eng::ui::Widget* widget, unsigned textId, int level) {
    if (!widget) return;
    // Level 0 hides the label, while level 3 shows the game text followed by 3.
    widget->setVisible(level >= 1);
    if (level >= 1) setText(widget, std::string(Game::GameString(textId)) + std::to_string(level));
}

bool chosen(uint16_t slot) {
    return std::find(g_ChooseHeroIndexList.begin(), g_ChooseHeroIndexList.end(), slot) != g_ChooseHeroIndexList.end();
}

}  // namespace

CEquipSelectListItem* CEquipSelectListItem::create(IEquipSelectHost* host, int mode, int priority) {
    auto* item = new CEquipSelectListItem();
    if (item->initWith(host, mode, priority)) {
        item->autorelease();
        return item;
    }
    // A cell that failed to initialise was never handed to the autorelease pool, so it is deleted
    // directly.
    delete item;
    return nullptr;
}

bool CEquipSelectListItem::initWith(IEquipSelectHost* host, int mode, int priority) {
    if (!eng::Layer::init()) return false;
    m_pHost = host;
    m_iMode = mode;
    m_pRoot = HeroListCommon::BuildCell(this, L::kFile, priority, &m_pTouchGroup);
    if (!m_pRoot) return false;
    // These parts of the shared layout are switched off once here, as no later step shows them.
    for (const char* path : L::kHidden) HeroListCommon::SetShown(FindWidget(m_pRoot, path), false);
    m_pCheckBox = Find<eng::ui::CheckBox>(m_pRoot, L::kCheckBox);
    if (m_pCheckBox) {
        m_pCheckBox->addEventListener(
            [this](eng::Ref*, eng::ui::CheckBoxEventType type) { listSelectedItemEvent(m_pCheckBox, type); });
    }
    return true;
}

void CEquipSelectListItem::SetSelectItemEquipInfo(Data::CEquip* piece) {
    // Stored even when null, since the touch handler checks it and then ignores touches on an
    // empty row.
    m_pEquip = piece;
    if (!m_pRoot) return;
    // The row may have shown a ticked piece before; the box starts cleared and is ticked again at
    // the end if the new piece's slot is in the list.
    if (m_pCheckBox) m_pCheckBox->setSelectedState(false);
    const SEquipBaseData* row = piece ? piece->GetBase() : nullptr;
    if (!row) return;
    LoadNumberedPicture(FindWidget(m_pRoot, L::kPicture), RewardTable::kEquipPicFormat, row->GetPicId());
    AddQualityPic(FindWidget(m_pRoot, L::kPicture), row->GetQuality());
    if (auto* name = Find<eng::ui::Label>(m_pRoot, L::kName)) {
        name->setText(row->szName ? row->szName : "");
        name->setColor(GetQualityColor(row->GetQuality()));
    }
    char line[320];
    std::snprintf(line, sizeof line, "%s: %d", BattlePropName(row->GetEnhancePropType()), piece->GetBattlePropValueForShow());
    setText(FindWidget(m_pRoot, L::kMainProp), line);
    setLevelLabel(FindWidget(m_pRoot, L::kEnhance), kEnhanceText, piece->GetEnhanceLevel());
    setLevelLabel(FindWidget(m_pRoot, L::kRefine), kRefineText, piece->GetRefineLevel());
    if (eng::ui::Widget* second = FindWidget(m_pRoot, L::kRefineProp)) {
        const int kind = row->aRefine[2].iPropType;
        // The refine property appears from refine level 1 on, the same limit as the refine level
        // label.
        second->setVisible(piece->GetRefineLevel() >= 1);
        std::snprintf(line, sizeof line, "%s: ", BattlePropName(kind));
        SetLabelPropValShow(second, kind, piece->GetRefinePropValByLvlForShow(piece->GetRefineLevel(), 1), line);
    }
    ShowPrice();
    if (m_pCheckBox && chosen(piece->GetBagPos())) m_pCheckBox->setSelectedState(true);
}

void CEquipSelectListItem::ShowPrice() {
    eng::ui::Widget* owner = FindWidget(m_pRoot, L::kOwner);
    eng::ui::Widget* price = FindWidget(m_pRoot, L::kPrice);
    eng::ui::Widget* icon = FindWidget(m_pRoot, L::kPriceIcon);
    if (m_iMode == EquipPicker::kPickMode) {
        HeroListCommon::SetShown(price, false);
        HeroListCommon::SetShown(icon, false);
        // When picking, a piece may be worn by a hero, so the row names that owner in the hero's
        // quality colour; a piece without an owner hides the label.
        Data::CHero* hero = m_pEquip->GetOwner();
        HeroListCommon::SetShown(owner, hero != nullptr);
        if (auto* label = dynamic_cast<eng::ui::Label*>(owner); label && hero) {
            label->setText(Game::FormatGameString(kOwnerText, {hero->GetHeroName()}));
            label->setColor(GetQualityColor(hero->GetQuality()));
        }
        return;
    }
    // The sale and decompose lists offer unworn pieces, so there is no owner to name and a price
    // takes its place.
    HeroListCommon::SetShown(owner, false);
    HeroListCommon::SetShown(price, true);
    HeroListCommon::SetShown(icon, true);
    if (m_iMode == EquipPicker::kFenJieMode) {
        setText(price, std::to_string(m_pEquip->GetSellFuShiPrice()));
        const int runeId = EquipPicker::RuneItemId(m_pEquip->GetBase());
        // An id of 0 means the piece has no rune item and skips the lookup, as does missing game
        // data; the picture is changed only when a row was found.
        const SItemBaseData* rune = GGameDataMgr && runeId ? GGameDataMgr->m_ItemBaseData.GetItemBaseByID(runeId) : nullptr;
        // A row without a rune item keeps the layout's icon.
        if (rune) LoadNumberedPicture(icon, EquipPickerPictures::kRuneIconFormat, rune->GetPicId());
    } else {
        setText(price, std::to_string(m_pEquip->GetSellPrice()));
        if (auto* image = dynamic_cast<eng::ui::ImageView*>(icon)) image->loadTexture(EquipPickerPictures::kGoldIcon);
    }
}

void CEquipSelectListItem::listSelectedItemEvent(eng::ui::CheckBox* sender, eng::ui::CheckBoxEventType type) {
    if (!sender || !m_pEquip || !m_pHost) return;
    const bool ticked = type == eng::ui::CheckBoxEventType::Selected;
    // The engine has toggled the box already: a refused touch puts it back.
    const int first = m_pHost->IgnoreRectFirst();
    if (IsInsideTouchRect(&EquipPicker::kIgnoreRects[first], m_pHost->IgnoreRectCount(), sender->getTouchEndPos(),
                          m_pHost->IgnoreLayout())) {
        sender->setSelectedState(!ticked);
        return;
    }
    const uint16_t slot = m_pEquip->GetBagPos();
    if (ticked) {
        // Asked before the list grows, so a refused tick needs only its box put back and leaves
        // the list and the total untouched.
        if (!m_pHost->AcceptTick()) {
            sender->setSelectedState(false);
            return;
        }
        if (IsTheSameGuideStepIds(kGuideTickStep, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
        OpenSameGuidesStep(kGuideOkStep, 0);
        // Empties the list, so the push below leaves exactly one slot in it.
        if (m_iMode == EquipPicker::kPickMode) SelectOnlyOne();
        g_ChooseHeroIndexList.push_back(slot);
        // Comes after the push because the host also shows the list's size.
        if (m_iMode == EquipPicker::kSaleMode) m_pHost->OnPriceTick(m_pEquip->GetSellPrice());
        return;
    }
    // Removes by slot value, so the order of ticking does not matter and a slot that is not in the
    // list changes nothing.
    g_ChooseHeroIndexList.erase(std::remove(g_ChooseHeroIndexList.begin(), g_ChooseHeroIndexList.end(), slot),
                                g_ChooseHeroIndexList.end());
    if (m_iMode == EquipPicker::kSaleMode) m_pHost->OnPriceTick(-m_pEquip->GetSellPrice());
}

void CEquipSelectListItem::SelectOnlyOne() {
    const uint16_t own = m_pEquip ? m_pEquip->GetBagPos() : Data::kNoPosition;
    // With slot 3 chosen and slot 7 now ticked, the other cells' boxes are cleared, the list is
    // emptied and the caller adds 7. If the front is this cell's own slot, no other box needs
    // clearing.
    if (!g_ChooseHeroIndexList.empty() && g_ChooseHeroIndexList.front() != own && m_pHost) {
        for (CEquipSelectListItem* item : m_pHost->Cells())
            if (item != this && item->checkBox()) item->checkBox()->setSelectedState(false);
    }
    g_ChooseHeroIndexList.clear();
}

}  // namespace Dunmarrow
