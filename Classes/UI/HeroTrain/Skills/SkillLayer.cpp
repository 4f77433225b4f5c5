/*
 * Shows the selected hero's skills and raises one on a press, applying the result locally once the
 * request is queued. SetSkillInfo fills the panels and caches each position's row; LevelUpSkillBtn
 * depends on that cache, so a press before the first fill does nothing. After a queued request,
 * ReceiveSkillLelUpInfo plays the effect, changes the hero and the points and fills the page
 * again. The points and their countdown come in separately through RefreshShowInfo, which chooses
 * between the recovery display and the one for full points.
 */
#include "UI/HeroTrain/Skills/SkillLayer.h"

#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/SkillData.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/HeroCommon/HeroTexts.h"
#include "UI/HeroTrain/Skills/TrainSkillsLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

SkillLayer* g_pSkillLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr int kLvlUpSound = 37;
constexpr uint16_t kSkillGuideId = 1180;
constexpr unsigned kTextSkillAtHeroLevel = 75;
constexpr unsigned kTextNoPoints = 129;
constexpr unsigned kTextNoPurchaseLeft = 130;
constexpr unsigned kTextInactiveFirst = 249;  // + position: how the position opens
constexpr unsigned kTextCountdown = 74;       // minutes, seconds
constexpr unsigned kTextPointsReady = 76;
constexpr unsigned kSkillPointsPurchaseRow = 7;
constexpr int kEffectZ = 10;
constexpr float kEffectScale = 1.5f;
constexpr char kIconFormat[] = "json/texture/jnm/jnm_%03d.png";

// A null widget and a widget of another type both end as null from the cast, so callers can pass
// lookup results untested.
void setLabel(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

void tip(unsigned text) { Game::CRootScene::ShowSystemTips(Game::GameString(text)); }

// The gold a level-up of `position` costs from `level`; false when the table has no row for it.
bool levelUpCost(int position, int level, int& gold) {
    // The row is that of the current level, so going from level 3 to 4 costs the gold of row 3.
    // Level 0 and levels above the table's maximum never reach the lookup.
    const SSkillEhanceData* row =
        GGameDataMgr && level >= 1 && level <= GGameDataMgr->m_SkillEhanceData.GetMaxLevel()
            ? GGameDataMgr->m_SkillEhanceData.GetSkillEhanceDataByLvl(level)
            : nullptr;
    gold = row ? row->GetGold(position) : 0;
    return row != nullptr;
}

bool testConnection() {
    return UiCommon::TestGameConnection();
}

}  // namespace

SkillLayer::SkillLayer() { DM_CLAIM_INSTANCE(g_pSkillLayer, SkillLayer); }

SkillLayer::~SkillLayer() {
    DM_DROP_INSTANCE(g_pSkillLayer, SkillLayer);
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kSkillLvlUpEffect);
}

bool SkillLayer::init() {
    if (!initializeLayerFromJsonFile(SkillPageLayout::kFile)) return false;
    OnTouchEnded(find(SkillPageLayout::kBuyBtn), [this] { BuyBtn(); });
    // The handler captures the position by value, because the loop variable is gone by the time of
    // a press. Position 2 has its button as child 102 of panel 9.
    for (int i = 0; i < SkillPageLayout::kPositions; ++i) {
        eng::ui::Widget* panel = GetPanel(i);
        if (!panel) continue;
        OnTouchEnded(panel->getChildWidgetByTag(SkillPageLayout::kButtonTagBase + i), [this, i] { LevelUpSkillBtn(i); });
    }
    return true;
}

void SkillLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // The clock refreshes only while the points are below the top: show them from the first frame.
    RefreshShowInfo();
}

eng::ui::Widget* SkillLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

// Null without a layout, for a position outside 0..3 or when the layout lacks the panel, so
// callers test the result.
eng::ui::Widget* SkillLayer::GetPanel(int position) const {
    if (!m_pLayoutRoot || position < 0 || position >= SkillPageLayout::kPositions) return nullptr;
    return m_pLayoutRoot->getChildWidgetByTag(SkillPageLayout::kPanelFirstTag + position);
}

// Null for a position out of range, for one without a skill and before the first SetSkillInfo.
const SKillBaseData* SkillLayer::GetSkillRow(int position) const {
    return position >= 0 && position < SkillPageLayout::kPositions ? m_pSkillRows[position] : nullptr;
}

// Asked of the training screen at each use; the page keeps no hero pointer that could go stale
// when the selection changes.
Data::CHero* SkillLayer::selectedHero() const { return g_pHeroTrainLayer ? g_pHeroTrainLayer->getSelectHero() : nullptr; }

void SkillLayer::setBuyButton(bool shown) {
    if (auto* buy = dynamic_cast<eng::ui::Button*>(find(SkillPageLayout::kBuyBtn))) buy->setShownAndTouchable(shown);
}

