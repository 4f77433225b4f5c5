/*
 * Shows how a battle ended: a win screen with a level-up panel, or a fail screen. The win screen
 * slides in, credits the experience to the player at once and then only animates the figures. When
 * the count ends, or a tap cuts it short, either the buttons come on or the level-up panel opens,
 * and closing the panel turns the buttons on through setBtnInfo. The rewards arrive in
 * g_iRcvBattleExp, g_iRcvBattleGold and the shared drop list, which the win screen reads and then
 * clears. The way back is an interface number chosen by the battle type.
 */
#include "UI/Stage/results/BattleOverLayer.h"

#include <algorithm>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/WarFront.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/results/ResultCommon.h"
#include "UI/Stage/results/StageLinks.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CBattleWinLayer* g_pBattleWinLayer = nullptr;
CPlayerLvUp* g_pPlayerLvUp = nullptr;
CBattleFailLayer* g_pBattleFailLayer = nullptr;

namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

constexpr int kWinMusic = 8;
constexpr int kFailMusic = 9;
constexpr int kHomeMusic = 1;
constexpr int kLevelUpSound = 28;
constexpr int kWinBannerEffect = 34;
constexpr int kLevelUpEffect = 35;
constexpr int kArenaRankEffect = 73;
constexpr int kOwnLoop = -1;
constexpr int kNoLoop = 0;
constexpr float kTickSeconds = 0.01f;
constexpr int kTouchPriority = 1;

// Strings of the win screen.
constexpr unsigned kAdventureDes1 = 96, kAdventureDes2 = 132, kExpDes = 94, kGoldDes = 95;
constexpr unsigned kNoNextStage = 121, kEliteLocked = 120;

// Indices of g_iLevelLimit whose levels start a guide on the win screen.
constexpr int kFriendsLevelLimit = 2;
constexpr int kRefineLevelLimit = 8;
constexpr int kShengGeLevelLimit = 13;

// Interfaces the end screens open.
enum : int {
    kMaterialActivityScreen = 29, kGoldActivityScreen = 26, kWizardScreen = 15, kWizardFailScreen = 27,
    kAdventureScreen = 34, kTreasureScreen = 39, kFestivalScreen = 16, kArenaScreen = 25,
    kSummonScreen = 20, kLineupScreen = 9, kEquipScreen = 19, kBattleScreen = 30
};

// Gives null when the data manager or the effect is missing, so callers test the result before
// adding it to a node.
eng::Armature* playEffect(int id, const eng::Vec2& position, int loop) {
    if (!GGameDataMgr) return nullptr;
    eng::Armature* effect = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(id, position, loop, 1.0f, 0);
    if (effect) effect->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return effect;
}

// Zero for an effect without an animation, so a timer set to this length fires without a wait.
float effectLength(eng::Armature* effect) {
    return effect && effect->getAnimation() ? effect->getAnimation()->getMovementDuration(0) : 0.0f;
}

// Does not tell PvP apart; the callers here ask IsPvP first.
int battleType() { return Battle::CBattleLayerData::SharedBattleBaseData()->GetBattleType(); }

// The row of a level that the table holds, else null (no first-row stand-in).
const SPlayerBaseData* levelRow(int level) { return Data::PlayerLevelRowInTable(level); }
// A result of 0 or less means the need is unknown; showExp then fills the bar and ExpGrowUpEffect
// ends the climb.
int expToNext(int level) { return static_cast<int>(Data::PlayerLevelExpToNext(levelRow(level))); }

}  // namespace

// ---- the win screen ------------------------------------------------------------------------

CBattleWinLayer::CBattleWinLayer() { DM_CLAIM_INSTANCE(g_pBattleWinLayer, CBattleWinLayer); }

CBattleWinLayer::~CBattleWinLayer() {
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeMultiArmatureFile(kWinBannerEffect, kLevelUpEffect, 0);
    DM_DROP_INSTANCE(g_pBattleWinLayer, CBattleWinLayer);
}

