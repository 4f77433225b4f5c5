/*
 * Drives the adventure screen: it draws the run's floor and stars, plays the background effect and
 * turns button presses into pop-ups or requests. Entering first opens a box still owed from the
 * previous floor, then redraws the labels and buttons. A won task goes through judgeNextTask,
 * which either opens the floor's box or moves the run on at once; after a box, the pop-ups call
 * showNewTask later. The run lives in the shared adventure data, and the floor a box belongs to
 * travels in a slot of the reset-purchase data, which must be set before the box is filled.
 */
#include "UI/Adventure/CrazyAdventureLayer.h"

#include <cstdio>
#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/EffectData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Activity/RankListData.h"
#include "UI/Adventure/AdventureLayouts.h"
#include "UI/Adventure/AdventureRules.h"
#include "UI/Adventure/CrazyPopups.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Shop/Score/PkShopLayer.h"
#include "UI/Stage/results/StageResults.h"
#include "engine/armature/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr float kStarCentreX = 11, kStarStep = 40, kThreeStarShift = 8.5f;
constexpr unsigned kTipLost = 89, kTipNoRestart = 133, kTipVip = 214;
constexpr char kBoxFlagError[] = "Recv AdventureRewardFlag Error From Server";

CCrazyAdventureData* adventure() { return CCrazyAdventureData::ShareData(); }
// Null until the data manager exists, so callers check the result before they touch the effect
// table.
CEffectAnimationData* effects() { return GGameDataMgr ? &GGameDataMgr->m_EffectAnimationData : nullptr; }
bool lost() { return Data::g_player.GetGameFlag(Adventure::kFlagLost); }

// A widget that is missing or is not a label is skipped. The buffer fits any value: the longest
// long long takes 20 characters with its sign, plus the terminator.
void setNumber(eng::ui::Widget* widget, long long value) {
    auto* label = dynamic_cast<eng::ui::Label*>(widget);
    if (!label) return;
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    label->setText(text);
}

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

void tip(unsigned id) { Game::CRootScene::ShowSystemTips(Game::GameString(id)); }

// The box gets only the stars from here; it reads its floor from the reward choice slot while
// initializeLayer runs, so the slot must already hold the right floor.
void openBox(int stars) {
    CCrazyBoxLayer* box = CCrazyBoxLayer::create();
    if (!box) return;
    box->initializeLayer(stars);
    AddCrazyPopup(box);
}

}  // namespace

CCrazyAdventureLayer::CCrazyAdventureLayer() {
    if (g_pCrazyAdventureLayer) logSecondInstance("CCrazyAdventureLayer", __LINE__);
    // The newest instance takes the pointer even when another one still holds it; the destructor
    // therefore clears it only if it still names the dying object.
    g_pCrazyAdventureLayer = this;
    logCreateNow("CCrazyAdventureLayer", this, __FUNCTION__, __LINE__);
}

CCrazyAdventureLayer::~CCrazyAdventureLayer() {
    logDestroyNow("CCrazyAdventureLayer", this, __FUNCTION__, __LINE__);
    dropAnimation();
    if (g_pCrazyAdventureLayer == this) g_pCrazyAdventureLayer = nullptr;
}

eng::ui::Widget* CCrazyAdventureLayer::find(const char* path) const { return LoginLayouts::FindWidget(m_pLayoutRoot, path); }

