// The lineup's right half: the selected hero's panel, its bonds, its four equipment slots, the
// one-key enhance and all-equipment-on requests with their replies, and the texts and effects
// that show what changed.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/EquipData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Bag.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "NetWork/NetPacket.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/HeroCommon/HeroCommon.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Lineup/LineupLayouts.h"
#include "UI/Lineup/LineupRules.h"
#include "UI/Lineup/PartnerLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/BattlePropNames.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kEquipSound = 14;
constexpr int kEnhanceSound = 29;
constexpr int kClickSound = 2;
constexpr int kEnhanceEffect = 12;
constexpr int kAllOnEffect = 64;
constexpr int kEffectZ = 100;
constexpr int kFlyZ = 20;
constexpr int kEquipGuideGroup = 28;
constexpr size_t kBondNameBytes = 15;
// The rise time of a fly line and the delay before ReadyFlyAction's timer removes it. Sharing one
// constant means lines are not cut off in flight and do not linger afterwards.
constexpr float kFlySeconds = 2.5f;
constexpr int kFlyRise = 260;
constexpr int kMoveFlyRise = 175;
constexpr int kTextEnhanceTitle = 27;
constexpr int kTextAtOwnLevel = 38;
constexpr int kTextWholeDeck = 128;
constexpr int kTextAllHighest = 180;
constexpr int kTextAllEmpty = 181;
constexpr int kTextNothingBetter = 226;
// The same key schedules and cancels the clearing of the fly lines, so both calls must use it.
constexpr const char kFlyEndKey[] = "FlyValEndCallBack";

// Title strips of races 1 to 3.
const char* const kRaceStrips[3] = {"json/texture/pic/pic_timu_lan.png", "json/texture/pic/pic_timu_hong.png",
                                    "json/texture/pic/pic_timu_huang.png"};

// The property gain of the last one-key enhance or all-equipment-on, by equipment position 1..4.
int32_t s_iEquipAddPropVal[5] = {};

// Index 0 is unused: the array is indexed directly by equipment position 1 to 4. Both reply
// handlers clear it first, so a skipped slot cannot show the gain of the previous request.
void clearGains() {
    for (int s = 1; s <= 4; ++s) s_iEquipAddPropVal[s] = 0;
}

void setText(eng::ui::Label* label, long long value) {
    if (label) label->setText(std::to_string(value));
}

// Cuts towards zero instead of rounding, so 99.9 is shown as 99.
long long whole(float value) { return static_cast<long long>(value); }

void tip(int text) { Game::CRootScene::ShowSystemTips(Game::GameString(static_cast<unsigned>(text))); }

const SEquipBaseData* rowOf(const Data::CEquip* piece) { return piece ? piece->GetBase() : nullptr; }

}  // namespace

// Once ReadyFlyAction has run, slot 3 holds the gains of slots 3 and 4 together and slot 4 reads
// 0. A slot outside 1 to 4 also gives 0.
int32_t CPartnerLayer::SlotGain(int slot) { return slot >= 1 && slot <= 4 ? s_iEquipAddPropVal[slot] : 0; }

// ---------------------------------------------------------------- hero panel

void CPartnerLayer::setPanelNumbers(Data::CHero* hero) {
    // Battle properties are read by index: 0 is HP, 1 attack, 2 defense. The hero is not tested
    // here, so callers must pass a non-null one.
    setText(m_pHp, whole(hero->GetBattlePropValue(0)));
    setText(m_pDefense, whole(hero->GetBattlePropValue(2)));
    setText(m_pAttack, whole(hero->GetBattlePropValue(1)));
    setText(m_pStrength, whole(hero->GetHeroBattleStrength()));
    if (m_pWholeDeck)
        m_pWholeDeck->setText(Game::FormatGameStringInt(kTextWholeDeck, Data::g_player.GetWholeDeckHeroBattleVal()));
}