bool CBattleWinLayer::init() {
    if (!initializeLayerFromJsonFile(WinLayout::kFile)) return false;
    m_pDes1 = Find<eng::ui::Label>(m_pLayoutRoot, WinLayout::kDes1);
    m_pDes2 = Find<eng::ui::Label>(m_pLayoutRoot, WinLayout::kDes2);
    m_pGold = Find<eng::ui::Label>(m_pLayoutRoot, WinLayout::kGold);
    m_pExp = Find<eng::ui::Label>(m_pLayoutRoot, WinLayout::kExp);
    m_pLevel = Find<eng::ui::Label>(m_pLayoutRoot, WinLayout::kLevel);
    m_pNextExp = Find<eng::ui::Label>(m_pLayoutRoot, WinLayout::kNextExp);
    m_pImage1 = Find<eng::ui::ImageView>(m_pLayoutRoot, WinLayout::kImage1);
    m_pImage2 = Find<eng::ui::ImageView>(m_pLayoutRoot, WinLayout::kImage2);
    m_pBar = Find<eng::ui::LoadingBar>(m_pLayoutRoot, WinLayout::kBar);
    m_pBackBtn = Find<eng::ui::Button>(m_pLayoutRoot, WinLayout::kBackBtn);
    m_pNextBtn = Find<eng::ui::Button>(m_pLayoutRoot, WinLayout::kNextBtn);
    if (m_pBar) m_pBar->setPercent(0);
    StageResult::OnTouchEnded(m_pBackBtn, [this] { OnBtnBack(); });
    StageResult::OnTouchEnded(m_pNextBtn, [this] { OnBtnNext(); });
    // Parks the panel kSlide away from its place. MoveLayer moves it back by the same constant, so
    // the two must stay equal or the panel stops in the wrong spot.
    m_pLayoutRoot->setPositionY(kSlide);
    // Both buttons stay off until setBtnInfo, so the player cannot leave before the experience has
    // been credited.
    enableButton(m_pBackBtn, false);
    enableButton(m_pNextBtn, false);
    return true;
}

// Touch and brightness change together, so a button that looks dim does not take taps. A widget
// missing from the layout is ignored.
void CBattleWinLayer::enableButton(eng::ui::Button* button, bool enabled) {
    if (!button) return;
    button->setTouchEnabled(enabled);
    button->setBright(enabled);
}

