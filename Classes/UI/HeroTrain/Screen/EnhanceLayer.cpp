/*
 * Runs the level-up page of the training screen's selected hero: it shows the level, three battle
 * values and costs, and raises the hero by one level or by several at once. SetEhanceInfo fills
 * the page and stores the hero's enhance row, on which CanRise and both buttons then rely. A
 * button sets m_iLevelsToGain and calls SendMsgToServer, which applies the gain as soon as the
 * request has gone out, without waiting for a reply. That count also drives the daily task and the
 * rising texts, so the refill, which overwrites it, comes last.
 */
#include "UI/HeroTrain/Screen/EnhanceLayer.h"

#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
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
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/HeroCommon/HeroActions.h"
#include "UI/HeroTrain/Screen/HeroTrainLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/BattlePropNames.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CEnhanceLayer* g_pEnhanceLayer = nullptr;

namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

constexpr int kClickSound = 2;
constexpr int kEnhanceSound = 29;
constexpr int kTextAtLimit = 37;
constexpr int kTextPlayerLevel = 36;
constexpr int kTextRiseTitle = 27;
constexpr int kDailyTaskLevelUp = 4;
constexpr int kTenLevelGuideStep = 16;
constexpr int kRiseEndGuideStep = 34;
constexpr int kRiseDy = 260;
constexpr float kRiseSeconds = 1.5f;
constexpr float kRiseX = 384;
constexpr float kRiseTitleY = 815;
// HP, attack and defence rise at these heights.
constexpr float kRiseY[3] = {690, 740, 640};
const eng::Vec2 kEffectPosition(384, 640);
constexpr float kEffectScale = 1.5f;
constexpr float kStarCentreX = 566, kStarStep = 40;
constexpr int kStarRow = 6;

// Accepts null, as do setText and the button loop, so a widget the layout lacks is skipped instead
// of crashing the fill.
void setShown(eng::ui::Widget* w, bool shown) {
    if (w) w->setVisible(shown);
}

void setText(eng::ui::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

void tip(unsigned text) { Game::CRootScene::ShowSystemTips(Game::GameString(text)); }

bool isMainRole(const Data::CHero& hero) { return hero.GetBase() && hero.GetBase()->IsMainRoleHeroId(); }

int playerLevel() { return Data::g_player.GetPlayerData().wLevel; }
long long playerGold() { return Data::g_player.GetPlayerData().dwGold; }

// Null while there is no data manager; the fill then finds no row and shows no level-up.
const CHeroEnhanceDataList* enhanceRows() { return GGameDataMgr ? &GGameDataMgr->m_HeroEnhanceData : nullptr; }

bool checkConnected() {
    return UiCommon::TestGameConnection();
}

// The ten-level button at guide step 16 put up an overlay before its checks: a check that stops
// the level-up takes it down, so it never blocks for its whole time.
void dropGuideOverlay(bool shown) {
    if (shown) RemoveNetDelayLayer();
}

}  // namespace

CEnhanceLayer::CEnhanceLayer() { DM_CLAIM_INSTANCE(g_pEnhanceLayer, CEnhanceLayer); }

CEnhanceLayer::~CEnhanceLayer() { DM_DROP_INSTANCE(g_pEnhanceLayer, CEnhanceLayer); }

bool CEnhanceLayer::init() {
    using namespace EnhanceLayout;
    if (!initializeLayerFromJsonFile(kFile)) return false;
    eng::ui::Widget* root = m_pLayoutRoot;
    m_pOneBtn = FindWidget(root, kOneBtn);
    m_pTenBtn = FindWidget(root, kTenBtn);
    m_pCost = FindWidget(root, kCost);
    m_pCostLabel = Find<eng::ui::Label>(root, kCostLabel);
    m_pTenCost = FindWidget(root, kTenCost);
    m_pTenCostLabel = Find<eng::ui::Label>(root, kTenCostLabel);
    m_pName = Find<eng::ui::Label>(root, kName);
    m_pTitle = Find<eng::ui::ImageView>(root, kTitle);
    m_pNote = FindWidget(root, kMainRoleNote);
    for (int i = 0; i < 5; ++i) m_apStars[i] = Find<eng::ui::ImageView>(root, kStars[i]);
    // Row 0 is the level; rows 1 to 3 are battle values 0 to 2, hence the p + 1 indices in
    // SetEhanceInfo.
    for (int r = 0; r < 4; ++r) {
        m_apNow[r] = Find<eng::ui::Label>(root, kNow[r]);
        m_apArrow[r] = FindWidget(root, kArrows[r]);
        m_apNext[r] = Find<eng::ui::Label>(root, kNext[r]);
        if (m_apNext[r]) FlickerAtion(m_apNext[r]);
        if (m_apArrow[r]) FlickerAtion(m_apArrow[r]);
    }
    OnTouchEnded(m_pOneBtn, [this] { EnhanceBtn(); });
    OnTouchEnded(m_pTenBtn, [this] { EhanceTen(); });
    // The rising texts get a parent of their own, so leaving the page can clear them in one call
    // without touching the layout.
    m_pRiseNode = eng::Node::create();
    m_pTouchGroup->addChild(m_pRiseNode, kRiseContainerZ);
    return true;
}