// The label is made visible again here because RefreshRecoveryTime hides it while the points are
// 0.
void SkillLayer::showPoints(uint32_t points) {
    eng::ui::Widget* label = find(SkillPageLayout::kPoints);
    setShown(label, true);
    setLabel(label, std::to_string(points));
    setShown(find(SkillPageLayout::kFullPoints), points >= static_cast<uint32_t>(kMaxPoints));
}

// Works without a hero too: base is then null, so the cached rows become null and the panels are
// hidden. The recovery text is not touched here; RefreshShowInfo looks after it.
void SkillLayer::SetSkillInfo() {
    const uint32_t points = Data::g_player.GetPlayerData().dwSkillPoints;
    setBuyButton(points == 0);
    setShown(find(SkillPageLayout::kFullPoints), points >= static_cast<uint32_t>(kMaxPoints));
    setLabel(find(SkillPageLayout::kPoints), std::to_string(points));

    Data::CHero* hero = selectedHero();
    const SHeroBaseData* base = hero ? hero->GetBase() : nullptr;
    for (int i = 0; i < SkillPageLayout::kPositions; ++i) {
        using namespace SkillPageLayout;
        const SKillBaseData* row = base ? base->getHeroSkillBase(i) : nullptr;
        // Stored even when null and before the panel is tested, so no row of the previously
        // selected hero stays behind for LevelUpSkillBtn to accept.
        m_pSkillRows[i] = row;
        eng::ui::Widget* panel = GetPanel(i);
        if (!panel) continue;
        auto* button = dynamic_cast<eng::ui::Button*>(panel->getChildWidgetByTag(kButtonTagBase + i));
        if (!row) {
            // An empty position (or no hero): nothing to show or raise.
            panel->setVisible(false);
            if (button) button->setTouchEnabled(false);
            continue;
        }
        panel->setVisible(true);
        if (i == 0 && !hero->IsSkillSlotActive(0)) DM_ASSERT_INFO(false, "skill position 0 inactive");
        // Position 0 counts as active whatever the hero reports, and LevelUpSkillBtn makes the
        // same exception. The two tests must agree, or a bright button would ignore its press.
        const bool active = i == 0 || hero->IsSkillSlotActive(i);
        const int level = hero->GetSkillLvlByPos(i);
        int gold = 0;
        // Without a cost row the label is emptied, so it does not keep the cost of the hero shown
        // before.
        setLabel(panel->getChildWidgetByTag(kCost), levelUpCost(i, level, gold) ? std::to_string(gold) : std::string());
        if (button) {
            button->setBright(active);
            button->setTouchEnabled(active);
        }
        // An inactive position stays visible but greyed, with the text of how it opens in place of
        // the skill's own: position 2 shows text 249 + 2 = 251.
        setLabel(panel->getChildWidgetByTag(kState),
                 active ? std::string(row->szText ? row->szText : "") : Game::GameString(kTextInactiveFirst + i));
        setLabel(panel->getChildWidgetByTag(kName), row->szName ? row->szName : "");
        char text[32];
        // An inactive position reads Lv.0, while its description is still built from the level the
        // hero holds.
        std::snprintf(text, sizeof text, "Lv.%d", active ? level : 0);
        setLabel(panel->getChildWidgetByTag(kLevel), text);
        setLabel(panel->getChildWidgetByTag(kDescription), GetSkillDescription(row, level));
        LoadNumberedPicture(panel->getChildWidgetByTag(kIcon), kIconFormat, row->iIcon);
    }
}

void SkillLayer::RefreshShowInfo() {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    const int countdown = role.iSkillCountDown;
    // A page that is not running skips the clock unless the countdown is 0. Below the maximum
    // RefreshRecoveryTime then returns at once, so only the display for full points can still
    // change.
    if (!IsTheLayoutRunning() && countdown != 0) return;
    if (role.dwSkillPoints < static_cast<uint32_t>(kMaxPoints)) RefreshRecoveryTime(countdown);
    else SetMaxSkillPointsInfo();
}

void SkillLayer::RefreshRecoveryTime(int seconds) {
    // A countdown below 1 leaves the labels and the button as they were.
    if (seconds < 1) return;
    const uint32_t points = Data::g_player.GetPlayerData().dwSkillPoints;
    // With points in hand their number is shown and the buy button is hidden. The running time
    // appears only at 0 points, where it replaces the number.
    if (points > 0) {
        setLabel(find(SkillPageLayout::kRecovery), Game::GameString(kTextPointsReady));
        showPoints(points);
        setBuyButton(false);
        return;
    }
    // 125 seconds are shown as 2 minutes and 5 seconds.
    setLabel(find(SkillPageLayout::kRecovery), Game::FormatGameString(kTextCountdown, {seconds / 60, seconds % 60}));
    setShown(find(SkillPageLayout::kPoints), false);
}

