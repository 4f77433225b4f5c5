// Safe forms: a hero without a base row shows nothing more (one assertion line); a slot that
// names a piece the player does not hold is skipped; race pictures exist only for races 1 to 3
// and quality colours only for 1 to 6; a missing body or effect armature adds nothing.
#include "UI/HeroDetail/HeroInfoLayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/RewardTable.h"
#include "UI/HeroCommon/HeroCommon.h"
#include "UI/HeroDetail/HeroDetailLayouts.h"
#include "UI/HeroDetail/SkillInfoLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/BattlePropNames.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "UI/Common/WidgetHelpers.h"

namespace Dunmarrow {

namespace {

RHeroInfoLayer* s_pHeroInfoLayer = nullptr;

constexpr int kClickSound = 2;
constexpr int kSlotSound = 14;
// The property with index 5 is written through game string 88 instead of SetLabelPropValShow; its
// label is child 6 of the values panel.
constexpr int kSpeedProperty = 5;
constexpr unsigned kSpeedText = 88;
constexpr int kBodyPlacement = 2;
constexpr float kStarX = 3, kStarStep = 40;
constexpr int kStarSlots = 6;
constexpr float kFlyX = 384, kFlyY = 690;
constexpr int kFlyZ = 20;
constexpr int kFlyRise = 175;
constexpr int kEffectZ = 100;

const eng::Color3B kGrey(107, 107, 107);
const eng::Color3B kDark(51, 0, 1);
const eng::Color3B kYellow(255, 255, 0);

inline constexpr const char kFlyFont[] = "fonts/equipehance.fnt";
inline constexpr const char kSkillIconFormat[] = "json/texture/jnm/jnm_%03d.png";
// The title strips of races 1 to 3.
const char* const kRacePictures[3] = {"json/texture/pic/pic_timu_lan.png", "json/texture/pic/pic_timu_hong.png",
                                      "json/texture/pic/pic_timu_huang.png"};

// A null parent gives null, so lookups can be nested, as in child(child(scroll, slotTag),
// kSlotPlus). The helpers below ignore a null widget, so a part absent from the layout is skipped
// without a check at the call.
eng::ui::Widget* child(eng::ui::Widget* parent, int tag) {
    return parent ? LoginLayouts::FindWidget(parent, std::to_string(tag)) : nullptr;
}

// The text widget may be of either label class. A null widget or one of another class fails both
// casts and stays as it is.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
    else if (auto* bitmap = dynamic_cast<eng::ui::LabelBMFont*>(widget)) bitmap->setText(text);
}

void showWidget(eng::ui::Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

void tint(eng::ui::Widget* widget, const eng::Color3B& color) {
    if (widget) widget->setColor(color);
}

std::string number(long long value) { return std::to_string(value); }

// The equipment screens come later: they open by name.
void openEquipDetail(Data::CEquip* piece) {
    SEquipDetailOpen open;
    open.equip = piece;
    OpenPopup(kEquipDetailInfoPopup, open);
}
void openEquipPicker(int mode) { OpenPopup(kEquipSelectListPopup, mode); }
}  // namespace

RHeroInfoLayer* HeroInfoLayer() { return s_pHeroInfoLayer; }

// Two pointers name the open pop-up: the one of this file, and g_pRHeroInfoLayer, through which
// other screens reach it by its interface.
RHeroInfoLayer::RHeroInfoLayer() {
    DM_CLAIM_INSTANCE(s_pHeroInfoLayer, RHeroInfoLayer);
    g_pRHeroInfoLayer = this;
}

RHeroInfoLayer::~RHeroInfoLayer() {
    DM_DROP_INSTANCE(s_pHeroInfoLayer, RHeroInfoLayer);
    // The comparison keeps an old pop-up that dies late from clearing the pointer of a newer one.
    if (g_pRHeroInfoLayer == this) g_pRHeroInfoLayer = nullptr;
    ReleaseOwnedHero();
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kEquipMoveEffect);
}