// A null hero, or one without a base row, leaves the panel showing what it showed before. The
// hero's voice plays on each successful call, so a plain refresh of the numbers goes through
// RefreshEquipInfo instead.
void CPartnerLayer::SetDeckHeroInfo(Data::CHero* hero) {
    if (!hero || !hero->GetBase()) return;
    const SHeroBaseData* row = hero->GetBase();
    SetQualityStarPosition(m_apStar, row->iQuality, 566, 40, 6);
    // Races count from 1 and the strip table from 0. A race outside 1 to 3 keeps the strip already
    // loaded.
    if (m_pRacePicture && row->iRace >= 1 && row->iRace <= 3) m_pRacePicture->loadTexture(kRaceStrips[row->iRace - 1]);
    SetHeroNameEvoShow(m_pName, hero);
    setText(m_pNumber, row->iNumber);
    setText(m_pLevel, hero->GetLevel());
    setPanelNumbers(hero);
    if (m_pChangeBtn) {
        // The main role's hero cannot be swapped out of the deck, so its change button is both
        // hidden and closed to touches.
        const bool replaceable = !row->IsMainRoleHeroId();
        m_pChangeBtn->setVisible(replaceable);
        m_pChangeBtn->setTouchEnabled(replaceable);
    }
    EventSystem::Sound::playEffect(row->iVoice);
}

// Fills up to four bond lines from the hero's collocation row. With a null hero, no data manager
// or no row, bonds is null and all the lines are hidden.
void CPartnerLayer::SetYuanFenInfo(Data::CHero* hero) {
    const SHeroCollocationData* bonds =
        hero && GGameDataMgr ? GGameDataMgr->m_HeroCollocationData.GetHeroCollocationByID(static_cast<unsigned>(hero->GetID()))
                             : nullptr;
    for (int i = 0; i < 4; ++i) {
        eng::ui::Label* line = m_apBond[i];
        if (!line) continue;
        const bool shown = bonds && bonds->iCount > i && i < SHeroCollocationData::kMaxEntries;
        line->setVisible(shown);
        if (!shown) continue;
        const SCollocation& bond = bonds->aEntries[i];
        const char* name = bond.szName ? bond.szName : "";
        // Shown cut; a warning rather than an assertion, since the cut text is safe to show.
        if (std::strlen(name) > kBondNameBytes) Logger::LogWarn("bond name len error: %s is cut to 15 bytes", name);
        line->setText(Lineup::CutAtCharBoundary(name, kBondNameBytes));
        // Yellow marks a bond that is fulfilled, grey one that is not. The hero is non-null here,
        // because bonds is looked up only for a non-null hero.
        line->setColor(hero->IsTheYFTypeDone(bond.iFateId) ? eng::Color3B(255, 255, 0) : eng::Color3B(107, 107, 107));
    }
}

void CPartnerLayer::ReshLevelUpRedImage(Data::CHero* hero) {
    if (m_pRaiseRed && hero) m_pRaiseRed->setVisible(hero->IsTheHeroAvailablePeiYang());
}

void CPartnerLayer::RefreshEquipInfo() {
    using namespace LineupLayout;
    // Redraws the slots of the hero selected now, from the model alone, so it can be called after
    // any change of equipment. Without a selected hero nothing is touched.
    Data::CHero* hero = SelectedHero();
    if (!hero) return;
    for (int s = 1; s <= 4; ++s) {
        eng::ui::Widget* slot = m_apSlot[s - 1];
        if (!slot) continue;
        auto* level = dynamic_cast<eng::ui::Label*>(slot->getChildWidgetByTag(kSlotLevel));
        auto* frame = dynamic_cast<eng::ui::ImageView*>(slot->getChildWidgetByTag(kSlotFrame));
        auto* picture = dynamic_cast<eng::ui::ImageView*>(slot->getChildWidgetByTag(kSlotPicture));
        auto* name = dynamic_cast<eng::ui::Label*>(slot->getChildWidgetByTag(kSlotName));
        eng::ui::Widget* plus = slot->getChildWidgetByTag(kSlotPlus);
        // Hidden up front, so an empty slot or a piece at enhance level 0 does not keep the number
        // of the piece drawn before.
        if (level) level->setVisible(false);
        const uint64_t id = hero->GetEquipUniqueIdByPos(s);
        Data::CEquip* piece = id ? Data::g_player.GetEquip(id) : nullptr;
        const SEquipBaseData* row = rowOf(piece);
        // An id that leads to no piece, or to a piece without a base row, is reported here; the
        // code below then draws the slot as empty.
        if (id && !row) LogAssert("the slot names a piece the player does not hold", __FUNCTION__, __LINE__);
        const bool worn = row != nullptr;
        if (plus) plus->setVisible(!worn);
        for (eng::ui::Widget* w : {static_cast<eng::ui::Widget*>(frame), static_cast<eng::ui::Widget*>(picture),
                                   static_cast<eng::ui::Widget*>(name)})
            if (w) w->setVisible(worn);
        // Past this line both piece and row are non-null, since a row can only come from a piece.
        if (!worn) continue;
        if (level && piece->GetEnhanceLevel() >= 1) {
            level->setVisible(true);
            level->setText(std::to_string(piece->GetEnhanceLevel()));
        }
        if (name) {
            name->setText(row->szName ? row->szName : "");
            name->setColor(GetQualityColor(row->GetQuality()));
        }
        // One buffer serves both file names, so each must be loaded before the next is written.
        // Picture id 7 gives zb_a_007.png.
        char file[64];
        if (picture) {
            std::snprintf(file, sizeof file, "json/texture/zhuangbei/a/zb_a_%03d.png", row->GetPicId());
            picture->loadTexture(file);
        }
        if (frame) {
            std::snprintf(file, sizeof file, "json/texture/pic/pic_biankuang_Q_%d.png", row->GetQuality());
            frame->loadTexture(file);
        }
    }
    // Numbers and bonds are redrawn along with the slots, since both are computed from the hero
    // and may change with what it wears.
    setPanelNumbers(hero);
    SetYuanFenInfo(hero);
}

