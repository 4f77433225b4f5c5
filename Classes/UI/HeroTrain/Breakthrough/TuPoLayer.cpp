// Safe forms: the reply acts once, for the hero the request was sent for, found again by its
// unique id; the new form enters the player before the old hero leaves (HeroBreakthrough.h);
// effect 18 missing never keeps the invisible overlay up; a row needing 0 souls shows full.
#include "UI/HeroTrain/Breakthrough/TuPoLayer.h"

#include <any>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/HeroTrain/Breakthrough/BreakLayouts.h"
#include "UI/HeroTrain/Breakthrough/Breakthrough2Layer.h"
#include "UI/HeroTrain/Breakthrough/HeroBreakthrough.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kSoulKind = 7;
const char* const kRaceStrips[3] = {"json/texture/pic/pic_timu_lan.png", "json/texture/pic/pic_timu_hong.png",
                                    "json/texture/pic/pic_timu_huang.png"};
const eng::Vec2 kBreakEffectPlace(384, 640);

void setText(eng::ui::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

// Visibility and touch change together, so a hidden button is not left enabled for touches.
void showButton(eng::ui::Widget* button, bool shown) {
    if (!button) return;
    button->setVisible(shown);
    button->setTouchEnabled(shown);
}

int soulsHeld(int heroBaseId) {
    const Data::CDebrisItem* souls = Data::g_player.GetTheDebrisForIdAndType(kSoulKind, heroBaseId);
    return souls ? souls->GetPileNum() : 0;
}

// Null stands for no hero, no data manager or no row alike; callers treat them all as no next
// form.
const SHeroBreakData* breakRowOf(const Data::CHero* hero) {
    return hero && GGameDataMgr ? GGameDataMgr->m_BreakThroughData.GetBreakThroughDataById(hero->GetID()) : nullptr;
}

// Ends the invisible overlay of the breakthrough's effect: after the effect, or at once without it.
void endBreakEffect() {
    // The wait layer goes first and without condition, so input is not left blocked when there is
    // no scene or overlay node to clean.
    RemoveNetDelayLayer();
    if (Game::CRootScene* scene = Game::CRootScene::sharedRootScene())
        if (eng::Node* overlay = scene->getFirstNode()) overlay->removeChildByTag(CTuPoLayer::kBreakEffectTag);
}

}  // namespace

// Null when no page exists or when the registered object is of another class, so callers have to
// test it.
CTuPoLayer* GetTuPoLayer() { return dynamic_cast<CTuPoLayer*>(g_pTuPoLayer); }

CTuPoLayer::CTuPoLayer() { claimInstance<ITuPoLayer>(g_pTuPoLayer, this, "CTuPoLayer", __FUNCTION__, __LINE__); }

// The page holds its own reference to the panel. A panel still on the overlay is taken off first,
// since the overlay would otherwise keep showing it after the page has gone; release() then
// balances the retain() made when it was created.
CTuPoLayer::~CTuPoLayer() {
    if (m_pBreak2Layer) {
        if (m_pBreak2Layer->getParent()) m_pBreak2Layer->removeFromParent();
        m_pBreak2Layer->release();
    }
    dropInstance<ITuPoLayer>(g_pTuPoLayer, this, "CTuPoLayer", __FUNCTION__, __LINE__);
}

// Widgets are looked up once and kept. One that is missing or of another kind stays null, and
// init() still succeeds, so code using these members has to allow for null.
bool CTuPoLayer::init() {
    if (!CGameBaseLayer::init() || !initializeLayerFromJsonFile(TuPoLayout::kFile)) return false;
    using namespace TuPoLayout;
    auto find = [this](int tag) { return m_pLayoutRoot->getChildWidgetByTag(tag); };
    m_pTuPoBtn = find(kTuPoBtn);
    m_pCollectBtn = find(kCollectBtn);
    if (eng::ui::Widget* panel = find(kSoulPanel))
        m_pSoulBar = dynamic_cast<eng::ui::LoadingBar*>(panel->getChildWidgetByTag(kSoulBar));
    m_pSoulLabel = dynamic_cast<eng::ui::Label*>(find(kSoulLabel));
    m_pGoldLabel = dynamic_cast<eng::ui::Label*>(find(kGoldLabel));
    for (int i = 0; i < 5; ++i) m_apStar[i] = dynamic_cast<eng::ui::ImageView*>(find(kFirstStar + i));
    for (int i = 0; i < 4; ++i)
        if (eng::ui::Widget* row = find(kFirstValue + i)) m_apValue[i] = row->getChildWidgetByTag(kValueLabel);
    m_pTitleStrip = dynamic_cast<eng::ui::ImageView*>(find(kTitleStrip));
    m_pName = dynamic_cast<eng::ui::Label*>(find(kName));
    OnTouchEnded(m_pTuPoBtn, [this] { TuPoBtn(); });
    OnTouchEnded(m_pCollectBtn, [this] { CollectBtn(); });
    return true;
}