bool RHeroInfoLayer::init() {
    // Everything below searches m_pLayoutRoot, so a layout that fails to load must end init here.
    if (!initializeLayerFromJsonFile(HeroInfoLayout::kFile, kPriority)) return false;
    using namespace HeroInfoLayout;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, kCloseBtn), [this] { CloseBtn(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, kChangeBtn), [this] { ChangeBtn(); });
    eng::ui::Widget* scroll = LoginLayouts::FindWidget(m_pLayoutRoot, kScroll);
    for (int i = 0; i < 4; ++i) {
        // Slots get tags 1 to 4 and skills 5 to 8. The handlers capture their tag by value because
        // these variables end with each pass of the loop.
        const int slotTag = kSlotFirstTag + i, skillTag = kSkillFirstTag + i;
        OnTouchEnded(child(scroll, slotTag), [this, slotTag] { EquipSelectBtn(slotTag); });
        OnTouchEnded(child(scroll, skillTag), [this, skillTag] { SkillInfoBtn(skillTag); });
        // The plus sign gets its action once, here; SetEquipSlots later only shows or hides it.
        if (eng::ui::Widget* plus = child(child(scroll, slotTag), kSlotPlus)) FlickerAtion(plus);
    }
    m_pFlyLabel = eng::ui::LabelBMFont::create("", kFlyFont);
    if (m_pFlyLabel) {
        m_pFlyLabel->setPosition(kFlyX, kFlyY);
        // The label stays invisible until RecevEquipMovInfo gives it a text and full opacity.
        m_pFlyLabel->setOpacity(0);
        m_pLayoutRoot->addChild(m_pFlyLabel, kFlyZ);  // the label is a widget: a child, not a hosted node
    }
    return true;
}

void RHeroInfoLayer::onExit() {
    // The pointers are given up on leaving the scene, not only in the destructor, because a
    // reference held elsewhere could keep the object alive longer.
    leaveInstance(s_pHeroInfoLayer, this);
    if (g_pRHeroInfoLayer == this) g_pRHeroInfoLayer = nullptr;
    CFilterLayer::onExit();
    // Equipment changed from here shows on the lineup beneath.
    if (g_pPartnerLayer) g_pPartnerLayer->RefreshEquipInfo();
}

// Id 0 means that no hero of the player is set. For such a hero the result can turn null between
// two calls, so each caller checks it anew.
Data::CHero* RHeroInfoLayer::GetHero() const {
    if (m_bViewOnly) return m_pOwnedHero;
    return m_qwHeroId ? Data::g_player.GetHero(m_qwHeroId) : nullptr;
}

// Deleting null does nothing, and the pointer is cleared afterwards, so the destructor can call
// this whether or not a hero was released before.
void RHeroInfoLayer::ReleaseOwnedHero() {
    delete m_pOwnedHero;
    m_pOwnedHero = nullptr;
}

void RHeroInfoLayer::SetHeroProInfo(Data::CHero* hero, int touchPriority, bool viewOnly) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchPriority(touchPriority);
    setFilterPriority(touchPriority);
    // The display hero held so far is deleted unless the same one is passed again, which would
    // otherwise be destroyed just before it is read below.
    if (m_pOwnedHero != hero) ReleaseOwnedHero();
    m_bViewOnly = viewOnly;
    // Ownership is settled before the base row is checked, so a view-only hero without a row is
    // still deleted with the pop-up. GetHero reads these fields, so they must also be set before
    // SetOnlyEquipInfo runs.
    m_pOwnedHero = viewOnly ? hero : nullptr;
    m_qwHeroId = hero && !viewOnly ? hero->GetUniqueID() : 0;
    const SHeroBaseData* base = hero ? hero->GetBase() : nullptr;
    if (!base) {
        LogAssert("error hero select", __FUNCTION__, __LINE__);
        return;
    }
    using namespace HeroInfoLayout;
    eng::ui::Widget* body = LoginLayouts::FindWidget(m_pLayoutRoot, kBodyPanel);
    if (body) AddHeroBodyArmature(body, base->iPicId, 1.0f, kBodyPlacement);
    eng::ui::ImageView* stars[kStars] = {};
    for (int i = 0; i < kStars; ++i) stars[i] = dynamic_cast<eng::ui::ImageView*>(child(body, kStarFirstTag + i));
    if (stars[0]) SetQualityStarPosition(stars, base->iQuality, kStarX, kStarStep, kStarSlots);
    // Race 1 takes picture 0 and race 3 picture 2; for another value the picture of the layout
    // stays.
    if (base->iRace >= 1 && base->iRace <= 3) {
        if (auto* race = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, kRace)) race->loadTexture(kRacePictures[base->iRace - 1]);
    }
    // Building a std::string from a null pointer is undefined, hence the empty text here and for
    // the other names from the data rows.
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, kDescription), base->szText ? base->szText : "");
    SetHeroNameEvoShow(LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, kName), hero);
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, kNumber), number(base->iNumber));
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, kLevel), number(hero->GetLevel()) + "/" + number(base->iLevelLimit));
    // This fills slots, strength, values and bonds from the hero that GetHero returns. Skills are
    // filled apart from it, so a later change of equipment leaves them alone.
    SetOnlyEquipInfo();
    SetSkillInfo(hero);
}

