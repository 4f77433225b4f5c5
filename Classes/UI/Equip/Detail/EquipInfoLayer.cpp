// Safe forms: the set block reads a member's position 1 to 4 only and skips member ids without a
// row; quality colours are used for qualities 1 to 6 only; a missing effect armature adds
// nothing; a base-only open without a row is an assertion line and shows nothing more.
#include "UI/Equip/Detail/EquipInfoLayer.h"

#include <string>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/RewardTable.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Equip/Detail/EquipDetailLayouts.h"
#include "UI/HeroCommon/HeroCommon.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/BattlePropNames.h"
#include "engine/armature/armature.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

// While this is set, OpenEquipDetailInfoLayer does nothing, so at most one detail is opened
// through it.
EquipInfoLayer* s_pEquipInfoLayer = nullptr;

constexpr int kClickSound = 2;
constexpr int kRefineUnlockEntry = 8;  // g_iLevelLimit: "Open_EquipRefine"
constexpr unsigned kRefineLockedText = 144;
constexpr int kPickerMode = 1;
const eng::Color3B kBonusOff(107, 107, 107);
const eng::Color3B kBonusOn(51, 0, 1);

// Serves both label kinds the layout may use. A null widget fails both casts and is skipped, so
// callers pass lookups on without testing them.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
    else if (auto* bitmap = dynamic_cast<eng::ui::LabelBMFont*>(widget)) bitmap->setText(text);
}

void tintQuality(eng::ui::Widget* widget, int quality) {
    if (widget && quality >= 1 && quality <= 6) widget->setColor(GetQualityColor(quality));
}

// Visibility and touch change together, so a hidden button does not stay touchable.
void showTouchable(eng::ui::Widget* widget, bool shown) {
    if (!widget) return;
    widget->setVisible(shown);
    widget->setTouchEnabled(shown);
}

// levels(5, 80) gives "5/80".
std::string levels(int level, int highest) { return std::to_string(level) + "/" + std::to_string(highest); }

// A null parent gives null, so lookups can be chained: a missing group makes its boxes, pictures
// and names null as well.
eng::ui::Widget* child(eng::ui::Widget* parent, int tag) {
    return parent ? LoginLayouts::FindWidget(parent, std::to_string(tag)) : nullptr;
}

// Name, description and the picture with its quality frame, shared by both views.
void showRow(eng::ui::Widget* root, const SEquipBaseData* row) {
    using namespace EquipInfoLayout;
    eng::ui::Widget* name = LoginLayouts::FindWidget(root, kName);
    setText(name, row->szName ? row->szName : "");
    tintQuality(name, row->GetQuality());
    setText(LoginLayouts::FindWidget(root, kDescription), row->szText ? row->szText : "");
    eng::ui::Widget* picture = LoginLayouts::FindWidget(root, kPicture);
    LoadNumberedPicture(picture, RewardTable::kEquipPicFormat, row->GetPicId());
    if (picture) AddQualityPic(picture, row->GetQuality());
}

}  // namespace

EquipInfoLayer* EquipDetailInfoLayer() { return s_pEquipInfoLayer; }

EquipInfoLayer::EquipInfoLayer() { DM_CLAIM_INSTANCE(s_pEquipInfoLayer, EquipInfoLayer); }

EquipInfoLayer::~EquipInfoLayer() { DM_DROP_INSTANCE(s_pEquipInfoLayer, EquipInfoLayer); }

bool EquipInfoLayer::init() {
    if (!initializeLayerFromJsonFile(EquipInfoLayout::kFile, kPriority)) return false;
    using namespace EquipInfoLayout;
    OnTouchEnded(at(kCloseBtn), [this] { CloseBtn(); });
    OnTouchEnded(at(kEnhanceBtn), [this] { EnhanceBtn(); });
    OnTouchEnded(at(kRefineBtn), [this] { RefineBtn(); });
    OnTouchEnded(at(kChangeBtn), [this] { ChangeBtn(); });
    return true;
}