void CBattleWinLayer::onEnter() {
    CGameBaseLayer::onEnter();
    if (IsNoviceGuideOpen()) {
        if (IsTheSameGuideStepIds(12, 0)) {
            if (g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
        } else if (IsTheSameGuideStepIds(11, 12, 0)) {
            sendNoviceGuideMsg(static_cast<uint16_t>(g_GuideId + 1));
        }
    }
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    EventSystem::Sound::playMusic(kWinMusic);
    // Emptied first, so entering the scene again does not list the same heroes twice. The drops
    // are copied, as the shared list is emptied when the screen leaves.
    m_NewHeroes.clear();
    const CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    for (int i = 0; i < drops->GetBoxDropCount(); ++i) {
        const GameNet::SBoxDropItemInfo* drop = drops->GetBoxDropData(i);
        if (drop && drop->cType == kDropHero) m_NewHeroes.push_back(*drop);
    }
    // Has to come before the slide: its callback runs initLayer, which sets the received
    // experience and gold back to zero, and the labels would then show nothing won.
    initReceiveInfo();
    MoveLayer();
}

void CBattleWinLayer::initReceiveInfo() {
    if (Battle::IsPveAdventure()) {
        if (m_pDes1) m_pDes1->setText(Game::GameString(kAdventureDes1));
        if (m_pDes2) m_pDes2->setText(Game::GameString(kAdventureDes2));
        if (m_pImage1) m_pImage1->loadTexture(WinLayout::kAdventurePic1);
        if (m_pImage2) m_pImage2->loadTexture(WinLayout::kAdventurePic2);
        // The two reward values of the task row just fought, at the difficulty chosen for it
        // (1 to 3 stars): its stones beside the crystal picture, its points beside the prestige
        // one (docs/tables.md).
        const CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
        const SCrazyAdventureData* task =
            adventure ? adventure->getCrazyAdventureData(adventure->getNowTaskStarNum() - 1) : nullptr;
        StageResult::SetNumber(m_pExp, task ? task->iShowValue : 0);
        StageResult::SetNumber(m_pGold, task ? task->iRequirement : 0);
        return;
    }
    if (m_pDes1) m_pDes1->setText(Game::GameString(kExpDes));
    if (m_pDes2) m_pDes2->setText(Game::GameString(kGoldDes));
    if (m_pImage1) m_pImage1->loadTexture(WinLayout::kExpPic);
    ShowMoneyType(m_pImage2, kDropGold);
    StageResult::SetNumber(m_pExp, g_iRcvBattleExp);
    StageResult::SetNumber(m_pGold, g_iRcvBattleGold);
}

// The rest of the set-up hangs on the end of this 0.3 second slide, so nothing counts up while the
// panel is still moving.
void CBattleWinLayer::MoveLayer() {
    m_pLayoutRoot->runAction(eng::Sequence::create(eng::MoveBy::create(0.3f, eng::Vec2(0, -kSlide)),
                                                   eng::CallFunc::create([this] { MoveLayerCallBack(); })));
}

// Continues once the panel has arrived. initLayer goes first because it credits the experience and
// works out the levels that the count-up needs.
void CBattleWinLayer::MoveLayerCallBack() {
    initLayer();
    if (eng::Armature* banner = playEffect(kWinBannerEffect, eng::Vec2(384, 1090), kOwnLoop)) addChild(banner);
    setStartVisable();
    addScrolView();
    // The new heroes go to the hero card preview; the count-up does not wait for it.
    if (!m_NewHeroes.empty()) {
        std::vector<GameNet::SShowRaiseHero> heroes;
        for (const GameNet::SBoxDropItemInfo& drop : m_NewHeroes) {
            GameNet::SShowRaiseHero hero;
            hero.byKind = drop.cType;
            hero.wId = drop.wID;
            // A negative count becomes 0; cast as it stands, it would turn into a huge unsigned
            // number.
            hero.dwCount = drop.iNum > 0 ? static_cast<uint32_t>(drop.iNum) : 0;
            heroes.push_back(hero);
        }
        OpenPopup(kHeroPreviewBattlePopup, heroes);
    }
    if (IsPvP() && CCompetitionRankData::ShareData()->judgeSwitchRank()) {
        if (eng::Armature* rank = playEffect(kArenaRankEffect, eng::Vec2(384, 640), kOwnLoop)) addChild(rank);
    }
    // Set last, so a tap during the slide is ignored. Without it JumpExpBarGrowUp could finish the
    // count before initLayer had worked out the old and new levels.
    m_bPanelInPlace = true;
}

// The order matters: the shown experience is read before the gain is added, so the animation
// starts from the old value, and calcLevelUpPro then fills in the old and new levels. The player
// holds the gain from here on, whether or not the animation is watched to its end.
void CBattleWinLayer::initLayer() {
    // An adventure gives no experience, so a value left in the global is not credited.
    const int gained = Battle::IsPveAdventure() ? 0 : g_iRcvBattleExp;
    m_iShownExp = static_cast<int>(Data::g_player.GetPlayerData().dwExp);
    if (gained > 0) Data::g_player.AddExp(static_cast<uint32_t>(gained));
    uint16_t oldLevel = 0, newLevel = 0;
    Data::g_player.calcLevelUpPro(oldLevel, newLevel);
    m_iOldLevel = m_iShownLevel = oldLevel;
    m_iNewLevel = newLevel;
    if (gained > 0) {
        enableButton(m_pBackBtn, false);
        enableButton(m_pNextBtn, false);
        // One hundredth of the gain per tick, so 2500 climbs by 25. The lower bound of 1 matters
        // for small gains: 40 / 100 is 0, and the count would never end.
        m_iStep = std::max(1, gained / 100);
        schedule(&CBattleWinLayer::ExpGrowUpEffect, kTickSeconds);
    } else {
        // Nothing to count, so the count is marked done at once; a later tap then skips
        // playerLvUp, and the buttons come on here.
        m_bCountUpDone = true;
        showExp(static_cast<int>(Data::g_player.GetPlayerData().dwExp), Data::g_player.GetPlayerData().wLevel);
        setBtnInfo(true);
    }
    // Used up: a second run could not credit the same gain again, and the next battle does not
    // inherit it.
    g_iRcvBattleExp = 0;
    g_iRcvBattleGold = 0;
}

// 150 of 600 sets the bar to 25. Without a known need the bar is shown full, which also avoids
// dividing by zero.
void CBattleWinLayer::showExp(int exp, int level) {
    const int need = expToNext(level);
    if (m_pNextExp) m_pNextExp->setText(StageResult::Number(exp) + " / " + StageResult::Number(need));
    StageResult::SetNumber(m_pLevel, level);
    if (m_pBar) m_pBar->setPercent(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) * 100.0f : 100.0f);
}