void RHeroInfoLayer::SetSkillInfo(const Data::CHero* hero) {
    using namespace HeroInfoLayout;
    eng::ui::Widget* scroll = LoginLayouts::FindWidget(m_pLayoutRoot, kScroll);
    const SHeroBaseData* base = hero->GetBase();
    const int active = hero->GetActivateSkillPos();
    for (int i = 0; i < 4; ++i) {
        // The row is kept for SkillInfoBtn, which opens the tip from it. A null row empties the
        // name and leaves the icon's picture unchanged.
        const SKillBaseData* row = base->getHeroSkillBase(i);
        m_pSkills[i] = row;
        eng::ui::Widget* icon = child(scroll, kSkillFirstTag + i);
        eng::ui::Widget* name = child(icon, kSkillName);
        eng::ui::Widget* level = child(icon, kSkillLevel);
        // The active position is the last unlocked index: with 1, skills 0 and 1 are open, while 2
        // and 3 turn grey and read "Lv.0".
        const bool locked = i > active;
        tint(name, locked ? kGrey : kDark);
        if (locked) {
            tint(level, kGrey);
            tint(icon, kGrey);
        }
        setText(name, row && row->szName ? row->szName : "");
        setText(level, "Lv." + number(locked ? 0 : hero->GetSkillLvlByPos(i)));
        if (row) LoadNumberedPicture(icon, kSkillIconFormat, row->iIcon);
    }
}

// Also the refresh after a change of equipment. It takes no hero but asks GetHero again, so it
// must not run before SetHeroProInfo has set one.
void RHeroInfoLayer::SetOnlyEquipInfo() {
    const Data::CHero* hero = GetHero();
    if (!hero || !hero->GetBase()) {
        LogAssert("error hero select", __FUNCTION__, __LINE__);
        return;
    }
    SetEquipSlots(hero);
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, HeroInfoLayout::kStrength),
            number(static_cast<long long>(hero->GetHeroBattleStrength())));
    SetValues(hero);
    SetBonds(hero);
}

void RHeroInfoLayer::SetEquipSlots(const Data::CHero* hero) {
    using namespace HeroInfoLayout;
    eng::ui::Widget* scroll = LoginLayouts::FindWidget(m_pLayoutRoot, kScroll);
    // Equipment positions count from 1, so position s sits on the scroll child kSlotFirstTag + s -
    // 1, which is tag 3 for position 3.
    for (int s = 1; s <= Data::kHeroEquipSlots; ++s) {
        eng::ui::Widget* slot = child(scroll, kSlotFirstTag + s - 1);
        if (!slot) continue;
        slot->setTouchEnabled(!m_bViewOnly);
        eng::ui::Widget* enhance = child(slot, kSlotEnhance);
        // Hidden first, so that the number of an earlier piece does not remain on an emptied slot
        // or on a piece of level 0.
        showWidget(enhance, false);
        const uint64_t id = hero->GetEquipUniqueIdByPos(s);
        // Id 0 marks an empty slot: only the plus sign shows. With a piece it is the reverse.
        showWidget(child(slot, kSlotPlus), id == 0);
        for (int tag : {kSlotFrame, kSlotPicture, kSlotName}) showWidget(child(slot, tag), id != 0);
        if (id == 0) continue;
        const Data::CEquip* piece = Data::g_player.GetEquip(id);
        const SEquipBaseData* row = piece ? piece->GetBase() : nullptr;
        if (!row) {
            LogAssert(nullptr, __FUNCTION__, __LINE__);  // a slot naming a piece the player does not hold
            // These were shown above because the id is not 0. The plus sign stays hidden as well,
            // so the slot looks blank.
            for (int tag : {kSlotFrame, kSlotPicture, kSlotName}) showWidget(child(slot, tag), false);
            continue;
        }
        if (piece->GetEnhanceLevel() >= 1) {
            showWidget(enhance, true);
            setText(enhance, number(piece->GetEnhanceLevel()));
        }
        eng::ui::Widget* name = child(slot, kSlotName);
        setText(name, row->szName ? row->szName : "");
        if (row->GetQuality() >= 1 && row->GetQuality() <= 6) tint(name, GetQualityColor(row->GetQuality()));
        LoadNumberedPicture(child(slot, kSlotPicture), RewardTable::kEquipPicFormat, row->GetPicId());
        LoadNumberedPicture(child(slot, kSlotFrame), RewardTable::kQualityFrameFormat, row->GetQuality());
    }
}