bool CCrazyAdventureLayer::init() {
    using namespace CrazyAdventureLayout;
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(kFile, true)) return false;
    m_pBackground = dynamic_cast<eng::ui::ImageView*>(find(kBackground));
    for (int i = 0; i < 2; ++i) m_pLabel[i] = dynamic_cast<eng::ui::Label*>(find(kLabels[i]));
    m_pRestartBtn = dynamic_cast<eng::ui::Button*>(find(kRestartBtn));
    const struct {
        const char* path;
        void (CCrazyAdventureLayer::*press)();
    } buttons[] = {
        {kExitBtn, &CCrazyAdventureLayer::BtnExit},   {kRewardBtn, &CCrazyAdventureLayer::BtnReward},
        {kRankBtn, &CCrazyAdventureLayer::BtnRank},   {kShopBtn, &CCrazyAdventureLayer::BtnShop},
        {kWatchBtn, &CCrazyAdventureLayer::BtnWatch}, {kSweepBtn, &CCrazyAdventureLayer::BtnSweep},
        {kRestartBtn, &CCrazyAdventureLayer::BtnRestart},
    };
    // The method pointer is copied into each handler because the table is a local of init and is
    // gone by the time a button is pressed.
    for (const auto& b : buttons) OnTouchEnded(find(b.path), [this, press = b.press] { (this->*press)(); });
    for (int p = 0; p < 3; ++p) {
        m_pTaskBtn[p] = dynamic_cast<eng::ui::Button*>(find(kTaskBtns[p]));
        // All three buttons share one handler without an index: initializeBtn leaves only the
        // current task's button touchable, and the run state tells which task that is.
        OnTouchEnded(m_pTaskBtn[p], [this] { BtnTask(); });
    }
    startEffectLoad();
    return true;
}

// Called from both init and onEnter; the two flags make the second call do nothing while a load
// runs or the effect is in place. The generation is raised and captured before the load starts, so
// its callback can tell whether the screen has left since.
void CCrazyAdventureLayer::startEffectLoad() {
    CEffectAnimationData* table = effects();
    if (!table || m_bLoading || m_bLoaded) return;
    m_bLoading = true;
    const unsigned generation = ++m_uLoadGeneration;
    // The loader holds the screen until it reports, so `this` is alive in the callback.
    table->loadArmatureFileAsync(kEffectId, this,
                                 [this, generation](float progress) { onEffectProgress(generation, progress); });
}

void CCrazyAdventureLayer::onEffectProgress(unsigned generation, float progress) {
    if (progress < 1.0f) return;
    CEffectAnimationData* table = effects();
    // For example, load 1 is running, a leave raises the count to 2 and a new entry starts load 3.
    // The report of load 1 then no longer matches, and while load 3 is running the files are kept
    // for it.
    if (generation != m_uLoadGeneration) {
        // The screen left while this load ran: its files go again unless a newer load wants them.
        if (!m_bLoading && table) table->removeArmatureFile(kEffectId);
        return;
    }
    m_bLoading = false;
    // From here a failed step leaves m_bLoaded false, so a later entry can start the load again.
    if (!table || !m_pBackground) return;
    table->loadArmatureFileEnd(kEffectId);
    // Takes away an earlier animation before the pointer is overwritten, so that two never play on
    // the background.
    dropAnimation();
    m_pAnimation = table->createAndPlayAnimationByID(kEffectId, eng::Vec2(0, 0), 1, 1.0f, 0);
    if (!m_pAnimation) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "effect %d gave no animation", kEffectId);
        return;
    }
    m_pBackground->addChild(m_pAnimation, 1);
    m_pAnimation->setScale(kEffectScale);
    m_bLoaded = true;
}

void CCrazyAdventureLayer::dropAnimation() {
    // The pointer is plain and the background holds the node, so it is cleared together with the
    // removal and a second call does nothing.
    if (m_pAnimation) {
        m_pAnimation->removeFromParentAndCleanup(true);
        m_pAnimation = nullptr;
    }
}

void CCrazyAdventureLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    startEffectLoad();  // again after a leave released the files
    // Comes before initializeBtn because it may point the reward slot at the previous floor. The
    // box reads the slot while it opens, and initializeBtn then sets it back to the current floor,
    // as ShowRewardBox needs.
    judgeReward();
    initializeLayer();
    initializeBtn();
}

