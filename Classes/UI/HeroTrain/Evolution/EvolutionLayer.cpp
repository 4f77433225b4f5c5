/*
 * Shows what the selected hero's next evolution costs and gives, and carries the evolution out.
 * SetEvoInfo works out the flags, the gold and the row that the evolve button later tests, so it
 * must run before the button means anything. A request that was sent leaves the hero's unique id
 * and row key behind, and the reply uses those up once, raises the hero's count, lowers the
 * materials in the bag and opens the animation overlay. The overlay takes its figures from the
 * globals defined here and calls SetEvoInfo again when its result appears, which is when this page
 * catches up.
 */
#include "UI/HeroTrain/Evolution/EvolutionLayer.h"

#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Bag.h"
#include "Data/role/Hero.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/HeroTrain/Evolution/EvolutionAnimationLayer.h"
#include "UI/HeroTrain/Evolution/EvolutionLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

// Also read by the overlay, which circles its icons around this point and places its back and
// flash effects on it.
const eng::Vec2 g_ptEvoCircleCentre(384, 623);
// For each battle value, the total after the next evolution and the gain. Rewritten by each
// SetEvoInfo for a hero below the maximum, so the overlay has to read it before it refreshes the
// page.
SEvoPropShow g_aEvoPropShow[4];
// The activated skill position from just before the evolution count was raised; the overlay
// compares it with the new one to find a newly activated skill.
int g_iEvoSkillPosBefore = 0;