void SkillLayer::SetMaxSkillPointsInfo() {
    const uint32_t points = Data::g_player.GetPlayerData().dwSkillPoints;
    setLabel(find(SkillPageLayout::kRecovery), Game::GameString(kTextPointsReady));
    showPoints(points);
    // When RefreshShowInfo calls this the points are at least kMaxPoints, so the button ends up
    // hidden.
    setBuyButton(points == 0);
}

// The checks run in the order hero and row, level, gold, points, connection, and the first that
// fails ends the press. Hero and player data stay as they were until the request is queued.
void SkillLayer::LevelUpSkillBtn(int position) {
    EventSystem::Sound::playEffect(kClickSound);
    // The guide advances for the press itself, ahead of the checks, so a refused level-up moves it
    // on as well.
    if (IsNercomerGuideId(kSkillGuideId) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    Data::CHero* hero = selectedHero();
    if (!hero || !GetSkillRow(position) || (position > 0 && !hero->IsSkillSlotActive(position))) return;
    const int level = hero->GetSkillLvlByPos(position);
    int gold = 0;
    // A level without a cost row cannot rise further, as at the hero's level.
    if (level >= hero->GetLevel() || !levelUpCost(position, level, gold)) {
        tip(kTextSkillAtHeroLevel);
        return;
    }
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    // Compared as signed 64-bit values, so a large amount of gold does not turn negative. Gold
    // equal to the cost is enough.
    if (static_cast<long long>(role.dwGold) < gold) {
        OpenPopup(kMoneyProductPopup);
        return;
    }
    if (role.dwSkillPoints == 0) {
        tip(kTextNoPoints);
        return;
    }
    if (!testConnection()) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NGH_GS_HERO_SKILLLEVELUP(hero->GetUniqueID(), static_cast<uint8_t>(position))))
        return;
    // Set only for a queued request and before the call, since both the level change and the
    // animation take their position from this field.
    m_iLvlUpPos = position;
    ReceiveSkillLelUpInfo();
}

void SkillLayer::ReceiveSkillLelUpInfo() {
    Data::CHero* hero = selectedHero();
    if (!hero) return;
    ShowSkillLvlUpAnimation();
    EventSystem::Sound::playEffect(kLvlUpSound);
    Data::g_player.AddCurSkillTips(-1);
    // The new level is in place before the refreshes below, because they read the hero again and
    // would otherwise show the old level, cost and red dot.
    hero->SetSkillLvlForLvlUp(m_iLvlUpPos, static_cast<uint16_t>(hero->GetSkillLvlByPos(m_iLvlUpPos) + 1), false);
    SetSkillInfo();
    if (g_pPartnerLayer) g_pPartnerLayer->RefreshEquipInfo();
    if (g_pHeroTrainLayer) {
        g_pHeroTrainLayer->SetTabRedDot(kTrainTabSkills, hero->IsTheHeroAvailableSkillLvlUp());
        g_pHeroTrainLayer->CheckCuiHeroPicRedFlag(false);
    }
}

void SkillLayer::ShowSkillLvlUpAnimation() {
    eng::ui::Widget* panel = GetPanel(m_iLvlUpPos);
    eng::ui::Widget* icon = panel ? panel->getChildWidgetByTag(SkillPageLayout::kIcon) : nullptr;
    // Without the icon or the data manager only the animation is left out; the caller goes on with
    // the level change.
    if (!icon || !GGameDataMgr) return;
    eng::Armature* armature =
        GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kSkillLvlUpEffect, eng::Vec2(0, 0), 0, kEffectScale, 0);
    if (!armature) return;  // a missing effect shows nothing
    // The armature goes away at the end of its movement, played once or looped. The removal is an
    // action, which runs later, so the node is not destroyed inside its own event.
    armature->setMovementEventCallFunc([](eng::Armature* a, eng::MovementEventType type, const std::string&) {
        if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
            a->runAction(eng::RemoveSelf::create(true));
    });
    icon->addNode(armature, kEffectZ);
}

void SkillLayer::BuyBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    // A purchase starts only from 0 points, the same condition under which SetSkillInfo shows the
    // button.
    if (role.dwSkillPoints != 0) return;
    // Only equality blocks: an allowance lowered below today's purchases still opens the box,
    // which tells the player what is left.
    const int allowed = GGameDataMgr ? GGameDataMgr->m_ResetPurchaseData.getVipResetTime(kSkillPointsPurchaseRow) : 0;
    // Without the data manager allowed is 0, which stops a player who has bought nothing yet.
    if (role.bySkillBuyUsed == allowed) {
        tip(kTextNoPurchaseLeft);
        return;
    }
    OpenPopup(kBuySkillPointsPopup);
}

}  // namespace Dunmarrow