// Climbs in two stages: first from the old experience to the need of the old level, then from 0 to
// the player's real experience at the new level. Levels in between are not played: going from 10
// to 13, the display jumps from 10 straight to 13.
void CBattleWinLayer::ExpGrowUpEffect(float) {
    m_iShownExp += m_iStep;
    if (m_iShownLevel < m_iNewLevel) {
        const int need = expToNext(m_iShownLevel);
        // A level without a row ends the climb: its experience to the next level is unknown.
        if (need <= 0 || m_iShownExp >= need) {
            // Starts the second stage from 0. This tick draws nothing; the next one shows the new
            // level with its first step.
            m_iShownExp = 0;
            m_iShownLevel = m_iNewLevel;
            return;
        }
        showExp(m_iShownExp, m_iShownLevel);
        return;
    }
    const int current = static_cast<int>(Data::g_player.GetPlayerData().dwExp);
    if (m_iShownExp >= current) {
        // The last step can overshoot, so the figure is set to the real value before it is drawn.
        m_iShownExp = current;
        unschedule(&CBattleWinLayer::ExpGrowUpEffect);
        // Set before playerLvUp, which would otherwise take the count as still running and finish
        // it a second time.
        m_bCountUpDone = true;
        playerLvUp();
    }
    showExp(m_iShownExp, m_iNewLevel);
}

// Shows the stars won as a row centred on x 384, each shrinking from four times its size to one
// and a half with a small hop. All three are hidden first, so only the ones won appear.
void CBattleWinLayer::setStartVisable() {
    const char* names[] = {WinLayout::kStar1, WinLayout::kStar2, WinLayout::kStar3};
    eng::ui::Widget* stars[3];
    for (int i = 0; i < 3; ++i) {
        stars[i] = FindWidget(m_pLayoutRoot, names[i]);
        if (stars[i]) stars[i]->setVisible(false);
    }
    const int n = std::clamp(Front::g_WarFront.GetWarStartNum(), 0, 3);
    // The first star's x, with 60 between stars: one star stands at 384, two at 354 and 414, three
    // at 324, 384 and 444.
    const float first = (n % 2 ? 384.0f : 354.0f) - 60.0f * static_cast<float>((n - 1) / 2);
    for (int i = 0; i < n; ++i) {
        eng::ui::Widget* star = stars[i];
        if (!star) continue;
        star->setVisible(true);
        star->setPositionX(first + 60.0f * static_cast<float>(i));
        star->setScale(4.0f);
        star->runAction(eng::Spawn::create(eng::ScaleTo::create(0.15f, 1.5f),
                                           eng::JumpBy::create(0.15f, eng::Vec2(0, 0), 20.0f, 1)));
    }
}

// Builds the strip of drops afresh. An earlier strip is removed first, by pointer and by tag, so
// running it again does not stack two of them.
void CBattleWinLayer::addScrolView() {
    if (m_pItemView) {
        m_pItemView->removeFromParentAndCleanup(true);
        m_pItemView = nullptr;
    }
    if (m_pLayoutRoot->getChildByTag(kItemViewTag)) m_pLayoutRoot->removeChildByTag(kItemViewTag);
    const CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    const int count = drops->GetBoxDropCount();
    eng::ui::ScrollView* view = eng::ui::ScrollView::create();
    if (!view) return;
    view->setDirection(eng::ui::ScrollDirection::Horizontal);
    view->setTag(kItemViewTag);
    view->setAnchorPoint(eng::Vec2(0, 0));
    view->setPosition(73, 320);
    view->setSize(eng::Size(626, 280));
    // The content is never narrower than the view. Up to 10 drops it stays at 626, as 115 * 10 -
    // 524 is exactly 626; 12 drops make it 856.
    view->setInnerContainerSize(eng::Size(std::max(626.0f, 115.0f * static_cast<float>(count) - 524.0f), 280));
    view->setBounceEnabled(true);
    view->setTouchEnabled(true);
    // A touch on the strip cuts the count short too, as a tap elsewhere does through onTouchBegan.
    // Repeated events do no harm, because the jump works only once.
    view->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType) { JumpExpBarGrowUp(); });
    m_pLayoutRoot->addChild(view, 2);
    m_pItemView = view;
    for (int i = 0; i < count; ++i) {
        const GameNet::SBoxDropItemInfo* drop = drops->GetBoxDropData(i);
        if (!drop) continue;
        eng::ui::ImageView* icon = eng::ui::ImageView::create();
        eng::ui::Label* name = eng::ui::Label::create();
        if (!icon || !name) continue;
        // Fills column by column, two to a column: drop 0 is at x 74 on top, drop 1 below it, and
        // drop 2 on top again at x 204.
        icon->setPosition(static_cast<float>(i / 2) * 130.0f + 74.0f, i % 2 == 0 ? 220.0f : 80.0f);
        name->setFontSize(20);
        name->setPosition(0, -66);
        icon->addChild(name);
        view->addChild(icon, 3);
        ShowItemPic(icon, name, drop->cType, drop->wID, drop->iNum);
    }
}