namespace {

constexpr const char kItemPicture[] = "json/texture/daoju/daoju_%03d.png";
const char* const kTitleStrips[3] = {"json/texture/pic/pic_timu_lan.png", "json/texture/pic/pic_timu_hong.png",
                                     "json/texture/pic/pic_timu_huang.png"};
const eng::Color3B kShortColour(255, 4, 8);
const eng::Color3B kEnoughColour(255, 255, 255);
constexpr float kStarCentreX = 566, kStarStep = 40;
constexpr int kStarImages = 6;

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

void setLabel(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void tip(const std::string& text) { Game::CRootScene::ShowSystemTips(text.c_str()); }

// Id 0 stands for no item and gives null, as does a missing data manager.
const SItemBaseData* itemRow(int id) {
    return GGameDataMgr && id ? GGameDataMgr->m_ItemBaseData.GetItemBaseByID(id) : nullptr;
}

// Returns 0 without the data manager, which makes SetEvoInfo treat any hero as already at the
// maximum.
int maxEvolution() { return GGameDataMgr ? GGameDataMgr->m_EvolutionCoefficientData.GetMaxEvolution() : 0; }

const SHeroEvolutionData* evolutionRow(int key) {
    return GGameDataMgr ? GGameDataMgr->m_HeroEvolutionData.GetHeroEvolutionDataByUnion(key) : nullptr;
}

// Race 2 with three evolutions done gives 203, the row for the fourth evolution. Keys stay
// distinct only while the evolution count is below 100.
int rowKey(const Data::CHero* hero) { return hero->GetRace() * 100 + hero->GetEvoTimes(); }

}  // namespace

CEvolutionLayer* GetEvolutionLayer() { return dynamic_cast<CEvolutionLayer*>(g_pEvolutionLayer); }

CEvolutionLayer::CEvolutionLayer() {
    claimInstance<IEvolutionLayer>(g_pEvolutionLayer, this, "CEvolutionLayer", __FUNCTION__, __LINE__);
}

CEvolutionLayer::~CEvolutionLayer() {
    dropInstance<IEvolutionLayer>(g_pEvolutionLayer, this, "CEvolutionLayer", __FUNCTION__, __LINE__);
}

bool CEvolutionLayer::init() {
    using namespace EvolutionLayout;
    if (!initializeLayerFromJsonFile(kFile)) return false;
    eng::ui::Widget* root = m_pLayoutRoot;
    auto find = [root](int tag) { return root->getChildWidgetByTag(tag); };
    m_pEvolveBtn = find(kEvolveBtn);
    OnTouchEnded(m_pEvolveBtn, [this] { EvolutionBtn(); });
    m_pLevelNeed = dynamic_cast<eng::ui::Label*>(find(kLevelNeed));
    m_pGoldCost = dynamic_cast<eng::ui::Label*>(find(kGoldCost));
    for (int k = 0; k < kMaterialSlots; ++k) {
        m_apSlot[k] = find(kFirstSlot + k);
        // Re-tagged first: the buttons' tags 14..17 would otherwise be looked up after 100..103.
        m_apSource[k] = find(kFirstSourceFile + k);
        if (!m_apSource[k]) continue;
        // The handler captures the new tag, and InfoBtn subtracts kFirstSourceTag from it to get
        // an index into the material ids.
        const int tag = kFirstSourceTag + k;
        m_apSource[k]->setTag(tag);
        m_apSource[k]->setTouchEnabled(true);
        OnTouchEnded(m_apSource[k], [this, tag] { InfoBtn(tag); });
    }
    for (int i = 0; i < kStars; ++i) m_apStar[i] = dynamic_cast<eng::ui::ImageView*>(find(kFirstStar + i));
    for (int i = 0; i < kValueRows; ++i)
        if (eng::ui::Widget* row = find(kFirstValueRow + i)) m_apValue[i] = row->getChildWidgetByTag(kValueLabel);
    m_pTitleStrip = dynamic_cast<eng::ui::ImageView*>(find(kTitleStrip));
    m_pName = dynamic_cast<eng::ui::Label*>(find(kName));
    return true;
}

Data::CHero* CEvolutionLayer::selectedHero() const { return g_pHeroTrainLayer ? g_pHeroTrainLayer->getSelectHero() : nullptr; }

// ---------------------------------------------------------------- the fill

void CEvolutionLayer::SetEvoInfo() {
    // Without a selected hero the page keeps what it last showed, flags included.
    Data::CHero* hero = selectedHero();
    if (!hero) return;
    const int evolutions = hero->GetEvoTimes();
    m_bAtMax = evolutions >= maxEvolution();
    // Reset before fillMaterials, which only ever turns m_bAllEnough off. At the maximum the level
    // flag, gold and row keep these defaults.
    m_bAllEnough = true;
    m_bLevelLow = false;
    m_iGold = 0;
    m_pRow = nullptr;
    const int limit = hero->GetEvoEhanceLvlLimit();
    if (!m_bAtMax) {
        m_pRow = evolutionRow(rowKey(hero));
        // A missing row is a data error: the page shows no cost and no material, and the
        // evolve button, finding no material, does nothing.
        DM_ASSERT_INFO(m_pRow, "CEvolutionLayer::SetEvoInfo: no evolution row");
        m_iGold = m_pRow ? m_pRow->iGold : 0;
        // Reaching the limit is enough: with a limit of 40, level 40 passes and 39 is too low.
        m_bLevelLow = hero->GetLevel() < limit;
        if (m_pLevelNeed) m_pLevelNeed->setText(Game::FormatGameStringInt(kTextLevelNeeded, limit));
    }
    // Needs m_bAtMax and m_pRow to be settled first, since it reads both.
    fillMaterials(true);

    SetQualityStarPosition(m_apStar, hero->GetQuality(), kStarCentreX, kStarStep, kStarImages);
    const int race = hero->GetRace();
    // A race outside 1 to 3 keeps the strip already shown instead of reading past the table.
    if (m_pTitleStrip && race >= 1 && race <= 3) m_pTitleStrip->loadTexture(kTitleStrips[race - 1]);
    SetHeroNameEvoShow(m_pName, hero);

    if (m_pGoldCost) m_pGoldCost->setText(Game::FormatGameStringInt(kTextGoldCost, m_iGold));
    setShown(m_pGoldCost, !m_bAtMax);
    setShown(m_pLevelNeed, !m_bAtMax);

    for (int i = 0; i < 4; ++i) {
        const float value = hero->GetBattlePropValue(i);
        SetLabelPropValShow(m_apValue[i], i, value, nullptr);
        if (m_bAtMax) continue;
        // Asks for the gain of the next evolution, hence the count plus one. A value of 1200 with
        // a gain of 150 is stored as {1350, 150}.
        const float gain = hero->GetAddedValForEvolution(i, evolutions + 1);
        g_aEvoPropShow[i] = {value + gain, gain};
    }
}

// A full pass also sets slot visibility, pictures and needed counts and rebuilds the id list;
// otherwise only the owned counts, colours and lack marks change. Callers must set m_bAllEnough to
// true beforehand.
void CEvolutionLayer::fillMaterials(bool full) {
    using namespace EvolutionLayout;
    m_iMaterialItems = 0;
    if (full) m_MaterialIds.clear();
    const Data::CBag& bag = Data::g_player.GetBag();
    for (int k = 0; k < kMaterialSlots; ++k) {
        eng::ui::Widget* slot = m_apSlot[k];
        if (full) setShown(slot, !m_bAtMax);
        if (m_bAtMax) continue;
        // With no row every id reads as 0, so no slot counts as filled and a full pass hides them
        // all.
        const int id = m_pRow ? m_pRow->aMaterial[k].iItemId : 0;
        const int needed = m_pRow ? m_pRow->aMaterial[k].iCount : 0;
        if (id == 0) {
            if (full) setShown(slot, false);
            continue;
        }
        eng::ui::Widget* owned = slot ? slot->getChildWidgetByTag(kSlotOwned) : nullptr;
        if (full) {
            m_MaterialIds.push_back(id);
            if (const SItemBaseData* row = itemRow(id)) {
                LoadNumberedPicture(slot, kItemPicture, row->GetPicId());
                if (slot) AddQualityPic(slot, row->GetQuality());
            }
            if (slot) setLabel(slot->getChildWidgetByTag(kSlotNeeded), std::to_string(needed));
        }
        if (owned) owned->setColor(kShortColour);
        const Data::CItem* item = bag.getItemInBagById(id);
        const int pile = item ? item->GetPileNum() : 0;
        // An item missing from the bag is short even if the row needs 0 of it. With 5 needed, a
        // pile of 5 is enough and 4 is not.
        const bool enough = item && pile >= needed;
        if (slot) setShown(slot->getChildWidgetByTag(kSlotLack), !enough);
        if (enough) {
            ++m_iMaterialItems;
            if (owned) owned->setColor(kEnoughColour);
        } else {
            m_bAllEnough = false;
        }
        char text[24];
        std::snprintf(text, sizeof text, "%d/", pile);
        setLabel(owned, text);
    }
}

// Recounts the bag against the row from the last SetEvoInfo; the level and gold checks are not
// renewed here. The flag is raised first because fillMaterials can only lower it.
void CEvolutionLayer::SetCurMaterialNum() {
    m_bAllEnough = true;
    if (m_bAtMax) return;
    fillMaterials(false);
}

// ---------------------------------------------------------------- touches

void CEvolutionLayer::EvolutionBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    // The checks rely on flags left by SetEvoInfo, while the hero and the player's gold are read
    // at the time of the tap.
    Data::CHero* hero = selectedHero();
    if (!hero) return;
    // The order of the checks is what the player sees first.
    if (m_bLevelLow) {
        tip(Game::FormatGameStringInt(kTextLevelNeeded, hero->GetEvoEhanceLvlLimit()));
    } else if (m_bAtMax) {
        // SetEvoInfo never sets m_bLevelLow at the maximum, so such a hero does get this tip. In
        // the gold check that follows, a negative cost counts as 0, since casting -1 to unsigned
        // would demand 4294967295 gold.
        tip(Game::GameString(kTextHighest));
    } else if (Data::g_player.GetPlayerData().dwGold < static_cast<uint32_t>(m_iGold < 0 ? 0 : m_iGold)) {
        OpenPopup(kMoneyProductPopup);
    } else if (!m_bAllEnough) {
        tip(Game::GameString(kTextMaterialsShort));
    } else if (m_iMaterialItems == 0) {
        // A row without materials, or no row, leaves m_bAllEnough true because nothing lowered it;
        // this check keeps such a case from being sent.
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "hero %d: no material to evolve with", hero->GetID());
    } else {
        SendMsgToServer();
    }
}

