/*
 * Connects the application's lifecycle callbacks to the director, the audio engine and the game's
 * own routines. Launch opens the event list, makes sure the director has a view, registers the
 * screens and then hands over to initializeRoutine, which installs the frame hook and runs the
 * root scene. From then on the game advances through that hook, and this code acts again only when
 * the application goes to the background, returns or is destroyed. The order inside each callback
 * matters, because the steps share the event list, the director and the resource thread.
 */
#include "Engine/AppDelegate.h"

#include "Engine/GameEngine.h"
#include "Engine/PlayerDump.h"
#include "Event/EventMsg.h"
#include "UI/Album/AlbumScreens.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Chat/Screen/ChatMsgLayer.h"
#include "UI/Competition/CompetitionLayer.h"
#include "UI/DailyTask/DailyTaskScreens.h"
#include "UI/SevenDay/SevenDayScreens.h"
#include "UI/LimitActivity/LimitActivityScreens.h"
#include "UI/Festival/ChristmasLayer.h"
#include "UI/Treasure/TreasureScreens.h"
#include "UI/GrowUp/GrowUpScreens.h"
#include "UI/Equip/Bag/EquipBagScreens.h"
#include "UI/HeroList/HeroListScreens.h"
#include "UI/HeroTrain/Screen/HeroTrainScreens.h"
#include "UI/HeroDetail/HeroDetailPopups.h"
#include "UI/HeroTrain/Breakthrough/TrainBreakPage.h"
#include "UI/Equip/Upgrade/EquipUpgradePopups.h"
#include "UI/Equip/Detail/EquipDetailPopups.h"
#include "UI/Item/ItemBagScreens.h"
#include "UI/Summon/Screen/SummonScreens.h"
#include "UI/Home/HomeBars.h"
#include "UI/Home/HomePageLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Home/StartArmatureLayer.h"
#include "UI/Equip/Picker/EquipPickerScreens.h"
#include "UI/Events/EventScreens.h"
#include "UI/Friend/FriendScreens.h"
#include "UI/Rank/RankScreens.h"
#include "UI/Guild/GuildScreens.h"
#include "UI/Quiz/QuizScreens.h"
#include "UI/Chat/Private/PrivateChatScreens.h"
#include "UI/Gift/GiftScreens.h"
#include "UI/Guild/Donate/GuildDonateScreens.h"
#include "UI/HeroCommon/HeroCommon.h"
#include "UI/HeroTrain/Skills/TrainSkillsPages.h"
#include "UI/HeroTrain/Evolution/TrainEvolve.h"
#include "UI/Guild/Hall/HallScreens.h"
#include "UI/Lineup/PartnerLayer.h"
#include "UI/Login/LoginScreens.h"
#include "UI/Shop/Score/ShopScoreScreens.h"
#include "UI/Shop/Recharge/ShopRecharge.h"
#include "UI/EventCopy/EventCopyScreens.h"
#include "UI/Stage/StageScreens.h"
#include "UI/Stage/results/StageResults.h"
#include "UI/Summon/Show/SummonShowPopups.h"
#include "engine/audio_engine.h"
#include "engine/director.h"