void CTuPoLayer::onExit() {
    CGameBaseLayer::onExit();
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kBreakEffect);
}

Data::CHero* CTuPoLayer::selectedHero() const { return g_pHeroTrainLayer ? g_pHeroTrainLayer->getSelectHero() : nullptr; }

// A flagged hero without a breakthrough row has no next form to become: shown as one that cannot.
bool CTuPoLayer::canBreak(const Data::CHero* hero) const {
    return hero && hero->GetBase() && hero->GetBase()->iCanBreak > 0 && breakRowOf(hero);
}

// Starts from the text for a hero that cannot break through with a full bar, and replaces both
// when there is a row. With 12 souls held and 30 needed the label reads 12/30 and the bar stands
// at 40. It relies on m_pBreakRow belonging to `hero`, which SetHeroTuPoInfo() sees to.
void CTuPoLayer::showSouls(const Data::CHero* hero) {
    SSoulShow show{Game::GameString(kCannotText), 100};
    if (canBreak(hero) && m_pBreakRow) show = SoulShowOf(soulsHeld(hero->GetID()), m_pBreakRow->iSouls);
    if (m_pSoulBar) m_pSoulBar->setPercent(static_cast<float>(show.percent));
    setText(m_pSoulLabel, show.text);
}

void CTuPoLayer::SetHeroTuPoInfo() {
    Data::CHero* hero = selectedHero();
    if (!hero || !hero->GetBase()) return;
    // The row of the hero shown before is dropped first, so a hero that cannot break through never
    // shows or pays another one's cost. The new row has to be in place before showSouls() and the
    // gold label read it.
    m_pBreakRow = nullptr;
    const bool can = canBreak(hero);
    showButton(m_pTuPoBtn, can);
    if (can) m_pBreakRow = breakRowOf(hero);
    showSouls(hero);
    setText(m_pGoldLabel, Game::FormatGameString(kGoldText, {m_pBreakRow ? m_pBreakRow->iGold : 0}));

    SetQualityStarPosition(m_apStar, hero->GetQuality(), 566, 40, 6);
    const int race = hero->GetRace();
    // Races 1 to 3 pick strips 0 to 2; any other race keeps the picture already loaded.
    if (m_pTitleStrip && race >= 1 && race <= 3) m_pTitleStrip->loadTexture(kRaceStrips[race - 1]);
    SetHeroNameEvoShow(m_pName, hero);
    for (int i = 0; i < 4; ++i) SetLabelPropValShow(m_apValue[i], i, hero->GetBattlePropValue(i), nullptr);
}

// Refreshes the soul label and bar alone, against the row stored by the last full fill, after the
// pile has changed elsewhere.
void CTuPoLayer::SetCurDebrisNum() {
    Data::CHero* hero = selectedHero();
    if (!hero || !hero->GetBase()) return;
    showSouls(hero);
}

bool CTuPoLayer::testConnection() {
    return UiCommon::TestGameConnection();
}

// Checks run from local to remote: hero and row, gold, souls, connection, then the request.
// Nothing is paid or changed here; the model changes when the reply arrives.
void CTuPoLayer::TuPoBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Data::CHero* hero = selectedHero();
    if (!canBreak(hero) || !m_pBreakRow) return;
    // A negative cost counts as 0 before the unsigned cast; -1 would otherwise become 4294967295
    // and turn away nearly everyone.
    if (Data::g_player.GetPlayerData().dwGold < static_cast<uint32_t>(m_pBreakRow->iGold > 0 ? m_pBreakRow->iGold : 0)) {
        OpenPopup(kMoneyProductPopup);
        return;
    }
    const Data::CDebrisItem* souls = Data::g_player.GetTheDebrisForIdAndType(kSoulKind, hero->GetID());
    if (!souls || souls->GetPileNum() < m_pBreakRow->iSouls) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kFewSoulsText));
        return;
    }
    if (!testConnection()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NGH_HERO_BREAK(hero->GetUniqueID()), GameNet::ENetWait::Spinner)) return;
    // Set after a successful send, so a failed one leaves no request open. The hero is remembered
    // by unique id because the selection can change, or the hero can go, before the reply.
    m_bPending = true;
    m_qwPendingHero = hero->GetUniqueID();
}

void CTuPoLayer::CollectBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Data::CHero* hero = selectedHero();
    if (!hero || !hero->GetBase()) return;
    SSourceSkipOpen open;
    open.parent = dynamic_cast<eng::Node*>(g_pHeroTrainLayer);
    // The souls and their sources sit under the line's first form, whichever form is selected.
    const int first = Data::HeroFamilyFirstId(hero->GetID());
    // Falls back to the selected hero's own id when no first form is found.
    open.id = first > 0 ? first : hero->GetID();
    open.caller = kSourceCaller;
    OpenPopup(kHeroSoulSkipPopup, open);
}