// ---------------------------------------------------------------- equipment slots

void CPartnerLayer::EquipSelectBtn(int tag) {
    EventSystem::Sound::playEffect(kEquipSound);
    // Counts from 0, to index m_apSlot when the move is confirmed, while slot below counts from 1
    // as the hero's positions do. A tag of kFirstSlot + 2 gives 2 here and 3 there.
    m_iSelectEquip = tag - LineupLayout::kFirstSlot;
    if (IsTheSameGuideStepIds(kEquipGuideGroup, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    Data::CHero* hero = SelectedHero();
    if (!hero) return;
    const int slot = tag - LineupLayout::kFirstSlot + 1;
    // The shared record is filled completely before either popup opens. pEquip is set even when
    // null, so no piece from an earlier tap remains in it.
    Data::g_sEquipDeck.pHero = hero;
    Data::g_sEquipDeck.iSlot = slot;
    Data::g_sEquipDeck.iCallerMode = 1;
    const uint64_t id = hero->GetEquipUniqueIdByPos(slot);
    Data::CEquip* piece = id ? Data::g_player.GetEquip(id) : nullptr;
    Data::g_sEquipDeck.pEquip = piece;
    if (piece) {
        SEquipDetailOpen open;
        open.equip = piece;
        OpenPopup(kEquipDetailInfoPopup, open);
    } else {
        // Emptied before the picker opens, because RecevEquipMovInfo takes a non-empty list to
        // mean that a piece was chosen. A leftover entry would play the put-on effect wrongly.
        g_ChooseHeroIndexList.clear();
        OpenPopup(kEquipSelectListPopup, 1);
    }
}

void CPartnerLayer::RecevEquipMovInfo(int change, int property) {
    // One label is reused for each move. Its running action is stopped and its height and opacity
    // are reset, so a second move during the flight starts again from the bottom, fully visible.
    if (auto* label = dynamic_cast<eng::ui::LabelBMFont*>(m_pFlyLabel)) {
        label->stopAllActions();
        label->setPositionY(690);
        label->setOpacity(255);
        char text[300];
        // The format supplies the sign, so a loss is negated first: -12 prints as "-12", not
        // "--12". A change of 0 prints as "+0".
        std::snprintf(text, sizeof text, change >= 0 ? "%s+%d" : "%s-%d", BattlePropName(property), change >= 0 ? change : -change);
        label->setText(text);
        CreateSomeAction(label, kMoveFlyRise);
    }
    // A piece was put on (the picker leaves its choice in the list).
    if (!g_ChooseHeroIndexList.empty() && m_iSelectEquip >= 0 && m_iSelectEquip < 4)
        playSlotEffect(m_apSlot[m_iSelectEquip], kAllOnEffect, 1.0f);
    RefreshEquipInfo();
}

void CPartnerLayer::playSlotEffect(eng::ui::Widget* slot, int effect, float scale) {
    if (!slot || !GGameDataMgr) return;
    eng::Armature* armature =
        GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(effect, eng::Vec2(0, 0), 0, scale, 0);
    // A missing armature adds nothing.
    if (!armature) return;
    // The effect removes itself when its movement ends. LoopComplete is accepted too, so a looping
    // movement goes away after one round instead of staying on the slot.
    armature->setMovementEventCallFunc([](eng::Armature* a, eng::MovementEventType type, const std::string&) {
        if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
            a->runAction(eng::RemoveSelf::create(true));
    });
    slot->addNode(armature, kEffectZ);
}

// ---------------------------------------------------------------- one-key enhance

bool CPartnerLayer::CheckEquipEhanceValueReady() {
    // Describes the four slots to Lineup::CheckEquipEhance, which makes the decision. Any result
    // but Ready tells the player why and gives false; a missing hero or data manager gives false
    // silently.
    Data::CHero* hero = SelectedHero();
    if (!hero || !GGameDataMgr) return false;
    const CEquipEhanceData& costs = GGameDataMgr->m_EquipEhanceData;
    const int maxLevel = costs.GetMaxLevel();
    Lineup::SEnhanceSlot slots[4];
    for (int s = 1; s <= 4; ++s) {
        const uint64_t id = hero->GetEquipUniqueIdByPos(s);
        Data::CEquip* piece = id ? Data::g_player.GetEquip(id) : nullptr;
        const SEquipBaseData* row = rowOf(piece);
        // A slot without a usable piece keeps the defaults of SEnhanceSlot.
        if (!row) continue;
        Lineup::SEnhanceSlot& slot = slots[s - 1];
        slot.empty = false;
        slot.level = piece->GetEnhanceLevel();
        // The cost is that of the level to be reached: with a highest level of 10, a piece at 7
        // looks up row 8, and a piece at 10 looks up nothing and costs 0.
        const SEquipEhanceData* next = slot.level < maxLevel ? costs.GetEquipEhanceDataByLvl(slot.level + 1) : nullptr;
        // A level without a cost row counts as the highest.
        if (!next) slot.level = maxLevel;
        slot.nextCost = next ? next->GetGold(row->GetQuality()) : 0;
    }
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    switch (Lineup::CheckEquipEhance(slots, maxLevel, role.wLevel, role.dwGold)) {
    case Lineup::EEnhanceCheck::Ready: return true;
    case Lineup::EEnhanceCheck::AllEmpty: tip(kTextAllEmpty); break;
    case Lineup::EEnhanceCheck::AllHighest: tip(kTextAllHighest); break;
    case Lineup::EEnhanceCheck::AtOwnLevel: tip(kTextAtOwnLevel); break;
    case Lineup::EEnhanceCheck::ShortOfGold: OpenPopup(kMoneyProductPopup); break;
    }
    return false;
}

void CPartnerLayer::EquipEhanceBtn() {
    // This check also proves that a hero is selected, which is why the pointer is used below
    // without a test.
    if (!CheckEquipEhanceValueReady()) return;
    if (!testConnection()) return;
    Data::CHero* hero = SelectedHero();
    // Tells ReadyFlyAction to add the enhance title above the gains.
    m_iLastEquipAction = 1;
    // The id is kept rather than the pointer, as the selection or the hero itself may change
    // before the reply arrives.
    m_uEquipHeroId = hero->GetUniqueID();
    GameNet::SendNetRequest(GameNet::Build_NGH_GS_Equip_AllEhance(m_uEquipHeroId), GameNet::ENetWait::Spinner);
}

void CPartnerLayer::ReceiveAllEquipEhanceInfo(Net::_SNetPacket* packet) {
    RemoveNetDelayLayer();
    // The reply holds four levels of two bytes each. A shorter one is dropped before the gains or
    // any piece are touched.
    if (!packet || packet->DataLen < 8) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "one-key enhance reply of %u bytes, 8 expected",
                        packet ? static_cast<unsigned>(packet->DataLen) : 0u);
        return;
    }
    clearGains();
    Data::CHero* hero = Data::g_player.GetHero(m_uEquipHeroId);
    if (!hero || !GGameDataMgr) return;
    const int maxLevel = GGameDataMgr->m_EquipEhanceData.GetMaxLevel();
    const uint8_t* data = packet->Data();
    int gained = 0;
    for (int s = 1; s <= 4; ++s) {
        // Low byte first: the bytes 44 and 1 give 44 + 256 = 300. The pairs follow the equipment
        // positions 1 to 4.
        const int sent = data[(s - 1) * 2] | (data[(s - 1) * 2 + 1] << 8);
        const int level = std::min(sent, maxLevel);
        const uint64_t id = hero->GetEquipUniqueIdByPos(s);
        Data::CEquip* piece = id ? Data::g_player.GetEquip(id) : nullptr;
        const SEquipBaseData* row = rowOf(piece);
        // A level of 0 leaves the piece as it is, as does a slot without a usable piece.
        if (!row || level == 0) continue;
        // Must be read before SetEnhanceLevel, or the gain would come out as 0. With a step of
        // 2.5, going from level 10 to 13 gives 7.5, stored as 7.
        const int old = piece->GetEnhanceLevel();
        s_iEquipAddPropVal[s] = static_cast<int32_t>(row->fEnhanceStep * static_cast<float>(level - old));
        gained += level - old;
        // Off and on again, so that the hero's values are computed with the new level.
        piece->SetOwner(nullptr);
        piece->SetEnhanceLevel(static_cast<uint16_t>(level));
        piece->SetOwner(hero);
    }
    // The daily task advances by the levels gained over all four slots, in one call, and not at
    // all when the sum is 0 or less.
    if (gained > 0) CEveryDayUIData::SharedBaseData()->addEveryDayTaskSchedule(6, gained);
    ShowEquipEhanceAnimation(kEnhanceEffect);
    RefreshEquipInfo();
}