void CEvolutionLayer::InfoBtn(int tag) {
    EventSystem::Sound::playEffect(kClickSound);
    if (IsTheSameGuideStepIds(kSourceGuideGroup, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    // The list is empty at the maximum or without a row, so the tap then opens nothing, though the
    // sound and guide step have already run.
    if (m_MaterialIds.empty()) return;
    const int index = tag - EvolutionLayout::kFirstSourceTag;
    if (index < 0 || index >= static_cast<int>(m_MaterialIds.size())) return;
    Data::CHero* hero = selectedHero();
    SSourceSkipOpen open;
    open.parent = dynamic_cast<eng::Node*>(g_pHeroTrainLayer);
    open.id = m_MaterialIds[static_cast<size_t>(index)];
    open.caller = kSourceCaller;
    open.heroId = hero ? hero->GetID() : 0;
    OpenPopup(kMaterialSkipPopup, open);
}

void CEvolutionLayer::SendMsgToServer() {
    Data::CHero* hero = selectedHero();
    if (!hero) return;
    // Checked before the request is built, so a lost connection leaves the pending id and key as
    // they were.
    if (!Engine::isGameConnected()) {
        GameNet::g_iGameNetStatus = 3;
        EventSystem::Net::generateDisconnectMsg();
        return;
    }
    if (!GameNet::SendNetRequest(GameNet::Build_NGH_HERO_EVOLUTION(hero->GetUniqueID()), GameNet::ENetWait::Spinner)) return;
    // Recorded only once the send has succeeded. The key is fixed now so that the reply lowers the
    // materials of the row asked for, even if another hero is selected while waiting.
    m_uPendingHeroId = hero->GetUniqueID();
    m_iPendingKey = rowKey(hero);
}

// ---------------------------------------------------------------- the reply

void CEvolutionLayer::ReceiveEvoInfo() {
    // A pending id of 0 means no request is waiting for an answer.
    if (m_uPendingHeroId == 0) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "evolution reply without a pending request: ignored");
        return;
    }
    // Copied and cleared before any work, so a repeated reply stops at the check above and cannot
    // raise the hero or lower the bag twice.
    const uint64_t heroId = m_uPendingHeroId;
    const int key = m_iPendingKey;
    m_uPendingHeroId = 0;
    m_iPendingKey = 0;
    if (IsTheSameGuideStepIds(kReplyGuideGroup, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    RemoveNetDelayLayer();
    Data::CHero* hero = Data::g_player.GetHero(heroId);
    // The request is already used up here; neither the evolution count nor the bag changes and no
    // overlay opens.
    if (!hero) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "evolution reply: hero %llu is gone", static_cast<unsigned long long>(heroId));
        return;
    }
    // Has to be read before DealwithEvoSuccessInfo raises the count, or the overlay would compare
    // the new position with itself.
    g_iEvoSkillPosBefore = hero->GetActivateSkillPos();
    DealwithEvoSuccessInfo(hero, key);
    // Made after the call above because it copies m_SpentMaterials, which that call fills.
    if (EvolutionAnimationLayer* show = EvolutionAnimationLayer::create(heroId, m_SpentMaterials))
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(show);
    if (g_pHeroTrainLayer) {
        // The dots are worked out after the count and the bag have changed, so they reflect the
        // hero's next step.
        g_pHeroTrainLayer->SetTabRedDot(kTrainTabEvolution, hero->IsTheHeroAvailableEvo());
        g_pHeroTrainLayer->SetTabRedDot(kTrainTabSkills, hero->IsTheHeroAvailableSkillLvlUp());
        g_pHeroTrainLayer->CheckCuiHeroPicRedFlag(false);
    }
}