void RHeroInfoLayer::SetValues(const Data::CHero* hero) {
    using namespace HeroInfoLayout;
    eng::ui::Widget* values = LoginLayouts::FindWidget(m_pLayoutRoot, kValuesPanel);
    // Properties 0 to 2 appear twice: in the values panel and in these three labels outside it.
    eng::ui::Widget* again[3] = {LoginLayouts::FindWidget(m_pLayoutRoot, kHp), LoginLayouts::FindWidget(m_pLayoutRoot, kAttack),
                                 LoginLayouts::FindWidget(m_pLayoutRoot, kDefence)};
    for (int i = 0; i < kValueLabels; ++i) {
        const float value = hero->GetBattlePropValue(i);
        // Panel labels count from 1 and properties from 0, so property 0 goes to child 1 and
        // property 9 to child 10.
        eng::ui::Widget* label = child(values, i + 1);
        if (i == kSpeedProperty) {
            setText(label, Game::FormatGameString(kSpeedText, {static_cast<double>(value)}));
            continue;
        }
        SetLabelPropValShow(label, i, value, nullptr);
        if (i < 3) SetLabelPropValShow(again[i], i, value, nullptr);
    }
}

void RHeroInfoLayer::SetBonds(const Data::CHero* hero) {
    using namespace HeroInfoLayout;
    eng::ui::Widget* panel = LoginLayouts::FindWidget(m_pLayoutRoot, kBondPanel);
    // Without the data manager or a row for this hero, row is null and the loop below hides every
    // bond.
    const SHeroCollocationData* row =
        GGameDataMgr ? GGameDataMgr->m_HeroCollocationData.GetHeroCollocationByID(static_cast<unsigned>(hero->GetID())) : nullptr;
    for (int i = 0; i < SHeroCollocationData::kMaxEntries; ++i) {
        eng::ui::Widget* name = child(panel, kBondFirstTag + i);
        eng::ui::Widget* description = child(name, kBondDescription);
        // With a count of 2, entries 0 and 1 are shown and the rest hidden. The visibility is set
        // both ways, so a repeated call corrects an earlier state.
        const bool shown = row && row->iCount > i;
        showWidget(name, shown);
        if (!shown) continue;
        const SCollocation& bond = row->aEntries[i];
        // A fulfilled bond gets a yellow name and dark text; otherwise both are grey.
        const bool active = hero->IsTheYFTypeDone(bond.iFateId);
        setText(name, bond.szName ? bond.szName : "");
        setText(description, bond.szDescription ? bond.szDescription : "");
        tint(name, active ? kYellow : kGrey);
        tint(description, active ? kDark : kGrey);
    }
}

void RHeroInfoLayer::RecevEquipMovInfo(int change, int property) {
    if (m_pFlyLabel) {
        // An earlier flight may still be running. Stopping it and restoring height and opacity
        // lets a second change start from the same place.
        m_pFlyLabel->stopAllActions();
        m_pFlyLabel->setPositionY(kFlyY);
        m_pFlyLabel->setOpacity(255);
        // The sign is written by hand and the digits come from the absolute value: -30 gives
        // ":-30" and 0 gives ":+0". Widening before llabs keeps the lowest int from overflowing.
        m_pFlyLabel->setText(std::string(BattlePropName(property)) + (change >= 0 ? ":+" : ":-") +
                             number(std::llabs(static_cast<long long>(change))));
    }
    eng::ui::Widget* scroll = LoginLayouts::FindWidget(m_pLayoutRoot, HeroInfoLayout::kScroll);
    // m_iSelectedSlot counts from 0 and holds the slot last pressed, so the glow lands on the slot
    // from which the equipment screen was opened.
    eng::ui::Widget* slot = child(scroll, HeroInfoLayout::kSlotFirstTag + m_iSelectedSlot);
    // EquipSelectBtn empties this list before it opens the picker; while it is empty there is no
    // glow.
    if (!g_ChooseHeroIndexList.empty() && slot && GGameDataMgr) {
        // A piece was put on: the slot glows once; without the armature nothing is added.
        if (eng::Armature* glow = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
                kEquipMoveEffect, eng::Vec2(0, 0), 0, 1.0f, 0)) {
            // The glow removes itself when its movement ends. LoopComplete is handled too, so a
            // looping movement also stops after one pass.
            glow->setMovementEventCallFunc([](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
                if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
                    armature->removeFromParentAndCleanup(true);
            });
            slot->addNode(glow, kEffectZ);
        }
    }
    if (m_pFlyLabel) CreateSomeAction(m_pFlyLabel, kFlyRise);
    SetOnlyEquipInfo();
}