// Ends the count-up, whether it ran out or was cut short. In the second case it stops the timer
// and draws the final figures itself. With a level gained the buttons stay off here, and the panel
// turns them on when it closes.
void CBattleWinLayer::playerLvUp() {
    if (!m_bCountUpDone) {
        m_bCountUpDone = true;
        unschedule(&CBattleWinLayer::ExpGrowUpEffect);
        m_iShownExp = static_cast<int>(Data::g_player.GetPlayerData().dwExp);
        m_iShownLevel = m_iNewLevel;
        showExp(m_iShownExp, m_iNewLevel);
    }
    if (m_iOldLevel >= m_iNewLevel) {
        setBtnInfo(true);
    } else {
        AddLvUpLayer(m_iOldLevel, m_iNewLevel);
    }
}

// Works once, and only after the slide: playerLvUp sets the done flag, so further taps cannot open
// a second level-up panel.
void CBattleWinLayer::JumpExpBarGrowUp() {
    if (!m_bCountUpDone && m_bPanelInPlace) playerLvUp();
}

bool CBattleWinLayer::onTouchBegan(eng::Touch*) {
    JumpExpBarGrowUp();
    // Claims the touch whether or not it did anything; as the layer swallows touches, screens
    // below do not get it.
    return true;
}

// Lays out and switches the buttons by battle type. Only a checkpoint battle outside PvP has a
// next stage; the others get Back alone, moved to the middle. Turning the buttons on for a
// checkpoint battle also starts the guide or story that belongs to this moment.
void CBattleWinLayer::setBtnInfo(bool enabled) {
    const bool stage = !IsPvP() && battleType() == Battle::BPT_Checkpoint;
    if (!stage) {
        if (m_pBackBtn) m_pBackBtn->setPosition(380, 264);
        enableButton(m_pBackBtn, enabled);
        enableButton(m_pNextBtn, false);
        return;
    }
    if (m_pBackBtn) m_pBackBtn->setPosition(214, 264);
    enableButton(m_pBackBtn, enabled);
    enableButton(m_pNextBtn, enabled);
    if (!enabled) return;
    const int level = Data::g_player.GetPlayerData().wLevel;
    // One branch at most runs. The three limits are compared for equality, so their guides open
    // only while the player is exactly at that level; below the friends level the novice guide
    // goes on instead.
    if (level == g_iLevelLimit[kFriendsLevelLimit]) {
        OpenNercomerGuide(1300);
    } else if (level == g_iLevelLimit[kRefineLevelLimit]) {
        OpenNercomerGuide(1400);
    } else if (level == g_iLevelLimit[kShengGeLevelLimit]) {
        OpenNercomerGuide(1500);
    } else if (level < g_iLevelLimit[kFriendsLevelLimit]) {
        if (!OpenDifferentLayerNoviceGuide()) OpenSameGuidesStep(12, 51, 0);
    } else {
        StageLink::Open2FunctionLayer(true);
    }
    Game::OpenPlotLayer(3, 1);
    // Comes last because it overrides the layout set above: with a skip active, Back stands alone
    // in the middle and Next is off.
    if (g_sSkipInfoData.byActive) {
        if (m_pBackBtn) m_pBackBtn->setPosition(380, 264);
        enableButton(m_pBackBtn, true);
        enableButton(m_pNextBtn, false);
    }
}

// Gives the screen that Back opens, or 0 for none. PvP is tested before the battle type. The
// checkpoint case is more than a lookup, since SelectBackLayerForBattleMode also notes that a
// battle is returning to a map, so call this only when leaving.
int WinBackInterface() {
    if (IsPvP()) return kArenaScreen;
    switch (battleType()) {
        case Battle::BPT_Checkpoint: return StageLink::SelectBackLayerForBattleMode();
        case Battle::BPT_Activity: return Battle::IsMaterialActivity(g_iActID) ? kMaterialActivityScreen : kGoldActivityScreen;
        case Battle::BPT_Wizard: return kWizardScreen;
        case Battle::BPT_Adventure: return kAdventureScreen;
        case Battle::BPT_Treasure: return kTreasureScreen;
        case Battle::BPT_FestivalLimt: return kFestivalScreen;
        default: return 0;
    }
}