// With the count at zero SendMsgToServer refuses to send, so nothing carries over from an earlier
// visit.
void CEnhanceLayer::onEnter() {
    CGameBaseLayer::onEnter();
    m_iLevelsToGain = 0;
    m_iGoldToSpend = 0;
}

void CEnhanceLayer::onExit() {
    CGameBaseLayer::onExit();
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(kEnhanceEffect, 0);
    // Drops texts still rising, the last of which carries a callback to this page.
    if (m_pRiseNode) m_pRiseNode->removeAllChildrenWithCleanup(true);
}

// Looked up afresh on each use, so a change of selection on the training screen is followed; null
// without that screen.
Data::CHero* CEnhanceLayer::Hero() const { return g_pHeroTrainLayer ? g_pHeroTrainLayer->getSelectHero() : nullptr; }

// Relies on m_pRow from the last SetEhanceInfo. A hero below the limit but without a table row
// counts as unable to rise, which lets callers read m_pRow->iGold after a true result.
bool CEnhanceLayer::CanRise(const Data::CHero& hero) const {
    return hero.GetLevel() < hero.GetLevelUpLimit() && m_pRow != nullptr;
}

void CEnhanceLayer::ShowCosts(bool shown) {
    setShown(m_pCost, shown);
    setShown(m_pTenCost, shown);
}

// With `full` the name, stars and race strip are redrawn too; a level-up changes none of these, so
// ReceiveEnhanceInfo passes false. Without a selected hero the page stays as it was.
void CEnhanceLayer::SetEhanceInfo(bool full) {
    Data::CHero* hero = Hero();
    if (!hero) return;
    m_iLevelsToGain = 0;
    if (full) {
        SetHeroNameEvoShow(m_pName, hero);
        const int quality = hero->GetQuality();
        SetQualityStarPosition(m_apStars, quality >= 0 && quality <= kStarRow ? quality : 0, kStarCentreX, kStarStep, kStarRow);
        if (const char* strip = HeroTrainPictures::RaceStrip(hero->GetRace())) {
            if (m_pTitle) m_pTitle->loadTexture(strip);
        }
    }
    // The main role cannot be levelled here: the note replaces both buttons and the costs, though
    // its values are still shown.
    const bool mainRole = isMainRole(*hero);
    setShown(m_pNote, mainRole);
    for (eng::ui::Widget* button : {m_pOneBtn, m_pTenBtn}) {
        if (!button) continue;
        button->setVisible(!mainRole);
        button->setTouchEnabled(!mainRole);
    }

    const int level = hero->GetLevel();
    const bool belowLimit = level < hero->GetLevelUpLimit();
    const CHeroEnhanceDataList* rows = enhanceRows();
    // At the limit the row is cleared, so no cost of an earlier level or hero remains in use.
    m_pRow = belowLimit && rows ? rows->GetHeroEnhanceDataByLvl(level) : nullptr;
    if (belowLimit && !m_pRow)
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no enhance row for level %d: no level-up shown", level);
    const bool below = CanRise(*hero);

    setText(m_apNow[0], std::to_string(level));
    setShown(m_apArrow[0], below);
    setShown(m_apNext[0], below);
    ShowCosts(below && !mainRole);
    for (int p = 0; p < 3; ++p) {
        setText(m_apNow[p + 1], std::to_string(static_cast<int>(hero->GetBattlePropValue(p))));
        setShown(m_apArrow[p + 1], below);
        setShown(m_apNext[p + 1], below);
    }
    // The next-value and cost labels keep their old text here, which does no harm as they were
    // hidden above. m_iLevelsToGain stays 0.
    if (!below) return;
    // Both parts are cut to whole numbers before adding, so the sum agrees with the value
    // displayed beside it: 100.6 and 12.6 give 112, not 113.
    for (int p = 0; p < 3; ++p)
        setText(m_apNext[p + 1], std::to_string(static_cast<int>(hero->GetBattlePropValue(p)) +
                                                static_cast<int>(hero->GetHeroModifyPropValue(p))));
    setText(m_apNext[0], std::to_string(level + 1));
    setText(m_pCostLabel, std::to_string(m_pRow->iGold));
    m_iGoldToSpend = m_pRow->iGold;
    // Previews the ten-level button. Its label shows the scan's fullSum, while goldToSpend is the
    // amount EhanceTen compares with the player's gold.
    const STenLevelScan scan = ScanTenLevels(*rows, level, playerLevel(), playerGold());
    m_iLevelsToGain = scan.levels;
    m_iGoldToSpend = scan.goldToSpend;
    setText(m_pTenCostLabel, std::to_string(scan.fullSum));
}