// The id is reset here, so UpdateEquipInfo has to run after the layer was added to the scene.
// Filled earlier, the pop-up would lose its piece and the buttons would find none.
void EquipInfoLayer::onEnter() {
    CFilterLayer::onEnter();
    m_qwEquipId = 0;
    OpenNercomerGuides(kEnhanceGuide, 0);
}

void EquipInfoLayer::onExit() {
    leaveInstance(s_pEquipInfoLayer, this);
    m_Row.Redraw();
    // Counterpart of the glow that SetTaoZhuangInfo creates; it runs whether or not a member
    // glowed.
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(kSuitGlowEffect, 0);
    CFilterLayer::onExit();
}

eng::ui::Widget* EquipInfoLayer::at(const char* path) const {
    return m_pLayoutRoot ? LoginLayouts::FindWidget(m_pLayoutRoot, path) : nullptr;
}

// Id 0 means no piece. The lookup is repeated on each call, so a result must not be kept across
// anything that can destroy pieces.
Data::CEquip* EquipInfoLayer::GetEquip() const { return m_qwEquipId ? Data::g_player.GetEquip(m_qwEquipId) : nullptr; }

// The id is stored before the content is set, because SetEquipInfo takes no argument and reads the
// piece back through GetEquip. With a piece the set block also gets the piece, whose owner decides
// what counts as worn; with a base row it gets none. If both were passed, the base view would be
// drawn last and hide the buttons.
void EquipInfoLayer::UpdateEquipInfo(IEquipListItem* item, Data::CEquip* equip, const SEquipBaseData* base) {
    m_qwEquipId = equip ? equip->GetUniqueID() : 0;
    m_Row = CEquipRowHold(item, m_qwEquipId);
    m_pBase = base;
    if (equip) {
        SetEquipInfo();
        SetTaoZhuangInfo(equip->GetBase(), equip);
    }
    if (base) {
        SetEquipDebrisInfo(base);
        SetTaoZhuangInfo(base, nullptr);
    }
}

// The refine level goes with the buttons, since a bare row has no level to show.
void EquipInfoLayer::ShowPieceButtons(bool shown) {
    using namespace EquipInfoLayout;
    showTouchable(at(kRefineLevel), shown);
    for (const char* button : {kChangeBtn, kEnhanceBtn, kRefineBtn}) showTouchable(at(button), shown);
}

// The piece view. Values come from the piece and its levels, names and limits from its table row;
// property index 0 fills the first refine line and index 1 the second.
void EquipInfoLayer::SetEquipInfo() {
    ShowPieceButtons(true);
    const Data::CEquip* piece = GetEquip();
    const SEquipBaseData* row = piece ? piece->GetBase() : nullptr;
    if (!row) return;
    using namespace EquipInfoLayout;
    showRow(m_pLayoutRoot, row);
    // Without the data manager the highest level reads 0, which shows as "5/0" for a level 5
    // piece.
    const int highestEnhance = GGameDataMgr ? GGameDataMgr->m_EquipEhanceData.GetMaxLevel() : 0;
    setText(at(kEnhanceLevel), levels(piece->GetEnhanceLevel(), highestEnhance));
    // Each name sits beside its own value: the first refine name is the first refine kind's.
    setText(at(kMainName), BattlePropName(Data::EquipRowMainPropType(row)));
    setText(at(kRefineName1), BattlePropName(Data::EquipRowRefinePropType(row, 0)));
    setText(at(kRefineName2), BattlePropName(Data::EquipRowRefinePropType(row, 1)));
    setText(at(kMainValue), "+" + std::to_string(piece->GetBasePropValForShow()));
    const int refine = piece->GetRefineLevel();
    SetLabelPropValShow(at(kRefineValue1), Data::EquipRowRefinePropType(row, 0),
                        piece->GetRefinePropValByLvlForShow(refine, 0), "+");
    SetLabelPropValShow(at(kRefineValue2), Data::EquipRowRefinePropType(row, 1),
                        piece->GetRefinePropValByLvlForShow(refine, 1), "+");
    setText(at(kRefineLevel), levels(refine, row->GetMaxRefineLevel()));
    // Must follow ShowPieceButtons(true), which turned Change on with the others: only a piece
    // with an owner keeps it.
    showTouchable(at(kChangeBtn), piece->GetOwner() != nullptr);
}