void CBattleWinLayer::OnBtnBack() {
    if (!StageResult::CheckConnected()) return;
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    const int type = IsPvP() ? 0 : battleType();
    if (type == Battle::BPT_Checkpoint && IsTheSameGuideStepIds(13, 0)) {
        const SMissionBaseData* mission =
            GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(g_iMissionID)) : nullptr;
        // Has to happen before the map is opened below, as the flag is meant for that return. The
        // link is tested because it may not have been installed.
        if (mission && mission->aiInfo[3] == 1 && StageLinks().setBossFlagIgnore) StageLinks().setBossFlagIgnore();
        if (g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    }
    if (type == Battle::BPT_Activity) CGmameResetBuyTimesData::ShareData()->changeActivityChallengeTimes(g_iActID);
    const int target = WinBackInterface();
    // Opening the screen removes this one from the overlay node (CloseWarOverLayer): keep it
    // alive to the end of the handler.
    retain();
    if (target != 0) Game::CRootScene::OpenInterface(static_cast<unsigned>(target));
    if (type == Battle::BPT_Adventure) StageLink::JudgeNextTask();
    // Opening a screen may have removed this one already. With no target nothing has, so it is
    // removed here.
    if (getParent()) removeFromParentAndCleanup(true);
    // Done after the new screen has opened, so the battle goes only once its replacement is there.
    Game::CRootScene::ReleaseInterface(kBattleScreen);
    release();
}

// Ends either in a tip that there is no further stage or in the battle entry for the mission
// found. Elite missions step through the chapter rows, ordinary ones through the mission rows.
void CBattleWinLayer::OnBtnNext() {
    if (!StageResult::CheckConnected()) return;
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    if (!GGameDataMgr) return;
    const CChapterBaseDataList& chapters = GGameDataMgr->m_ChapterBaseData;
    const CMissionBaseDataList& missions = GGameDataMgr->m_MissionBaseData;
    const int m = g_iMissionID;
    const int rows = chapters.rows().size();
    const SChapterBaseData* last = chapters.rows().at(rows - 1);
    // Two missions have nothing after them: the elite mission of the last chapter row and the
    // final mission of the story.
    if ((last && last->iEliteMission == m) || chapters.GetFinalMissionId() == m) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoNextStage));
        return;
    }
    if (IsEliteMission(m)) {
        const SChapterBaseData* row = chapters.GetChapterBaseByEliteMissionID(m);
        if (row && static_cast<int>(Data::g_PassMissionInfo.dwEliteMissionId) != m) row = chapters.rows().at(row->iIndex + 1);
        // A chapter row with elite mission 0 has no elite stage to offer and is treated like the
        // end of the table.
        if (!row || row->iEliteMission == 0) {
            Game::CRootScene::ShowSystemTips(Game::GameString(kNoNextStage));
            return;
        }
        // The limit is tested only while the ordinary map exists. With elite chapters open up to
        // 4, a next row in chapter 5 gives the locked tip.
        if (StageLink::OrdinaryMapExists() && row->iBigChapter > StageLink::GetMaxEliterChapterId()) {
            Game::CRootScene::ShowSystemTips(Game::GameString(kEliteLocked));
            return;
        }
        StageLink::OpenInterfaceBattleLayer(static_cast<unsigned>(row->iEliteMission), 0, 1, false);
        return;
    }
    const SMissionBaseData* current = missions.GetMissionBaseByID(static_cast<unsigned>(m));
    // The next mission is the following row of the table, not the id plus one, so gaps between ids
    // do no harm.
    const SMissionBaseData* next = current ? missions.rows().at(current->iIndex + 1) : nullptr;
    if (!next) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoNextStage));
        return;
    }
    StageLink::OpenInterfaceBattleLayer(next->iId, 0, 1, true);
}

// Empties the shared drop list, so the next battle starts without these drops, and stops the
// count-up if it still runs. Letting go of the global allows AddWinLayer to open a new win screen.
void CBattleWinLayer::onExit() {
    EventSystem::Sound::playMusic(kHomeMusic);
    CBoxDropData::SharedBoxDropData()->InitializeData();
    setTouchEnabled(false);
    if (IsTheSameGuideStepIds(12, 0)) g_RemoveGrayLayer();
    unscheduleAllSelectors();
    leaveInstance(g_pBattleWinLayer, this);
    CGameBaseLayer::onExit();
}