// Also works after uninitializeRoutine has already stopped the resource thread: the stop call then
// finds nothing running and returns at once. If the thread is still loading, the wait is limited
// to kResourceThreadStopMs (3000 ms), so a slow table cannot hold up the exit indefinitely.
AppDelegate::~AppDelegate() {
    // Before anything the resource thread uses goes: the process ends right after this.
    Dunmarrow::Engine::stopResourceThread();
    eng::AudioEngine::end();
    // Messages queued in the last frame, or by the scene's exits after this, are never handled.
    Dunmarrow::EventSystem::closeEventMsgList();
    eng::Director* director = eng::Director::getInstance();
    // m_view is freed after this body ends, so the director must let go of its raw pointer first.
    // The comparison leaves a view supplied by the host attached.
    if (m_view && director->getOpenGLView() == m_view.get()) director->setOpenGLView(nullptr);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Must come before initializeRoutine, whose last step queues the ShowLogo message that
    // start-up continues from.
    Dunmarrow::EventSystem::openEventMsgList();
    eng::Director* director = eng::Director::getInstance();
    // A view the host has already attached is kept, and m_view then stays null. Otherwise the
    // delegate owns the new view and the director only borrows it.
    if (!director->getOpenGLView()) {
        m_view = std::make_unique<eng::GLView>();
        director->setOpenGLView(m_view.get());
    }
    director->setDisplayStats(false);
    // About 16.7 ms per frame. The frame hook separately caps a long frame's delta at
    // g_f4FrameInterval, 0.25 s, or 15 frames at this rate.
    director->setAnimationInterval(1.0 / 60);
    Dunmarrow::Battle::RegisterBattleScreen();
    // Before the first frame handles ShowLogo, which opens the logo screen.
    Dunmarrow::RegisterLoginScreens();
    Dunmarrow::RegisterHomeBars();
    Dunmarrow::RegisterStartArmatureScreen();
    Dunmarrow::RegisterStageScreens();
    Dunmarrow::RegisterHomeScreen();
    Dunmarrow::RegisterHomePopups();
    Dunmarrow::RegisterStageResults();
    Dunmarrow::RegisterShopScoreScreens();
    Dunmarrow::RegisterShopRechargePopups();
    Dunmarrow::RegisterHeroCommon();
    Dunmarrow::Engine::InstallPlayerDump();
    Dunmarrow::RegisterLineupScreen();
    Dunmarrow::RegisterHeroListScreens();
    Dunmarrow::RegisterHeroTrainScreen();
    Dunmarrow::RegisterHeroDetailPopups();
    Dunmarrow::RegisterSummonScreen();
    Dunmarrow::RegisterAlbumScreens();
    Dunmarrow::RegisterSummonShowPopups();
    Dunmarrow::RegisterTrainSkillsPages();
    Dunmarrow::RegisterTrainEvolvePage();
    Dunmarrow::RegisterTrainBreakPage();
    Dunmarrow::RegisterEquipBagScreens();
    Dunmarrow::RegisterEquipPickerPopups();
    Dunmarrow::RegisterEquipUpgradePopups();
    Dunmarrow::RegisterEquipDetailPopups();
    Dunmarrow::RegisterItemBagScreen();
    Dunmarrow::RegisterEventScreens();
    Dunmarrow::RegisterFriendScreens();
    Dunmarrow::RegisterCompetitionScreens();
    Dunmarrow::RegisterRankScreens();
    Dunmarrow::RegisterGuildScreens();
    Dunmarrow::RegisterDailyTaskScreens();
    Dunmarrow::RegisterSevenDayScreens();
    Dunmarrow::RegisterLimitActivityScreens();
    Dunmarrow::RegisterGrowUpScreens();
    Dunmarrow::RegisterFestivalScreens();
    Dunmarrow::RegisterTreasureScreens();
    Dunmarrow::RegisterQuizScreens();
    Dunmarrow::RegisterGiftScreens();
    Dunmarrow::RegisterChatScreen();
    Dunmarrow::RegisterPrivateChatScreens();
    Dunmarrow::RegisterEventCopyScreens();
    Dunmarrow::RegisterGuildDonateScreens();
    Dunmarrow::RegisterGuildHallScreens();
    // Returns without waiting for the tables: they load later on the resource thread, which a
    // message handled in the frame loop starts.
    Dunmarrow::Engine::initializeRoutine();
    // After the routine installed the shell's hooks: the screens' hooks extend them.
    Dunmarrow::InstallHomePlayerHooks();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::getInstance()->pauseBackgroundMusic();
    // Sets the flag that appWillEnterForeground checks, and sends the hero battle value to the
    // server.
    Dunmarrow::Engine::appDidEnterBackground();
}

// The engine step runs before animation restarts, so if the connection was lost (network status 3)
// the disconnect message is already queued for the next frame. Without an earlier background call
// that step does nothing, while animation and music are still resumed.
void AppDelegate::applicationWillEnterForeground() {
    Dunmarrow::Engine::appWillEnterForeground();
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::getInstance()->resumeBackgroundMusic();
}

namespace eng {
// The caller owns the delegate, and destroying it runs the shutdown in the destructor above.
std::unique_ptr<Application> createApplication() { return std::make_unique<AppDelegate>(); }
}  // namespace eng