void CCrazyAdventureLayer::onExit() {
    // The files go with every leave; a load still running then only drops what it brought.
    dropAnimation();
    // Raised without starting a load, so the report of a load still running no longer matches.
    // Clearing both flags then lets the next entry load afresh.
    ++m_uLoadGeneration;
    m_bLoading = false;
    m_bLoaded = false;
    // Must follow dropAnimation, since the animation node plays from these files.
    if (CEffectAnimationData* table = effects()) table->removeArmatureFile(kEffectId);
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

void CCrazyAdventureLayer::initializeLayer() {
    const CCrazyAdventureData* data = adventure();
    if (!data) return;
    setNumber(m_pLabel[0], data->getRunState().wMaxStar);
    setNumber(m_pLabel[1], data->getRunState().wStar);
}

void CCrazyAdventureLayer::initializeBtn() {
    using namespace CrazyAdventureLayout;
    const CCrazyAdventureData* data = adventure();
    if (!data) return;
    const auto& run = data->getRunState();
    // Keeps the slot on the current floor, so the box opened after the floor's third task finds
    // its rewards.
    CGmameResetBuyTimesData::ShareData()->setChapterRewardChoice(Adventure::kRewardChoiceSlot, run.cFloor);
    for (int p = 0; p < 3; ++p) {
        eng::ui::Button* button = m_pTaskBtn[p];
        if (!button) continue;
        const int task = p + 1;
        // Tasks are numbered through the whole adventure: floor 4, task 2 shows (4 - 1) * 3 + 2 =
        // 11.
        setNumber(LoginLayouts::FindWidget(button, kTaskLabel), (run.cFloor - 1) * 3 + task);
        // Only tasks before the current one show stars; the current and later ones count as 0
        // whatever the data holds for them. A task that is not current and has no stars gets the
        // lock, and only the current one can be touched.
        const int stars = task >= run.cTask ? 0 : data->getTaskBestStar(run.cFloor, task);
        const bool current = task == run.cTask;
        setShown(LoginLayouts::FindWidget(button, kTaskLock), !current && stars < 1);
        setShown(LoginLayouts::FindWidget(button, kTaskNew), current);
        button->setTouchEnabled(current);
        eng::ui::ImageView* images[3] = {};
        for (int s = 0; s < 3; ++s)
            images[s] = dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(button, kTaskStars[s]));
        if (!images[0] || !images[1] || !images[2]) continue;
        SetQualityStarPosition(images, stars, kStarCentreX, kStarStep, 3);
        // A full row of three is moved left by 8.5 after the common placement, so the shift must
        // come after SetQualityStarPosition has set the positions.
        if (stars == 3)
            for (eng::ui::ImageView* star : images) star->setPositionX(star->getPositionX() - kThreeStarShift);
    }
    if (m_pRestartBtn) {
        const bool isLost = lost();
        const bool live = Adventure::RestartLive(*data, isLost);
        // After the last task without a loss the button is live but not bright, so the live
        // picture is loaded as the disabled texture; otherwise that state would look idle.
        m_pRestartBtn->setBright(isLost);
        m_pRestartBtn->loadTextureDisabled(live ? CrazyPictures::kRestartLive : CrazyPictures::kRestartIdle);
        m_pRestartBtn->setTouchEnabled(live);
    }
}

void CCrazyAdventureLayer::updateLayer() {
    initializeLayer();
    initializeBtn();
}

void CCrazyAdventureLayer::judgeReward() {
    if (!Data::g_player.GetGameFlag(Adventure::kFlagBoxPending)) return;
    const CCrazyAdventureData* data = adventure();
    if (!data) return;
    // A pending box belongs to the floor before the current one, and floor 1 has none before it.
    // The flag is cleared here, as otherwise each entry would run into it again.
    if (data->getRunState().cFloor <= 1) {
        Data::g_player.SetGameFlag(Adventure::kFlagBoxPending, false);
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s", kBoxFlagError);
        return;
    }
    // The run already stands on the next floor: at floor 4 the box is for floor 3, with the stars
    // kept for that last floor. The flag stays set until AdvanceRun consumes it, which keeps the
    // run from moving twice.
    CGmameResetBuyTimesData::ShareData()->setChapterRewardChoice(Adventure::kRewardChoiceSlot,
                                                                data->getRunState().cFloor - 1);
    openBox(data->getLastFloorStartNum());
}

// Uses the floor that initializeBtn left in the slot, together with the current floor's stars,
// because the run has not advanced yet.
void CCrazyAdventureLayer::ShowRewardBox() {
    const CCrazyAdventureData* data = adventure();
    if (!data) return;
    openBox(data->getNowFloorStartNum());
}