void CEnhanceLayer::EnhanceBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Data::CHero* hero = Hero();
    if (!hero) return;
    if (!CanRise(*hero)) return tip(kTextAtLimit);
    if (hero->GetLevel() >= playerLevel()) return tip(kTextPlayerLevel);
    // The fill left the ten-level amount in this field, so it has to be replaced by the price of a
    // single level before the gold check.
    m_iGoldToSpend = m_pRow->iGold;
    if (playerGold() < m_iGoldToSpend) {
        OpenPopup(kMoneyProductPopup);
        return;
    }
    m_iLevelsToGain = 1;
    SendMsgToServer();
}

void CEnhanceLayer::EhanceTen() {
    EventSystem::Sound::playEffect(kClickSound);
    Data::CHero* hero = Hero();
    if (!hero) return;
    const bool guideOverlay = IsTheSameGuideStepIds(kTenLevelGuideStep, 0);
    if (guideOverlay) {
        AddNetDelayLayer(false);
        if (g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    }
    if (!CanRise(*hero)) {
        dropGuideOverlay(guideOverlay);
        return tip(kTextAtLimit);
    }
    // CanRise has just confirmed a row, which can only have come from this table, so the table is
    // dereferenced without a check. The scan runs again because player level and gold may have
    // changed since the fill.
    const STenLevelScan scan = ScanTenLevels(*enhanceRows(), hero->GetLevel(), playerLevel(), playerGold());
    m_iLevelsToGain = scan.levels;
    m_iGoldToSpend = scan.goldToSpend;
    if (hero->GetLevel() >= playerLevel()) {
        dropGuideOverlay(guideOverlay);
        return tip(kTextPlayerLevel);
    }
    // Below the player level no level counted only when the first one cannot be paid.
    if (m_iLevelsToGain == 0 || playerGold() < m_iGoldToSpend) {
        dropGuideOverlay(guideOverlay);
        OpenPopup(kMoneyProductPopup);
        return;
    }
    // After a successful send the overlay stays up; FlyValEndCallBack takes it down when the texts
    // have risen and the guide is at step 34.
    if (!SendMsgToServer()) dropGuideOverlay(guideOverlay);
}

// False means nothing was sent and the hero is unchanged. The request carries a flag, not the
// count: a ten-level press that can gain just 1 level sends the same request as the one-level
// button.
bool CEnhanceLayer::SendMsgToServer() {
    Data::CHero* hero = Hero();
    if (!hero || m_iLevelsToGain <= 0 || !checkConnected()) return false;
    if (!GameNet::SendNetRequest(GameNet::Build_NGH_HERO_ENHANCE(hero->GetUniqueID(), m_iLevelsToGain > 1))) return false;
    ReceiveEnhanceInfo();
    return true;
}

void CEnhanceLayer::ReceiveEnhanceInfo() {
    Data::CHero* hero = Hero();
    if (!hero) return;
    CEveryDayUIData::SharedBaseData()->addEveryDayTaskSchedule(kDailyTaskLevelUp, m_iLevelsToGain);
    // The level must change before the red dots and the refill, which read it from the hero: level
    // 12 with 5 to gain becomes 17.
    hero->SetLevel(static_cast<uint16_t>(hero->GetLevel() + m_iLevelsToGain));
    // Has to run before SetEhanceInfo. If 1 level was gained and the refill's scan found 7 more,
    // the texts would otherwise announce seven levels' worth.
    ShowAnimationThirdStage();
    if (g_pHeroTrainLayer) {
        g_pHeroTrainLayer->SetTabRedDot(kTrainTabLevelUp, hero->IsTheHeroAvailableEhance() && !isMainRole(*hero));
        g_pHeroTrainLayer->SetTabRedDot(kTrainTabSkills, hero->IsTheHeroAvailableSkillLvlUp());
        g_pHeroTrainLayer->SetTabRedDot(kTrainTabEvolution, hero->IsTheHeroAvailableEvo());
        g_pHeroTrainLayer->CheckCuiHeroPicRedFlag(false);
    }
    SetEhanceInfo(false);
}

void CEnhanceLayer::ShowAnimationThirdStage() {
    eng::Armature* effect = GGameDataMgr ? GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
                                               kEnhanceEffect, kEffectPosition, 0, kEffectScale, 0)
                                         : nullptr;
    // A missing effect shows nothing; the texts rise all the same.
    if (effect && m_pLayoutRoot) {
        // Either event removes the effect, so a looping animation also goes after its first pass.
        effect->setMovementEventCallFunc([](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
                a->runAction(eng::RemoveSelf::create(true));
        });
        m_pLayoutRoot->addNode(effect);
    }
    ReadyFlyAction();
    EventSystem::Sound::playEffect(kEnhanceSound);
}