// ---------------------------------------------------------------- all equipment on

void CPartnerLayer::AllEquipOnBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    m_iLastEquipAction = 2;
    DealwithAllEquipOnFunc();
}

void CPartnerLayer::DealwithAllEquipOnFunc() {
    // Both lists are rebuilt for each request, since RecvAllEquipOnInfo applies whatever they
    // hold.
    m_OldEquips.clear();
    m_NewEquips.clear();
    Data::CHero* hero = SelectedHero();
    if (!hero) return;
    for (int s = 1; s <= 4; ++s) {
        const uint64_t oldId = hero->GetEquipUniqueIdByPos(s);
        Data::CEquip* old = oldId ? Data::g_player.GetEquip(oldId) : nullptr;
        // One bag candidate is compared per position; a position without one is left alone.
        Data::CEquip* best = Data::g_player.GetBag().getFirstEquipForTypeInBag(s);
        if (!best) continue;
        int32_t oldKey = 0;
        if (old) {
            // The keys are recomputed just before they are compared, so the choice does not rest
            // on an outdated value.
            old->calcEquipQtKey();
            oldKey = old->GetQualityKey();
        }
        best->calcEquipQtKey();
        // Only a strictly higher key replaces a piece, so equal pieces are not exchanged. An empty
        // slot counts as key 0.
        if (best->GetQualityKey() <= oldKey) continue;
        // Pushed in pairs, so that one index names both sides of an exchange. If slot 1 swaps A
        // for B and the empty slot 3 takes C, the lists are {A, 0} and {B, C}.
        m_OldEquips.push_back(old ? old->GetUniqueID() : 0);
        m_NewEquips.push_back(best->GetUniqueID());
    }
    if (m_NewEquips.empty()) {
        tip(kTextNothingBetter);
        return;
    }
    if (!testConnection()) return;
    m_uEquipHeroId = hero->GetUniqueID();
    GameNet::SendNetRequest(GameNet::Build_NGE_GS_EQUIP_MOVE_ALL(m_uEquipHeroId, m_NewEquips), GameNet::ENetWait::Spinner);
}