// Applies the evolution to the local data. The key is the one saved with the request; building it
// from the hero after the raise below would pick the next evolution's row. The count goes up even
// when no row is found.
void CEvolutionLayer::DealwithEvoSuccessInfo(Data::CHero* hero, int key) {
    if (!hero) return;
    hero->SetEvoTimes(hero->GetEvoTimes() + 1);
    m_SpentMaterials.clear();
    const SHeroEvolutionData* row = evolutionRow(key);
    if (!row) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no evolution row %d: no material lowered", key);
    for (int j = 0; row && j < kMaterialSlots; ++j) {
        const int id = row->aMaterial[j].iItemId;
        if (id == 0) continue;
        const int count = row->aMaterial[j].iCount > 0 ? row->aMaterial[j].iCount : 0;
        // Added once per material kind, not per unit: a row asking for 5 of one item and 3 of
        // another gives two circling icons.
        if (const SItemBaseData* base = itemRow(id)) m_SpentMaterials.push_back(base);
        Data::CItem* item = Data::g_player.GetBag().getItemInBagById(id);
        if (!item) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "material %d is not in the bag", id);
            continue;
        }
        // The result is held at 0: a pile of 7 less 5 leaves 2, while 3 less 5 would wrap to 65534
        // in the 16-bit count.
        const int pile = item->GetPileNum();
        // A pile of 0 removes the item: nothing here uses it afterwards.
        item->SetPileNum(static_cast<uint16_t>(pile > count ? pile - count : 0));
    }
    // The row belongs to the evolution just done. Until SetEvoInfo looks up the next one, a
    // recount finds no material instead of measuring against the old costs.
    m_pRow = nullptr;
}

}  // namespace Dunmarrow