// ---- the level-up panel --------------------------------------------------------------------

CPlayerLvUp::CPlayerLvUp() { DM_CLAIM_INSTANCE(g_pPlayerLvUp, CPlayerLvUp); }

CPlayerLvUp::~CPlayerLvUp() { DM_DROP_INSTANCE(g_pPlayerLvUp, CPlayerLvUp); }

bool CPlayerLvUp::init() { return initializeLayerFromJsonFile(WinLayout::kLvUpFile); }

// Fills four before-and-after pairs, then plays the effect that keeps the panel open for its
// length. In each holder the child with tag 1 shows the old value and the one with tag 2 the new.
// The stamina has already been raised, so its old value is found backwards: 80 now with 20 added
// shows 60 and 80.
void CPlayerLvUp::initLayer(int oldLevel, int newLevel) {
    const int stamina = static_cast<int>(Data::g_player.GetPlayerData().dwTili);
    const struct {
        const char* path;
        long long before, after;
    } rows[] = {
        {WinLayout::kLvUpLevel, oldLevel, newLevel},
        {WinLayout::kLvUpStamina, stamina - Data::g_iLvUpAddTiLi, stamina},
        {WinLayout::kLvUpMaxStamina, Data::PlayerLevelMaxTili(levelRow(oldLevel)), Data::PlayerLevelMaxTili(levelRow(newLevel))},
        {WinLayout::kLvUpDeck, GetAvailableDeckNum(oldLevel, kMainDeck), GetAvailableDeckNum(newLevel, kMainDeck)},
    };
    for (const auto& row : rows) {
        eng::ui::Widget* holder = FindWidget(m_pLayoutRoot, row.path);
        if (!holder) continue;
        StageResult::SetNumber(dynamic_cast<eng::ui::Label*>(holder->getChildWidgetByTag(1)), row.before);
        StageResult::SetNumber(dynamic_cast<eng::ui::Label*>(holder->getChildWidgetByTag(2)), row.after);
    }
    EventSystem::Sound::playEffect(kLevelUpSound);
    eng::Armature* effect = playEffect(kLevelUpEffect, eng::Vec2(384, 1000), kNoLoop);
    // Without an effect no timer would ever allow closing, and the panel would hold the screen for
    // good.
    if (!effect) {
        m_bCanClose = true;
        return;
    }
    effect->setTag(kEffectTag);
    addChild(effect);
    // Closing is allowed only when the effect has run its length; until then taps are taken and
    // ignored.
    scheduleOnce("lvup-effect", [this](float) { animationEnded(); }, effectLength(effect));
}

void CPlayerLvUp::animationEnded() {
    removeChildByTag(kEffectTag);
    m_bCanClose = true;
}