void RHeroInfoLayer::EquipSelectBtn(int tag) {
    EventSystem::Sound::playEffect(kSlotSound);
    Data::CHero* hero = GetHero();
    if (m_bViewOnly || !hero) return;
    // Tag 3 becomes equipment position 3, while m_iSelectedSlot keeps 2 because it counts from 0.
    const int slot = tag - HeroInfoLayout::kSlotFirstTag + 1;
    m_iSelectedSlot = slot - 1;
    // The deck is shared global state, so it is filled before either equipment screen is opened.
    Data::g_sEquipDeck.iCallerMode = 2;
    Data::g_sEquipDeck.iSlot = slot;
    Data::g_sEquipDeck.pHero = hero;
    const uint64_t id = hero->GetEquipUniqueIdByPos(slot);
    if (id != 0) {
        Data::CEquip* piece = Data::g_player.GetEquip(id);
        if (!piece) {
            LogAssert(nullptr, __FUNCTION__, __LINE__);
            return;
        }
        Data::g_sEquipDeck.pEquip = piece;
        openEquipDetail(piece);
        return;
    }
    // For an empty slot the piece of an earlier press must not stay in the deck, and old choices
    // are cleared before the picker opens.
    Data::g_sEquipDeck.pEquip = nullptr;
    g_ChooseHeroIndexList.clear();
    openEquipPicker(1);
}

void RHeroInfoLayer::SkillInfoBtn(int tag) {
    // Tags 5 to 8 become indices 0 to 3; the check below keeps other tags from reading outside
    // m_pSkills.
    const int i = tag - HeroInfoLayout::kSkillFirstTag;
    const Data::CHero* hero = GetHero();
    if (i < 0 || i >= 4 || !hero) return;
    OpenSkillInfoLayer(m_pSkills[i], hero->GetSkillLvlByPos(i));
}

void RHeroInfoLayer::ChangeBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    // The flag starts true, so the first press moves the values panel by +460 and the body by
    // -460. The flag then flips, and the next press applies the opposite offsets and brings both
    // back.
    const float dx = m_bPanelSide ? kSlideDistance : -kSlideDistance;
    if (eng::ui::Widget* values = LoginLayouts::FindWidget(m_pLayoutRoot, HeroInfoLayout::kValuesPanel))
        values->runAction(eng::MoveBy::create(kSlideSeconds, eng::Vec2(dx, 0)));
    if (eng::ui::Widget* body = LoginLayouts::FindWidget(m_pLayoutRoot, HeroInfoLayout::kBodyPanel))
        body->runAction(eng::MoveBy::create(kSlideSeconds, eng::Vec2(-dx, 0)));
    m_bPanelSide = !m_bPanelSide;
}

void RHeroInfoLayer::CloseBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    // Only the overlay node holds the pop-up: this removal destroys it, so nothing may follow.
    removeFromParentAndCleanup(true);
}

// The hero still belongs to the player, so the early returns have nothing to delete, unlike
// openHeroInfo with a view-only hero. The layer is filled before it joins the overlay node, which
// then keeps it alive.
void AddHeroInfoLayer(Data::CHero* hero) {
    if (s_pHeroInfoLayer) return;
    RHeroInfoLayer* layer = RHeroInfoLayer::create();
    if (!layer) return;
    layer->SetHeroProInfo(hero, RHeroInfoLayer::kPriority, false);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

}  // namespace Dunmarrow