// Turns the server's reply into the new hero: replace the old one, move the selection, refresh the
// screens, take the souls, then start the effect. The reply brings just the new unique id; the
// rest comes from the old hero and its row.
void CTuPoLayer::ReceiveBreakInfo(uint64_t newUniqueId) {
    if (!m_bPending) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "breakthrough reply %llu without a request, ignored",
                       static_cast<unsigned long long>(newUniqueId));
        return;
    }
    // Cleared before any work, so a second reply to the same request stops at the test above, even
    // when this one fails further down.
    m_bPending = false;
    if (IsTheSameGuideStepIds(kReplyGuideGroup, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    Data::CHero* old = Data::g_player.GetHero(m_qwPendingHero);
    const SHeroBreakData* row = breakRowOf(old);
    if (!old || !row) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "hero %llu or its breakthrough row is gone, reply ignored",
                        static_cast<unsigned long long>(m_qwPendingHero));
        // No effect will start on this path, so nothing later would take the wait layer down.
        RemoveNetDelayLayer();
        return;
    }
    // Base id and battle value are read now because the replacement destroys `old`. `row` stays
    // usable afterwards, as it comes from the game data and not from the hero.
    const int oldBaseId = old->GetID();
    const float oldValue = old->GetBattlePropValue(3);
    Data::CHero* hero = ReplaceByNextForm(old, *row, newUniqueId);  // `old` is destroyed on success
    if (!hero) {
        RemoveNetDelayLayer();
        return;
    }
    m_fOldBattleValue = oldValue;
    // The panel opens after a delay and looks the hero up again by this id, so no pointer has to
    // last until then.
    m_qwBrokenHero = hero->GetUniqueID();
    if (g_pHeroTrainLayer) {
        // The training screen still selects the destroyed hero at this point, so the selection has
        // to move before the refresh or anything else that asks for the selected hero.
        g_pHeroTrainLayer->SetSelectHero(hero);
        g_pHeroTrainLayer->UpdateTuPoInfo();
    }
    if (g_pPartnerLayer) g_pPartnerLayer->ReloadDeckHeroLists();
    // The souls lie under the old form's base id, which the new hero no longer has.
    TakeBreakthroughSouls(oldBaseId, row->iSouls);
    // This row belonged to the old form; the refill in ShowFirstStageAnimation() looks up the new
    // form's own row, if it has one.
    m_pBreakRow = nullptr;
    // Holds input back while the effect plays; endBreakEffect() takes it down again, on completion
    // or at once when the effect is missing.
    AddNetDelayLayer(false);
    ShowFirstStageAnimation();
}

// Starts the effect and, independently of it, the timer for the result panel: a missing effect
// costs the animation but not the panel. The page is refilled right away, so it already shows the
// new form beneath the effect.
void CTuPoLayer::ShowFirstStageAnimation() {
    eng::Armature* effect = GGameDataMgr ? GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
                                               kBreakEffect, kBreakEffectPlace, 0, 2.0f, 0)
                                         : nullptr;
    if (effect) {
        // Ended by an action, not inside the armature's own event; the page may be gone by then.
        effect->setMovementEventCallFunc([](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Complete) armature->runAction(eng::CallFunc::create([] { endBreakEffect(); }));
        });
        // endBreakEffect() finds the effect by this tag, which spares the callback from holding a
        // pointer to the page or the node.
        effect->setTag(kBreakEffectTag);
        Game::CRootScene::sharedRootScene()->Add1stNodeChild(effect);
    } else {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "effect %d is missing", kBreakEffect);
        endBreakEffect();
    }
    EventSystem::Sound::playEffect(kBreakSound);
    SetHeroTuPoInfo();
    scheduleOnce(&CTuPoLayer::ScheduleShowAnotherLayer, kPanelDelay);
}

// Creates the panel on first use and reuses it for later breakthroughs. create() returns an
// autoreleased object, so without the retain() it would be freed once it left the overlay.
void CTuPoLayer::ScheduleShowAnotherLayer(float) {
    if (!m_pBreak2Layer) {
        m_pBreak2Layer = Breakthrough2Layer::create();
        if (!m_pBreak2Layer) return;
        m_pBreak2Layer->retain();
    }
    // A panel still on screen is left as it is, since a node cannot be added to a second parent.
    if (m_pBreak2Layer->getParent()) return;
    const Data::CHero* hero = Data::g_player.GetHero(m_qwBrokenHero);
    // The hero may have left the player during the delay; the panel then stays closed.
    if (!hero) return;
    // Filled before it is added, so its first frame already shows this hero.
    m_pBreak2Layer->SetBreak2Info(hero, m_fOldBattleValue);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(m_pBreak2Layer);
}

}  // namespace Dunmarrow