void EquipInfoLayer::SetEquipDebrisInfo(const SEquipBaseData* base) {
    // UpdateEquipInfo calls this only with a row; the test covers direct callers.
    if (!base) {
        LogAssert("equipment detail without a row", __FUNCTION__, __LINE__);
        return;
    }
    using namespace EquipInfoLayout;
    showRow(m_pLayoutRoot, base);
    setText(at(kMainName), BattlePropName(Data::EquipRowMainPropType(base)));
    setText(at(kRefineName1), BattlePropName(Data::EquipRowRefinePropType(base, 0)));
    setText(at(kRefineName2), BattlePropName(Data::EquipRowRefinePropType(base, 1)));
    setText(at(kMainValue), "+" + std::to_string(base->iShowEnhanceBase));
    // No piece means no refine level to compute from, so both values are a plain zero.
    setText(at(kRefineValue1), "0");
    setText(at(kRefineValue2), "0");
    ShowPieceButtons(false);
}

// Fills the set block in three passes: each member's picture and name while counting the worn
// ones, then the glow, then the bonus texts. The row chooses the set; the piece only supplies the
// hero whose equipment is compared. Without a piece or an owner the count stays 0, so nothing
// glows and the bonuses keep the off colour. A row without a set leaves the block untouched.
void EquipInfoLayer::SetTaoZhuangInfo(const SEquipBaseData* base, const Data::CEquip* piece) {
    const SEquipCollocationData* suit = base ? base->pSuit : nullptr;
    if (!suit) return;
    using namespace EquipInfoLayout;
    eng::ui::Widget* group = at(kSuitGroup);
    eng::ui::Widget* suitName = at(kSuitName);
    setText(suitName, suit->szName ? suit->szName : "");
    tintQuality(suitName, base->GetQuality());

    const Data::CHero* owner = piece ? piece->GetOwner() : nullptr;
    // Filled from the front: count is both the next free index and the total. One entry per member
    // at most, so it cannot run past kMembers.
    eng::ui::Widget* worn[kMembers] = {};
    int count = 0;
    for (int k = 0; k < kMembers; ++k) {
        // Id 0 marks an unused place in the set. A skipped member is not counted either.
        const SEquipBaseData* member = suit->aiPiece[k] ? Data::EquipRow(suit->aiPiece[k]) : nullptr;
        if (!member) continue;
        eng::ui::Widget* box = child(group, kMemberFirstTag + k);
        eng::ui::Widget* picture = child(box, kMemberPicture);
        LoadNumberedPicture(picture, RewardTable::kEquipPicFormat, member->GetPicId());
        if (picture) AddQualityPic(picture, member->GetQuality());
        eng::ui::Widget* name = child(box, kMemberName);
        setText(name, member->szName ? member->szName : "");
        tintQuality(name, member->GetQuality());

        const int position = member->GetSlot();
        // Only the worn test is skipped here; the member's picture and name are already set.
        if (!owner || position < 1 || position > Data::kHeroEquipSlots) continue;
        const uint64_t id = owner->GetEquipUniqueIdByPos(position);
        const Data::CEquip* onHero = id ? Data::g_player.GetEquip(id) : nullptr;
        // Compared by base id, not unique id, so whichever copy of the member the hero wears
        // counts. The picture may be null and the member still counts.
        if (onHero && onHero->GetBaseID() == member->iId) worn[count++] = picture;
    }
    m_iWorn = count;
    // One worn member alone does not glow; from two on every worn member does.
    if (count >= 2 && GGameDataMgr) {
        // A separate loop because the total has to be known first: the first worn member glows
        // only if another one follows.
        for (int i = 0; i < count; ++i) {
            if (!worn[i]) continue;
            if (eng::Armature* glow = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
                    kSuitGlowEffect, eng::Vec2(0, 0), -1, 1.0f, 0))
                worn[i]->addNode(glow);
        }
    }
    // The third text comes from a field of its own; gathering all three lets one loop handle them.
    const char* texts[kBonuses] = {suit->aBonus[0].szText, suit->aBonus[1].szText, suit->sBonus4.szText};
    for (int b = 0; b < kBonuses; ++b) {
        eng::ui::Widget* label = child(group, kBonusFirstTag + b);
        setText(label, texts[b] ? texts[b] : "");
        // Bonus 0 needs two worn members, bonus 1 three and bonus 2 all four. With count 3 the
        // first two light up (3 >= 2, 3 >= 3) and the last stays off (3 is not 4).
        const bool on = b < 2 ? count >= b + 2 : count == kMembers;
        if (label) label->setColor(on ? kBonusOn : kBonusOff);
    }
}