void CPartnerLayer::RecvAllEquipOnInfo() {
    RemoveNetDelayLayer();
    clearGains();
    Data::CHero* hero = Data::g_player.GetHero(m_uEquipHeroId);
    if (!hero) return;
    // The reply brings no data here: the exchanges remembered from the request are applied. A new
    // piece that can no longer be found is skipped, and its old piece stays on.
    for (size_t i = 0; i < m_NewEquips.size(); ++i) {
        Data::CEquip* piece = Data::g_player.GetEquip(m_NewEquips[i]);
        const SEquipBaseData* row = rowOf(piece);
        if (!row) continue;
        const int property = row->GetEnhancePropType();
        // Read while the old piece is still worn, so the gain is net of it: 500 with an old piece
        // worth 80 and a new one worth 120 ends at 540, a gain of 40.
        const float before = hero->GetBattlePropValue(property);
        Data::CEquip* old = i < m_OldEquips.size() && m_OldEquips[i] ? Data::g_player.GetEquip(m_OldEquips[i]) : nullptr;
        // Taken off only if this hero still wears it, so that a piece which has since gone to
        // another hero is not stripped from that one.
        if (old && old->GetOwner() == hero) old->SetOwner(nullptr);
        piece->SetOwner(hero);
        const int position = piece->GetEquipPos();
        if (position >= 1 && position <= 4)
            s_iEquipAddPropVal[position] = static_cast<int32_t>(hero->GetBattlePropValue(property) - before);
    }
    ShowEquipEhanceAnimation(kAllOnEffect);
    RefreshEquipInfo();
}