// Call once for each won task, since recording adds the chosen stars to the run. When a box is due
// the run does not advance here; the pop-ups do that after the claim or the buff choice.
void CCrazyAdventureLayer::judgeNextTask() {
    CCrazyAdventureData* data = adventure();
    if (!data) return;
    if (Adventure::RecordWonTask(*data))
        ShowRewardBox();
    else
        showNewTask();
}

void CCrazyAdventureLayer::showNewTask() {
    CCrazyAdventureData* data = adventure();
    // AdvanceRun answers false when it only cleared the pending flag; the run stays and nothing is
    // redrawn.
    if (!data || !Adventure::AdvanceRun(*data)) return;
    initializeLayer();
    initializeBtn();
}

void CCrazyAdventureLayer::BtnExit() {
    EventSystem::Sound::playEffect(kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_EventCopy);
}

void CCrazyAdventureLayer::BtnReward() {
    EventSystem::Sound::playEffect(kClickSound);
    OpenPopup(kBattleLvRewardPopup, Adventure::kRewardKind);
}

void CCrazyAdventureLayer::BtnRank() {
    EventSystem::Sound::playEffect(kClickSound);
    // Tested before the ranking state is touched, so a failed connection leaves the stored ranking
    // and its type as they were.
    if (!UiCommon::TestGameConnection()) return;
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(Adventure::kRankKind);
    // The reply opens the event rank list only when no screen claimed the list replies.
    ranks->setRankListPurpose(0);
    ranks->clearRankData(Adventure::kRankKind);
    GameNet::SendNetRequest(GameNet::Build_NET_GS_RANK_ADVENTURE(), GameNet::ENetWait::Spinner);
}

void CCrazyAdventureLayer::BtnShop() {
    EventSystem::Sound::playEffect(kClickSound);
    // The pop-up is opened by name alone, so the kind of shop is handed over through the data
    // manager beforehand.
    if (GGameDataMgr) GGameDataMgr->ShopKind = Adventure::kPrestigeShop;
    OpenPopup(CPkShopLayer::kPopupName);
}

void CCrazyAdventureLayer::BtnWatch() {
    CCrazyWatchLayer* view = CCrazyWatchLayer::create();
    if (!view) return;
    // Opened from here the view needs a working close button; the copy inside the buff choice has
    // its touches turned off.
    view->setTouchAble(true);
    AddCrazyPopup(view);
}

void CCrazyAdventureLayer::BtnTask() {
    if (lost()) return tip(kTipLost);
    if (CCrazyChangeLayer* change = CCrazyChangeLayer::create()) AddCrazyPopup(change);
}

void CCrazyAdventureLayer::BtnSweep() {
    const CCrazyAdventureData* data = adventure();
    if (!data) return;
    // A refusal of 0 means the sweep may go; any other value is the id of the string to show.
    // Nothing in the run changes here, only the request is sent.
    if (const unsigned refusal = Adventure::SweepRefusal(*data, lost())) return tip(refusal);
    if (!UiCommon::TestGameConnection()) return;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_ADVENTURE_SWEEP(), GameNet::ENetWait::Spinner);
}

void CCrazyAdventureLayer::BtnRestart() {
    if (Data::g_player.GetPlayerData().wVipLevel < Adventure::kRestartVipLevel) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameString(kTipVip, {Adventure::kRestartVipLevel}).c_str());
        return;
    }
    const CCrazyAdventureData* data = adventure();
    // Without adventure data nothing counts as bought, and without the data manager nothing is
    // allowed, so the restart is then refused. With 2 allowed and 1 bought, one is left and the
    // reminder opens; with 2 bought the tip shows instead.
    const int bought = data ? data->getRunState().cRestartNum : 0;
    const int allowed = GGameDataMgr ? GGameDataMgr->m_ResetPurchaseData.getVipResetTime(Adventure::kRestartResetRow) : 0;
    if (allowed - bought <= 0) return tip(kTipNoRestart);
    OpenPopup(kBattleReminderPopup,
              BattleReminderArgs(Adventure::kRestartReminderKind, static_cast<CGameBaseLayer*>(this), 0));
}

}  // namespace Dunmarrow