void EquipInfoLayer::CloseBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    // Only the overlay node holds the pop-up: this removal destroys it, so nothing may follow.
    removeFromParentAndCleanup(true);
}

// On true the pop-up has been removed and may be destroyed, so the caller must return at once
// without touching a member. The log line reads the id before the removal for the same reason. A
// base row has id 0 and would close here too, but its buttons are hidden.
bool EquipInfoLayer::CloseWhenPieceGone() {
    if (GetEquip()) return false;
    LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "equipment piece %llu is gone: the detail closes",
                    static_cast<unsigned long long>(m_qwEquipId));
    removeFromParentAndCleanup(true);
    return true;
}

void EquipInfoLayer::EnhanceBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    if (CloseWhenPieceGone()) return;
    // The guide moves on only once the piece is known to exist, so a pop-up that merely closes
    // does not advance it.
    if (IsNercomerGuideIds(kEnhanceGuide, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    // Row and piece are copied out and the next pop-up is opened before the removal, which can
    // destroy this layer together with m_Row.
    const SEquipPieceOpen open{m_Row.item(), GetEquip()};
    OpenPopup(kEquipEnhancePopup, open);
    removeFromParentAndCleanup(true);
}

void EquipInfoLayer::RefineBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    const int unlock = g_iLevelLimit[kRefineUnlockEntry];
    // Reaching the unlock level is enough: with a limit of 30, level 29 gets the tip and level 30
    // passes. This test comes before the piece check, so a locked player keeps the detail open.
    if (Data::g_player.GetPlayerData().wLevel < unlock) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameString(kRefineLockedText, {unlock}).c_str());
        return;
    }
    if (CloseWhenPieceGone()) return;
    const SEquipPieceOpen open{m_Row.item(), GetEquip()};
    OpenPopup(kEquipRefinePopup, open);
    removeFromParentAndCleanup(true);
}

void EquipInfoLayer::ChangeBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    if (CloseWhenPieceGone()) return;
    // The tick list is global and may hold another screen's choice; emptied first, it ends up with
    // exactly one entry. Entries are bag positions, not unique ids. GetEquip cannot be null below,
    // as CloseWhenPieceGone has just returned false.
    g_ChooseHeroIndexList.clear();
    // The picker starts with the shown piece ticked.
    g_ChooseHeroIndexList.push_back(GetEquip()->GetBagPos());
    OpenPopup(kEquipSelectListPopup, kPickerMode);
    removeFromParentAndCleanup(true);
}

void OpenEquipDetailInfoLayer(IEquipListItem* item, Data::CEquip* equip, const SEquipBaseData* base) {
    if (s_pEquipInfoLayer) return;
    EquipInfoLayer* layer = EquipInfoLayer::create();
    // Without a layer nothing is added and the screen stays as it was.
    if (!layer) return;
    // Entering clears the stored piece and opens the guide; the content follows.
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
    layer->UpdateEquipInfo(item, equip, base);
}

}  // namespace Dunmarrow