void CPlayerLvUp::onEnter() {
    CGameBaseLayer::onEnter();
    setTouchPriority(kPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void CPlayerLvUp::onExit() {
    setTouchEnabled(false);
    leaveInstance(g_pPlayerLvUp, this);
    CGameBaseLayer::onExit();
}

// The win screen's pointer is copied first, because the removal can destroy this panel. setBtnInfo
// then turns on the buttons that playerLvUp had left off; with no win screen there is nothing to
// do.
bool CPlayerLvUp::onTouchBegan(eng::Touch*) {
    if (!m_bCanClose) return true;
    CBattleWinLayer* win = g_pBattleWinLayer;
    removeFromParentAndCleanup(true);  // only the overlay node held it: only free calls follow
    if (win) win->setBtnInfo(true);
    return true;
}

void AddLvUpLayer(int oldLevel, int newLevel) {
    CPlayerLvUp* panel = CPlayerLvUp::create();
    if (!panel) return;
    panel->initLayer(oldLevel, newLevel);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(panel);
}

// ---- the fail screen -----------------------------------------------------------------------

CBattleFailLayer::CBattleFailLayer() { DM_CLAIM_INSTANCE(g_pBattleFailLayer, CBattleFailLayer); }

CBattleFailLayer::~CBattleFailLayer() { DM_DROP_INSTANCE(g_pBattleFailLayer, CBattleFailLayer); }

bool CBattleFailLayer::init() {
    if (!initializeLayerFromJsonFile(WinLayout::kFailFile)) return false;
    // The first two buttons share one handler and lead to the same screen.
    StageResult::OnTouchEnded(FindWidget(m_pLayoutRoot, WinLayout::kFailBtn1), [this] { OnBtnCall(); });
    StageResult::OnTouchEnded(FindWidget(m_pLayoutRoot, WinLayout::kFailBtn2), [this] { OnBtnCall(); });
    StageResult::OnTouchEnded(FindWidget(m_pLayoutRoot, WinLayout::kFailBtn3), [this] { OnBtnLineup(); });
    StageResult::OnTouchEnded(FindWidget(m_pLayoutRoot, WinLayout::kFailBtn4), [this] { OnBtnIntEquipt(); });
    StageResult::OnTouchEnded(FindWidget(m_pLayoutRoot, WinLayout::kFailOk), [this] { OnBtnOk(); });
    m_pLayoutRoot->setPositionY(CBattleWinLayer::kSlide);
    return true;
}

void CBattleFailLayer::onEnter() {
    CGameBaseLayer::onEnter();
    EventSystem::Sound::playMusic(kFailMusic);
    scheduleUpdate();
}

// Lowers the panel by a fixed distance per frame, so the time it takes depends on the frame rate.
// A step that would reach or pass 0 is set to exactly 0, and only then do the guide and the story
// start, over a panel that no longer moves.
void CBattleFailLayer::update(float) {
    const float y = m_pLayoutRoot->getPositionY() - kDropPerFrame;
    if (y > 0) {
        m_pLayoutRoot->setPositionY(y);
        return;
    }
    m_pLayoutRoot->setPositionY(0);
    unscheduleUpdate();
    OpenDifferentLayerNoviceGuide();
    Game::OpenPlotLayer(3, 1);
}

// Like WinBackInterface, except that a lost activity goes to the gold activity screen whatever its
// id, and a lost wizard battle to a screen of its own.
int FailOkInterface() {
    if (IsPvP()) return kArenaScreen;
    switch (battleType()) {
        case Battle::BPT_Checkpoint: return StageLink::SelectBackLayerForBattleMode();
        case Battle::BPT_Activity: return kGoldActivityScreen;
        case Battle::BPT_Wizard: return kWizardFailScreen;
        case Battle::BPT_Adventure: return kAdventureScreen;
        case Battle::BPT_Treasure: return kTreasureScreen;
        case Battle::BPT_FestivalLimt: return kFestivalScreen;
        default: return 0;
    }
}

// Each button opens a screen, which removes this one (CloseWarOverLayer): nothing of it is used
// after the open.
void CBattleFailLayer::OnBtnCall() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    Game::CRootScene::OpenInterface(kSummonScreen);
}

void CBattleFailLayer::OnBtnLineup() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    Game::CRootScene::OpenInterface(kLineupScreen);
}

void CBattleFailLayer::OnBtnIntEquipt() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    Game::CRootScene::OpenInterface(kEquipScreen);
}

void CBattleFailLayer::OnBtnOk() {
    EventSystem::Sound::playEffect(StageResult::kClickSound);
    // Set before the next screen opens, so the flag is in place when the adventure screen comes
    // up.
    if (!IsPvP() && battleType() == Battle::BPT_Adventure) Data::g_player.SetGameFlag(11, true);
    const int target = FailOkInterface();
    if (target != 0) Game::CRootScene::OpenInterface(static_cast<unsigned>(target));
}

// Releases the battle screen here and not in the button handlers, since each of them may end this
// screen; one place covers them all. On the win side OnBtnBack does this itself.
void CBattleFailLayer::onExit() {
    EventSystem::Sound::playMusic(kHomeMusic);
    unscheduleAllSelectors();
    leaveInstance(g_pBattleFailLayer, this);
    CGameBaseLayer::onExit();
    Game::CRootScene::ReleaseInterface(kBattleScreen);
}

// ---- openers -------------------------------------------------------------------------------

void AddWinLayer() {
    // A second call while the win screen is up does nothing, so the rewards cannot be shown twice.
    if (g_pBattleWinLayer) return;
    CBattleWinLayer* win = CBattleWinLayer::create();
    if (!win) return;
    win->setTag(Game::kWinLayerTag);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(win);
}

void AddFaileLayer() {
    CBattleFailLayer* fail = CBattleFailLayer::create();
    if (!fail) return;
    // Carries the same tag as the win screen, so a search by that tag finds whichever end screen
    // is up.
    fail->setTag(Game::kWinLayerTag);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(fail);
}

}  // namespace Dunmarrow