// Only the label marked `last` reports its end, and it passes the container along. All labels rise
// for the same time, so that one callback can clear the whole batch.
void CEnhanceLayer::AddRiseLabel(eng::Node* parent, const char* text, float y, bool last, eng::Node* container) {
    auto* label = eng::ui::LabelBMFont::create(text, HeroTrainPictures::kRiseFont);
    label->setPosition(eng::Vec2(kRiseX, y));
    label->setOpacity(255);
    parent->addChild(label, kRiseContainerZ);
    if (last) CreateEhanceAction(label, kRiseDy, this, &CEnhanceLayer::FlyValEndCallBack, container, kRiseSeconds);
    else CreateEhanceAction(label, kRiseDy, nullptr, NodeDataCallback(), nullptr, kRiseSeconds);
}

void CEnhanceLayer::ReadyFlyAction() {
    Data::CHero* hero = Hero();
    if (!m_pRiseNode || !hero) return;
    // Each level-up gets its own container, so a second one started within the 1.5 seconds does
    // not lose its texts when the first batch ends.
    eng::Node* container = eng::Node::create();
    m_pRiseNode->addChild(container);
    if (m_iLevelsToGain > 0) {
        for (int p = 0; p < 3; ++p) {
            char text[300];
            // Multiplied before the cut to a whole number: 12.5 per level over 10 levels shows
            // +125, not +120.
            std::snprintf(text, sizeof text, "%s+%d", BattlePropName(p),
                          static_cast<int>(hero->GetHeroModifyPropValue(p) * static_cast<float>(m_iLevelsToGain)));
            AddRiseLabel(container, text, kRiseY[p], false, nullptr);
        }
    }
    // Added even when no levels were gained, since the title carries the callback that removes the
    // container.
    AddRiseLabel(container, Game::GameString(kTextRiseTitle), kRiseTitleY, true, container);
}

void CEnhanceLayer::FlyValEndCallBack(eng::Node*, void* data) {
    auto* container = static_cast<eng::Node*>(data);
    // The page's exit may have removed the container already.
    if (container && m_pRiseNode && container->getParent() == m_pRiseNode) container->removeFromParentAndCleanup(true);
    // The clean-up above is done in any case; the guide moves on only while this flag is set.
    if (!g_bInTheSameLayer) return;
    OpenSameGuidesStep(kRiseEndGuideStep, 0);
    if (IsTheSameGuideStepIds(kRiseEndGuideStep, 0)) RemoveNetDelayLayer();
}

}  // namespace Dunmarrow