// ---------------------------------------------------------------- effects and fly-up texts

void CPartnerLayer::ShowEquipEhanceAnimation(int effect) {
    Data::CHero* hero = Data::g_player.GetHero(m_uEquipHeroId);
    for (int s = 1; s <= 4; ++s) {
        // Slots without a positive gain, and slots now empty, get no effect. The sound and the
        // texts below follow either way.
        if (s_iEquipAddPropVal[s] <= 0 || !hero || !hero->GetEquipUniqueIdByPos(s)) continue;
        playSlotEffect(m_apSlot[s - 1], effect, effect == kEnhanceEffect ? 0.5f : 1.5f);
    }
    EventSystem::Sound::playEffect(effect == kEnhanceEffect ? kEnhanceSound : kEquipSound);
    // Has to come after the loop: it moves slot 4's gain into slot 3, and run earlier it would
    // cost slot 4 its effect.
    ReadyFlyAction();
}

void CPartnerLayer::addFlyLine(eng::Node* parent, const char* text, float y) {
    auto* label = eng::ui::LabelBMFont::create(text, LineupLayout::kFlyFont);
    label->setPosition(eng::Vec2(384, y));
    label->setOpacity(255);
    parent->addChild(label, kFlyZ);
    CreateEhanceAction(label, kFlyRise, nullptr, NodeDataCallback(), nullptr, kFlySeconds);
}

void CPartnerLayer::ReadyFlyAction() {
    if (!m_pFlyNode) return;
    // Slot 4 (the second HP piece) shows in slot 3's line.
    s_iEquipAddPropVal[3] += s_iEquipAddPropVal[4];
    // Cleared after being added to slot 3, so that the same gain is not counted twice.
    s_iEquipAddPropVal[4] = 0;
    eng::Node* container = eng::Node::create();
    m_pFlyNode->addChild(container);
    // Pairs each slot with the property its gain belongs to, by the same indexes as in
    // setPanelNumbers: attack, defense, HP.
    const struct {
        int slot;
        int property;
    } lines[] = {{1, 1}, {2, 2}, {3, 0}};
    int k = 0;
    for (const auto& line : lines) {
        const int gain = s_iEquipAddPropVal[line.slot];
        // A slot without gain takes up no row, because k does not advance. Gains in slots 1 and 3
        // alone stand at heights 740 and 690, with no gap between them.
        if (gain == 0) continue;
        char text[300];
        // A negative gain already carries its own minus sign, so that format adds none.
        std::snprintf(text, sizeof text, gain >= 1 ? "%s+%d" : "%s%d", BattlePropName(line.property), gain);
        addFlyLine(container, text, 740.f - 50.f * static_cast<float>(k));
        ++k;
    }
    if (m_iLastEquipAction == 1) addFlyLine(container, Game::GameString(kTextEnhanceTitle), 814);
    scheduleOnce(kFlyEndKey, [this](float) { FlyValEndCallBack(); }, kFlySeconds);
}

void CPartnerLayer::FlyValEndCallBack() {
    // Cancelling by key means that a direct call ahead of time also drops the pending timer.
    unschedule(kFlyEndKey);
    // Clears every container under the node, including those of earlier runs, and stops the
    // actions of the labels in them.
    if (m_pFlyNode) m_pFlyNode->removeAllChildrenWithCleanup(true);
}

}  // namespace Dunmarrow
