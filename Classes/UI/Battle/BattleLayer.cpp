/*
 * Runs the battle screen, turning battle events into pictures and player touches into battle
 * input. Entering resets the fighter nodes, reads the mission row, builds the background and
 * counters and only then registers the screen for events; leaving undoes this. Events reach a node
 * by fighter number, and whatever must happen after an animation is queued in m_Timers, which
 * update drains through runTimers. When the last enemy's death timer ends, the wave's box and gold
 * drop and the next wave is requested. The prologue uses the same screen with a cover picture,
 * story dialogues and guide pauses added.
 */
#include "UI/Battle/BattleLayer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Core/Random.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerHooks.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/HeroInWar.h"
#include "System/WarFront.h"
#include "UI/Activity/WizardRaceState.h"
#include "UI/Battle/ExitBattleLayer.h"
#include "UI/Battle/PlotRevalLayer.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/GrayBackground.h"
#include "GameLogic/Effect/EffectAnimation.h"
#include "engine/action.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_data_manager.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Battle {

CBattleLayer* g_pBattleLayer = nullptr;
// Position of the last touch that ended, stored even when the touch is otherwise ignored, and put
// back to zero when a wave is cleared.
eng::Vec2 g_WarTouchPoint;

namespace {

// Kinds of entries in m_Timers. Each one needs a branch in runTimers, since an unknown kind is
// dropped there without effect.
constexpr int kTimerDeathWait = 1;     // a monster's death effect: then it leaves, maybe ending the wave
constexpr int kTimerRageActionEnd = 2;  // the captain's "jn01": then the rage skill lands
constexpr int kTimerMarkRunsOut = 3;    // a QTE mark shown without its armature runs out at once
constexpr int kTimerPrologueEnd = 4;    // the prologue's third-stage effect has played
constexpr int kTimerHeroBallMove = 5;   // the new captain's entry effect is over: its ball flies
constexpr int kTimerSwitchCaptain = 6;  // the ball has arrived: the new captain takes the slot
constexpr int kTimerCaptainAtkEnd = 7;  // one of the captain's tap movements is over
constexpr int kTimerTombstone = 8;      // a dead hero's fade is over

// onEnter picks one of the three at random, so the divisor there must match this length.
constexpr int kBattleMusic[3] = {6, 7, 19};
constexpr int kClickSound = 2;
constexpr int kGoldSound = 16;
constexpr int kOpenAutoTapLimit = 17;  // "Open_Auto_Tap" in the level limits
constexpr int kAutoTapTip = 164;
constexpr int kPvpBackground = 102;
constexpr int kBenchEntryEffect = 988;
constexpr int kCaptainChangeEffect = 990;
constexpr int kCaptainBallEffect = 991;
constexpr float kCaptainBallSeconds = 0.3f;
// Written to the pass-mission info when the prologue's battle ends.
constexpr uint32_t kFirstStage = 10101;  // the progress mission once the prologue is over
constexpr int kGuideCaptainRage = 1005;
constexpr const char kNumberSheet[] = "json/texture/pic/sz/pic_shuzizuhe_005.png";
constexpr int kTapEffect = 57;  // effect-table row played where a captain tap was touched
constexpr int kGuideTapStep = 1001;
constexpr int kGuideQteStep = 1006;
constexpr uint16_t kGuideHomeStep = 1101;  // 1007's hand-over
constexpr const char kMovingBackFile[] = "json/texture/guanka/guanka_tj.ExportJson";
constexpr const char kMovingBackName[] = "guanka_tj";

CBattleLayerData& data() { return *CBattleLayerData::SharedBattleBaseData(); }
// Every state other than 2 counts as the prologue; BattleEnd sets the state to 2 when it is over.
bool prologue() { return Data::PlayerHooks().PlayStartAnimationState() != 2; }
// Only the newbie-guide mask releases the guide's battle pauses: without it they are skipped.
bool guideMaskShown() { return g_pGrayBackground != nullptr; }
int roleLevel() { return static_cast<int>(Data::g_player.GetPlayerData().wLevel); }

template <class T>
T* seek(eng::ui::Widget* root, const char* name) {
    // A widget that is absent and one of another type both give null and a console line. The layer
    // carries on without it, so uses of these members test for null.
    T* w = dynamic_cast<T*>(eng::ui::Widget::seekWidgetByName(root, name));
    if (!w) eng::Console::writef("CBattleLayer: widget %s missing in json/pvebattlelayer.json", name);
    return w;
}

void show(eng::ui::Widget* w, bool on) {
    if (w) w->setVisible(on);
}

// Index of a fighter's node: enemy -1..-11 at 0..10, own 1..11 at 11..21; -1 otherwise.
int nodeIndex(int fighter) {
    // Fighter 3 maps to 13, fighter -2 to 1, and 0 belongs to nobody.
    if (fighter >= 1 && fighter <= 11) return fighter + 10;
    if (fighter <= -1 && fighter >= -11) return -fighter - 1;
    return -1;
}

}  // namespace

// Splits an amount evenly and puts the remainder on the last piece, so the pieces always add up to
// the amount. 100 in 7 gives six pieces of 14 and one of 16; 5 in 6 gives five zeros and a 5. A
// non-positive amount or count gives an empty list.
std::vector<int> SplitDropGold(int gold, int pieces) {
    std::vector<int> out;
    if (gold <= 0 || pieces <= 0) return out;
    out.assign(static_cast<size_t>(pieces), gold / pieces);
    out.back() += gold % pieces;
    return out;
}

void RegisterBattleScreen() {
    // The factory hands out the autoreleased layer from create, or null when its layout could not
    // be loaded.
    Game::RegisterInterfaceFactory(Game::UILT_Battle, []() -> eng::Node* { return CBattleLayer::create(); });
    InstallPlotLayerOpener();
}

CBattleLayer* CBattleLayer::create() {
    auto* layer = new CBattleLayer();
    // A layer that fails to initialise was never put in the autorelease pool, so it is deleted
    // here directly.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CBattleLayer::CBattleLayer() {
    for (auto& n : m_Nodes) n.initializeHeroNode();
    InitQTEPInfo();
    DM_CLAIM_INSTANCE(g_pBattleLayer, CBattleLayer);
}

CBattleLayer::~CBattleLayer() {
    // The screen is cleared only if it is still this one, so a late destructor does not unhook a
    // newer battle layer.
    if (GetBattleScreen() == this) SetBattleScreen(nullptr);
    DM_DROP_INSTANCE(g_pBattleLayer, CBattleLayer);
}

// Does the work needed once per layer: loads the layout, finds the widgets and hooks up the
// buttons. Everything that depends on the particular battle waits for onEnter.
bool CBattleLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile("json/pvebattlelayer.json", true)) return false;
    eng::ui::Widget* root = m_pLayoutRoot;
    m_pRaceType = seek<eng::ui::Widget>(root, "ImageRaceType");
    m_pBoxBack = seek<eng::ui::Widget>(root, "ImageBoxBack");
    m_pLabelBox = seek<eng::ui::Label>(root, "LabelBox");
    m_pGoldBack = seek<eng::ui::Widget>(root, "ImageGoldBack");
    m_pLabelGold = seek<eng::ui::Label>(root, "LabelGold");
    m_pScheduleBack = seek<eng::ui::Widget>(root, "ImageScheduleBlack");
    m_pNowSchedule = seek<eng::ui::LabelAtlas>(root, "nowSchedule");
    m_pSchedule = seek<eng::ui::LabelAtlas>(root, "Schedule");
    m_pShieldBar = seek<eng::ui::LoadingBar>(root, "ShieldBar");
    m_pEnemyCaptainBack = seek<eng::ui::Widget>(root, "EnemyCaptainBack");
    m_pEnemyShieldBar = seek<eng::ui::LoadingBar>(root, "EnemyShieldBar");
    m_pScrollView = seek<eng::ui::ScrollView>(root, "ScrollView");
    m_pShadeImage = seek<eng::ui::Widget>(root, "ShadeImage");
    m_pAutoBtn = seek<eng::ui::Button>(root, "AutoBtn");
    m_pImageBlack = seek<eng::ui::ImageView>(root, "ImageBlack");
    // The exit button is found by tag rather than by name, so seek's message is repeated here for
    // it.
    m_pExitBtn = dynamic_cast<eng::ui::Button*>(eng::ui::Widget::seekWidgetByTag(root, kExitButtonTag));
    if (!m_pExitBtn) eng::Console::writef("CBattleLayer: button tag %d missing in json/pvebattlelayer.json", kExitButtonTag);
    if (m_pAutoBtn) {
        m_pAutoBtn->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) OnAutoBtn();
        });
    }
    if (m_pExitBtn) {
        m_pExitBtn->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) BtnExit();
        });
    }
    if (m_pScrollView) m_pScrollView->setBounceEnabled(false);
    // Coins and boxes fly on their own layer above the touch group's content, and this screen is
    // set as its listener.
    m_pGoldLayer = Effect::CGoldSystemLayer::create();
    m_pGoldLayer->createBatchNode("json/texture/pic/sz/pic_shuzizuhe_006.png", "json/texture/pic/sz/pic_shuzizuhe_006.plist");
    m_pGoldLayer->setPosition(Effect::CGoldSystemLayer::kScreenPlace);
    m_pGoldLayer->setListener(this);
    m_pTouchGroup->addChild(m_pGoldLayer, 5);
    return true;
}

// ---------------------------------------------------------------- entering and leaving

void CBattleLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // The order matters: the data is cleared first, the mission row is read next, and
    // initLayerInfo then takes the background number and wave count from that row.
    initializeSwordEffect();
    initializeData();
    initializeMission();
    initLayerInfo();
    initAutoBtn();
    scheduleUpdate();
    EventSystem::Sound::playMusic(kBattleMusic[Random::Next() % 3]);
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, 1, true);
    // The battle's events reach this screen from now until it leaves.
    SetBattleScreen(this);
    installGuideCountdown(true);
}

void CBattleLayer::installGuideCountdown(bool on) {
    // The guide mask reaches the open screen's countdown only while a battle shows.
    SGuideBattleHooks hooks = GuideBattleHooks();
    if (on)
        hooks.setNoviceGuideTime = [this](float seconds) { SetNoviceGuideTime(seconds); };
    else
        hooks.setNoviceGuideTime = nullptr;
    SetGuideBattleHooks(std::move(hooks));
}

void CBattleLayer::onExit() {
    // Events are cut off first, so none arrives while the nodes and frames below are being taken
    // down.
    if (GetBattleScreen() == this) SetBattleScreen(nullptr);
    installGuideCountdown(false);
    eng::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    unscheduleUpdate();
    // The marks and hit effects go with their layer; a running shake puts the scene back first.
    if (m_pQteLayer) m_pQteLayer->removeFromParentAndCleanup(true);
    // The shake moves the whole root scene, which outlives this layer; without this it would stay
    // displaced after the battle.
    if (m_bShaking && Game::g_RootScene) Game::g_RootScene->setPosition(m_ShakeBase);
    InitQTEPInfo();
    removeLayerInfo();
    CGameBaseLayer::onExit();
}

// Drops the timers and node state of an earlier battle, so no old timer can act on the new
// fighters.
void CBattleLayer::initializeData() {
    m_fDebounce = 0;
    m_fGuideTime = 0;
    m_bCaptainChange = false;
    m_Timers.clear();
    for (auto& n : m_Nodes) n.initializeHeroNode();
}

// m_pMission stays null outside PvE and when the row is unknown, so each reader has to test it. It
// points at the table's row and is not freed here.
void CBattleLayer::initializeMission() {
    m_pMission = nullptr;
    if (!IsPvE() || !GGameDataMgr) return;
    m_pMission = GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned int>(g_iMissionID));
    if (!m_pMission) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "CBattleLayer: no mission row %d: counters show 0", static_cast<int>(g_iMissionID));
}

void CBattleLayer::initLayerInfo() {
    // Must come before initLayerMoveJson, which paints its scrolling layers with the picture name
    // chosen here.
    initBackImage();
    initLayerMoveJson();
    initLabelInfo();
    setScrollViewInfo(0);
}

void CBattleLayer::initBackImage() {
    show(m_pShadeImage, false);
    if (m_pGoldLayer) m_pGoldLayer->setVisible(true);
    char file[64];
    if (IsPvE()) {
        // The mission's picture number is padded to three digits: 7 loads gk_007.png. With no
        // mission row the number is 0.
        std::snprintf(file, sizeof file, "json/texture/guanka/gk_%03d.png", m_pMission ? m_pMission->aiInfo[1] : 0);
        m_sBackFile = file;
        if (m_pImageBlack) m_pImageBlack->loadTexture(file);
        show(m_pEnemyCaptainBack, false);
        show(m_pEnemyShieldBar, false);
        for (eng::ui::Widget* w : {m_pBoxBack, m_pGoldBack, m_pScheduleBack, m_pRaceType}) show(w, true);
        // The exit button only reacts above kExitLevel, so a player exactly at that level cannot
        // use it yet.
        if (m_pExitBtn) m_pExitBtn->setTouchEnabled(roleLevel() > kExitLevel);
        // The prologue's cover reuses m_sBackFile, so it can be shown only after the name has been
        // set.
        if (prologue()) showHighWarFirstState();
    } else if (IsPvP()) {
        std::snprintf(file, sizeof file, "json/texture/guanka/gk_%03d.png", kPvpBackground);
        m_sBackFile = file;
        if (m_pImageBlack) m_pImageBlack->loadTexture(file);
        show(m_pEnemyCaptainBack, true);
        show(m_pEnemyShieldBar, true);
        // The box, gold, wave and race displays belong to PvE and are hidden here, the reverse of
        // the branch above.
        for (eng::ui::Widget* w : {m_pBoxBack, m_pGoldBack, m_pScheduleBack, m_pRaceType}) show(w, false);
        if (m_pExitBtn) m_pExitBtn->setTouchEnabled(false);
    }
}

// Adds the scrolling background for missions whose aiInfo[2] is not zero. The armature is created
// once and reused while m_pMovingBack is set; if its file cannot be loaded, the still picture
// remains.
void CBattleLayer::initLayerMoveJson() {
    if (!IsPvE() || !m_pMission || m_pMission->aiInfo[2] == 0 || !m_pLayoutRoot) return;
    if (!m_pMovingBack) {
        eng::ArmatureDataManager* store = eng::ArmatureDataManager::getInstance();
        // Checked before and after loading: the first test avoids loading twice, the second
        // catches a failed load.
        if (!store->getArmatureData(kMovingBackName)) store->addArmatureFileInfo(kMovingBackFile);
        if (!store->getArmatureData(kMovingBackName)) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "CBattleLayer: no armature %s: the background stands still", kMovingBackName);
            return;
        }
        m_pMovingBack = eng::Armature::create(kMovingBackName);
        m_pMovingBack->setPosition(eng::Vec2(384, 640));
        m_pLayoutRoot->addChild(m_pMovingBack, 1);
    }
    // Both layers scroll the battle's own background picture.
    for (const char* bone : {"Layer1", "Layer2"}) {
        if (eng::Bone* b = m_pMovingBack->getBone(bone)) {
            b->addDisplay(eng::ui::ImageView::create(m_sBackFile), 0);
            b->changeDisplayWithIndex(0, true);
        }
    }
    m_pMovingBack->getAnimation()->playWithIndex(0, 1);
}

void CBattleLayer::showNumber(eng::ui::LabelAtlas* label, int value, int width) {
    // The digits are cut from one sheet in cells of the given width and a height of 40, starting
    // with 0.
    if (label) label->setProperty(std::to_string(value), kNumberSheet, width, 40, "0");
}

// Waves are counted from 1 for display, so lookups in the mission's wave table use m_iWave - 1.
void CBattleLayer::initLabelInfo() {
    if (!IsPvE()) return;
    m_iBoxCount = 0;
    m_iGoldCount = 0;
    m_iWave = 1;
    if (m_pLabelBox) m_pLabelBox->setText("0");
    if (m_pLabelGold) m_pLabelGold->setText("0");
    showNumber(m_pNowSchedule, m_iWave, 27);
    showNumber(m_pSchedule, m_pMission ? m_pMission->GetWaveNum() : 0, 28);
}

// Clears the battle off the layout without destroying the layout itself. The nodes are reset last
// because their frame pointers lead to frames removed above.
void CBattleLayer::removeLayerInfo() {
    m_Timers.clear();
    m_pMovingBack = nullptr;  // a bare node of the layout root: removed below
    if (m_pHighWarBack) m_pHighWarBack->removeFromParentAndCleanup(true);
    m_pHighWarBack = nullptr;
    if (m_pScrollView) m_pScrollView->removeAllChildren();
    if (m_pLayoutRoot) {
        // Frames first by tag, then every bare node (effects, armatures) the battle added.
        for (int tag = 989; tag <= 1011; ++tag) {
            if (tag != 1000) m_pLayoutRoot->removeChildByTag(tag, true);
        }
        // The nodes are collected first and removed afterwards, because removing a child while
        // walking the child list would change the list under the loop.
        std::vector<eng::Node*> bare;
        for (eng::Node* child : m_pLayoutRoot->getChildren()) {
            if (!dynamic_cast<eng::ui::Widget*>(child)) bare.push_back(child);
        }
        for (eng::Node* n : bare) n->removeFromParentAndCleanup(true);
    }
    for (auto& n : m_Nodes) n.initializeHeroNode();
}

// ---------------------------------------------------------------- buttons

void CBattleLayer::initAutoBtn() {
    // Sets the button's touch state and picture from the current mode. It is called on entering
    // and again after every change made by OnAutoBtn.
    if (!m_pAutoBtn) return;
    if (IsPvP()) {
        m_pAutoBtn->setTouchEnabled(false);
        return;
    }
    m_pAutoBtn->setTouchEnabled(true);
    const char* picture = "json/texture/btn/btn_guaji_001.png";
    // A festival battle shows the auto-tap picture whatever mode is stored, matching the mode
    // OnAutoBtn assumes for it.
    if (IsPveFestivalLimt() || data().GetAutoMode() == BAM_AutoTap)
        picture = "json/texture/btn/btn_guaji_002.png";
    else if (data().GetAutoMode() == BAM_FullAuto)
        picture = "json/texture/btn/btn_guaji_002_001.png";
    m_pAutoBtn->loadTextures(picture, picture, picture);
}

void CBattleLayer::OnAutoBtn() {
    const bool festival = IsPveFestivalLimt();
    const int mode = festival ? BAM_AutoTap : data().GetAutoMode();
    // During the prologue the button works only after guide step 1002, and not while the mode is
    // already auto tap.
    if (prologue() && !(g_GuideId > 1002 && mode != BAM_AutoTap)) return;
    if (festival) return;
    EventSystem::Sound::playEffect(kClickSound);
    const int unlock = g_iLevelLimit[kOpenAutoTapLimit];
    // The unlock level itself is enough; below it the player gets a tip naming that level and the
    // mode stays.
    if (roleLevel() < unlock) {
        const std::string tip = Game::FormatGameStringInt(kAutoTapTip, unlock);
        Game::CRootScene::ShowSystemTips(tip.c_str());
        return;
    }
    // Steps through the modes in a ring: 1 to 2, 2 to 3 and 3 back to 1.
    data().SetAutoMode(mode % 3 + 1);
    initAutoBtn();
    RemoveBattleNercomeArrow();
}

void CBattleLayer::BtnExit() {
    // The exit box opens only during the fight, so it cannot come up in a guide pause or after the
    // end.
    if (Front::g_WarFront.GetState() != Front::WFS_Fighting) return;
    CExitBattleLayer* box = CExitBattleLayer::create();
    if (box && Game::g_RootScene) Game::g_RootScene->Add2ndNodeChild(box);
}

// ---------------------------------------------------------------- touches and frames

bool CBattleLayer::onTouchBegan(eng::Touch*) { return true; }
void CBattleLayer::onTouchMoved(eng::Touch*) {}
void CBattleLayer::onTouchEnded(eng::Touch* touch) { touchEndAt(touch->getLocation()); }

// Handles a finished touch in stages. The position is stored and a finished battle asks for its
// reconnect message even inside the debounce time. Past the debounce the QTE marks get the touch
// wherever it is, and only a touch above kTouchLineY in manual mode becomes a captain tap.
void CBattleLayer::touchEndAt(const eng::Vec2& location) {
    g_WarTouchPoint = location;
    if (Front::g_WarFront.GetState() == Front::WFS_Over) data().send_ReConnect_Battle_Msg();
    if (m_fDebounce > 0) return;
    m_fDebounce = kTouchDebounce;
    TouchQTE(location);
    if (location.y <= kTouchLineY) return;
    if (data().GetAutoMode() != BAM_Manual) return;
    if (g_GuideId == kGuideTapStep) RemoveBattleNercomeArrow();
    playTapEffect(location);
    // The tap effect shows in any state, but the attack event is sent only while the fight runs,
    // so taps during a pause deal nothing.
    if (Front::g_WarFront.GetState() == Front::WFS_Fighting) Event::generateTapEvent();
}

void CBattleLayer::playTapEffect(const eng::Vec2& location) {
    if (!GGameDataMgr || !m_pLayoutRoot) return;
    eng::Armature* tap = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(kTapEffect, location, 0, 1.0f, 0);
    if (!tap) return;
    m_pLayoutRoot->addChild(tap, 3);
    // The armature is played once and removes itself after its own length.
    tap->runAction(eng::Sequence::create(eng::DelayTime::create(tap->getTotalTime()), eng::RemoveSelf::create()));
}

// Advances everything that is timed on this screen. Node actions tick before the timers, so a
// timer that ends this frame acts on nodes already brought up to date.
void CBattleLayer::update(float dt) {
    if (m_fDebounce > 0) m_fDebounce -= dt;
    updateQTEShake(dt);
    for (auto& n : m_Nodes) n.tickAction(dt);
    runTimers(dt);
    // Index 0 is fighter -1, the only node whose red bar is driven here.
    if (IsPvE()) m_Nodes[0].updateRedHpBar(dt);
    // The guide's battle lessons belong to the prologue: the countdown runs only there.
    if (prologue() && m_fGuideTime > 0) {
        // The countdown fires once: at zero or below the lesson opens, and the outer test then
        // stays false until a new time is set.
        m_fGuideTime -= dt;
        if (m_fGuideTime <= 0) AddBattleNercomeTalk();
    }
    autoPressIcons();
}

void CBattleLayer::runTimers(float dt) {
    // Due timers are taken out of m_Timers into a separate list first, so a branch below can add
    // new timers without disturbing this loop.
    const std::vector<Timer> due = TakeDueDelays(m_Timers, dt);
    for (const Timer& t : due) {
        if (t.kind == kTimerDeathWait) {
            // The frame goes before the wave check. If two monsters finish in the same frame, the
            // first check still finds the second one live, and only the second ends the wave.
            if (CBattleHeroNode* n = GetHeroNode(t.fighter)) n->removeFrame();
            CallBackSetNextTrunk();
        } else if (t.kind == kTimerRageActionEnd) {
            // The rage state is cleared before the hit is reported, so it is off by the time the
            // skill's targets are handled.
            if (Hero::CHeroInWar* captain = Front::g_WarFront.GetHero(t.rage.iAttacker))
                captain->setCaptainRageSkillState(0);
            const Event::strTargetLists& l = t.rage.sTargets;
            Event::generaterEffectCallBackEvent(t.rage.iAttacker, l.aiTargets, l.iTargetNum, l.aiBuffTargets,
                                                l.iBuffTargetNum, t.rage.iAttackKind, 0);
            // The guide stops the battle right after the captain's rage skill lands, and only if
            // the mask that can release it is shown.
            if (g_GuideId == kGuideCaptainRage && guideMaskShown()) {
                data().SetGuideTime(1.0f);
                Front::g_WarFront.SetState(Front::WFS_Waiting);
            }
        } else if (t.kind == kTimerTombstone) {
            addTombstone(t.fighter);
        } else if (t.kind == kTimerCaptainAtkEnd) {
            const Hero::CHeroInWar* captain = Front::g_WarFront.GetHero(1);
            // A tap movement that ends during the rage skill must not pull the figure back to its
            // idle movement, so the captain's rage state is passed on.
            if (CBattleHeroNode* n = GetHeroNode(t.fighter)) n->captainAtkEnd(captain && captain->IsCaptainRageSkillState());
        } else if (t.kind == kTimerHeroBallMove) {
            HeroBallMove();
        } else if (t.kind == kTimerSwitchCaptain) {
            switchCaptain();
        } else if (t.kind == kTimerPrologueEnd) {
            showHighWarThirdStateFinsh();
        } else if (t.kind == kTimerMarkRunsOut) {
            onBareMarkRunOut(t.fighter);
        }
    }
}

void CBattleLayer::startMarkRunOut(int fighter) {
    Timer t;
    t.kind = kTimerMarkRunsOut;
    t.fighter = fighter;
    m_Timers.push_back(t);
}

// ---------------------------------------------------------------- nodes

CBattleHeroNode* CBattleLayer::GetHeroNode(int fighter) {
    const int i = nodeIndex(fighter);
    return i < 0 ? nullptr : &m_Nodes[i];
}

eng::Vec2 CBattleLayer::getHeroPoint(int fighter) {
    CBattleHeroNode* n = GetHeroNode(fighter);
    return n ? n->getHeroPoint() : eng::Vec2();
}

// Effect id 0 means no effect and takes no time; an unknown row also gives 0, so waits built on it
// end at once.
float CBattleLayer::effectSeconds(int effectId) const {
    if (effectId == 0 || !GGameDataMgr) return 0;
    SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId);
    return row ? row->getTotalTime() : 0;
}

int CBattleLayer::effectCastType(int effectId) const {
    if (effectId == 0 || !GGameDataMgr) return 0;
    const SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId);
    return row ? row->iCastType : 0;
}

// The first 11 nodes are the enemy side. A monster counts as live until its frame is removed,
// which happens when its death timer ends, so a wave is not over while a death effect is still
// playing.
bool CBattleLayer::anyEnemyLive() const {
    for (int i = 0; i < 11; ++i) {
        if (m_Nodes[i].IsLive()) return true;
    }
    return false;
}

// ---------------------------------------------------------------- IBattleScreen

void CBattleLayer::playAttackEffect(const Event::strAttackEffectEvent& record) {
    const int attacker = record.iAttacker;
    const int kind = record.iAttackKind;
    CBattleHeroNode* n = GetHeroNode(attacker);
    const bool pve = IsPvE();
    const Hero::CHeroInWar* hero = Front::g_WarFront.GetHero(attacker);
    const bool captain = hero && hero->IsCaptain();
    const bool live = n && n->IsLive();
    float played = 0;
    if (live) {
        // Action 2 is kept for a PvE boss using attack kind 3; all other attacks use action 1.
        const int action = (pve && attacker < 0 && n->IsBoss() && kind == 3) ? 2 : 1;
        played = n->playArmatureAction(action, pve, IsPvP(), captain);
    }
    const bool charged = hero && hero->IsAmassedAttack(kind);
    // Kind 1 has no gather effect, and a charged attack skips it here because playAmassedEffect
    // already played it when the charge began.
    const float gatherQi = (kind > 1 && !charged && live) ? n->playGatherQiEffect(GetHeroGatherQiEffectID(kind, attacker)) : 0.0f;
    const float castDelay = CastDelay(kind, charged, played, gatherQi);
    data().pushInEventList(std::make_unique<strAttackEffectUIEvent>(
        attacker, record.sTargets, kind, record.iEffectId, effectCastType(record.iEffectId), record.fSpeed, castDelay));
}

void CBattleLayer::playAmassedEffect(const Event::strAttackAmassedEffectEvent& record) {
    // An interrupt for this fighter goes out before the new charge is shown.
    data().AmassedInterruptEvent(record.iFighter);
    if (CBattleHeroNode* n = GetHeroNode(record.iFighter))
        n->playAmassedEffect(GetHeroGatherQiEffectID(3, record.iFighter), record.iEffectId, record.fTime);
}

void CBattleLayer::InterruptAmassedEffect(int fighter) {
    if (CBattleHeroNode* n = GetHeroNode(fighter)) n->InterruptAmassedEffect();
}

void CBattleLayer::setAmassedBarPercent(const Event::strTickAmassedUIEvent& record) {
    if (CBattleHeroNode* n = GetHeroNode(record.iFighter)) n->TickAmassedTime(record.iPercent);
    // The guide's charge lesson: once the boss's bar passes 30 the captain's rage is full.
    if (record.iFighter == -1 && g_GuideId == 1004 && record.iPercent > 30) {
        Front::g_WarFront.HandAddRageByNoviceGuidelines(0);
        Front::g_WarFront.SetState(Front::WFS_Waiting);
        OpenNercomerGuide(1004);
    }
}

void CBattleLayer::HandleShadeVisable(int fighter, bool show) {
    CBattleHeroNode* n = GetHeroNode(fighter);
    if (!n || !n->IsLive()) return;
    // Raising the frame from 3 to 8 brings this fighter to the front while the shade is up.
    n->frame()->setZOrder(show ? 8 : 3);
    if (m_pShadeImage) m_pShadeImage->setVisible(show);
}

// Fills a slot at the start of a wave or battle. PvE enemies are set up as monsters with the
// wave's boss position; other fighters are set up as heroes, and a captain's shield bar is filled.
void CBattleLayer::initializeHeroImage(int fighter, int picId, int race) {
    CBattleHeroNode* n = GetHeroNode(fighter);
    if (!n) return;
    if (fighter < 0 && IsPvE()) {
        int boss = 0;
        const int wave = m_iWave - 1;
        // With no mission row, or a wave past the table, the boss position stays 0.
        if (m_pMission && wave >= 0 && wave < SMissionBaseData::kMaxWaves) boss = m_pMission->aWaves[wave].iBossPosition;
        n->initializeMonsterInfo(picId, race, fighter, boss, m_pLayoutRoot);
        // The wave counter changes when the monsters of the new wave are placed, not when the old
        // wave falls.
        showNumber(m_pNowSchedule, m_iWave, 28);
    } else if (fighter < 0 && IsPvP()) {
        n->initializeHeroInfo(picId, race, fighter, m_pLayoutRoot, true);
        if (fighter == -1) setCaptainShieldBar(-1, 100);
    } else if (fighter > 0) {
        n->initializeHeroInfo(picId, race, fighter, m_pLayoutRoot, IsPvP());
        if (fighter == 1) setCaptainShieldBar(1, 100);
    }
}

void CBattleLayer::initializeBenchHeroImage(int fighter, int picId, int race) {
    CBattleHeroNode* n = GetHeroNode(fighter);
    if (!n) return;
    HeroReviveArmature(fighter, kBenchEntryEffect);
    // A PvE enemy gets the entry effect but no bench hero, since its images come through
    // initializeHeroImage.
    if (fighter < 0 && !IsPvP()) return;
    n->initializeBenchHeroInfo(picId, race, fighter, m_pLayoutRoot, IsPvP());
    if (fighter == 1 || fighter == -1) setCaptainShieldBar(fighter, 100);
}

void CBattleLayer::setHeroEneryBar(int fighter, int percent) {
    if (CBattleHeroNode* n = GetHeroNode(fighter)) n->setEneryBar(percent);
}

void CBattleLayer::setHeroHpbar(int fighter, int percent) {
    if (CBattleHeroNode* n = GetHeroNode(fighter)) n->setHpBar(percent);
}

void CBattleLayer::setCaptainShieldBar(int fighter, int percent) {
    // Positive numbers mean the player's bar and all others the enemy's.
    eng::ui::LoadingBar* bar = fighter >= 1 ? m_pShieldBar : m_pEnemyShieldBar;
    if (bar) bar->setPercent(static_cast<float>(percent));
}

// The skill's effect on its targets waits until the "jn01" movement is over. The whole record is
// kept in the timer because runTimers needs its targets then. Without a node the wait is 0, so the
// skill still lands.
void CBattleLayer::playCaptainRageSkillAction(const Event::strCaptainRageSkillActionUIEvent& record) {
    Timer t;
    t.kind = kTimerRageActionEnd;
    t.rage = record;
    CBattleHeroNode* n = GetHeroNode(record.iAttacker);
    t.left = n ? n->movementSeconds("jn01") : 0;
    m_Timers.push_back(t);
}

void CBattleLayer::heroDead(int fighter) {
    CBattleHeroNode* n = GetHeroNode(fighter);
    if (!n || !n->IsLive()) return;
    Timer t;
    t.kind = kTimerTombstone;
    t.fighter = fighter;
    // HeroDead empties the node at once, so the timer carries the fighter number to place the
    // tombstone when the fade ends.
    t.left = n->HeroDead();
    m_Timers.push_back(t);
}

// Starts a captain change in two timed steps; further requests are ignored until switchCaptain
// clears the flag. If the entry effect lasts 1.2 s, the ball leaves at 1.2 s and the switch
// happens at 1.5 s.
void CBattleLayer::changeCaptain(const Event::strHeroCaptainChangeEvent& record) {
    if (m_bCaptainChange || !GetHeroNode(record.iOldCaptain) || !GetHeroNode(record.iNewCaptain)) return;
    m_bCaptainChange = true;
    // Kept as a member because both timers carry no data and read the two captains from here.
    m_CaptainChange = record;
    GetHeroNode(record.iOldCaptain)->playDeadEffect();
    const float t = HeroReviveArmature(record.iNewCaptain, kCaptainChangeEffect);
    Timer ball;
    ball.kind = kTimerHeroBallMove;
    ball.left = t;
    m_Timers.push_back(ball);
    Timer sw;
    sw.kind = kTimerSwitchCaptain;
    // The ball's flight time is added here and also used as its move duration in HeroBallMove, so
    // the switch falls on its arrival.
    sw.left = t + kCaptainBallSeconds;
    m_Timers.push_back(sw);
}

void CBattleLayer::captainAtkEffect(int captain, int actionIndex) {
    CBattleHeroNode* n = GetHeroNode(captain);
    if (!n || !n->IsLive()) return;
    Timer t;
    t.kind = kTimerCaptainAtkEnd;
    t.fighter = captain;
    // Pairs each counted tap with the timer that reports its end to captainAtkEnd.
    t.left = n->CaptainAtkEffect(g_CaptainAction[actionIndex]);
    m_Timers.push_back(t);
}

void CBattleLayer::HeroBallMove() {
    const eng::Vec2 from = getHeroPoint(m_CaptainChange.iNewCaptain);
    // The ball loops while it flies, so it is the move followed by the removal that ends it.
    if (eng::Armature* ball = addEffectArmature(kCaptainBallEffect, -1, from, 3))
        ball->runAction(eng::Sequence::create(
            eng::MoveTo::create(kCaptainBallSeconds, getHeroPoint(m_CaptainChange.iOldCaptain)), eng::RemoveSelf::create()));
}

// Moves the new captain into the old captain's slot. With old 1 and new 4, node 14 is
// re-addressed, copied over node 11 and then emptied, while a tombstone marks place 4.
void CBattleLayer::switchCaptain() {
    const int oldCaptain = m_CaptainChange.iOldCaptain, newCaptain = m_CaptainChange.iNewCaptain;
    CBattleHeroNode* oldNode = GetHeroNode(oldCaptain);
    CBattleHeroNode* newNode = GetHeroNode(newCaptain);
    if (oldNode && newNode) {
        addTombstone(newCaptain);
        // The old frame has to be removed before the copy below, which overwrites the node's
        // pointer to it.
        oldNode->removeFrame();
        // The new captain's node moves into the captain's place, so its events find it there.
        const Hero::CHeroInWar* hero = Front::g_WarFront.GetHero(newCaptain);
        // The head icon comes from the hero when it can be found, otherwise from the picture the
        // node already has.
        newNode->SwitchCapatin(oldCaptain, hero ? hero->GetIconId() : newNode->picture(), IsPvP());
        *oldNode = *newNode;
        // After the copy both nodes refer to the same frame; resetting the source leaves it with
        // one slot.
        newNode->initializeHeroNode();
        oldNode->captainReviveEffect();
        setCaptainShieldBar(oldCaptain, 100);
    }
    // Done even when a node was not found, so the battle resumes and another change can be
    // accepted.
    Front::g_WarFront.SetState(Front::WFS_Fighting);
    m_bCaptainChange = false;
    m_CaptainChange = Event::strHeroCaptainChangeEvent();
}

void CBattleLayer::monsterDead(const Event::strMonsterDeadEvent& record) {
    EventSystem::Sound::playEffect(record.iSoundId);
    CBattleHeroNode* n = GetHeroNode(record.iFighter);
    if (!n || !n->IsLive()) return;
    Timer t;
    t.kind = kTimerDeathWait;
    t.fighter = record.iFighter;
    // The monster's frame stays for the length of the death effect, which differs for a boss; the
    // timer then removes it and checks the wave.
    t.left = effectSeconds(DeathEffectId(n->IsBoss()));
    m_Timers.push_back(t);
}

// A normal battle only sends its result. The prologue instead releases the battle data, returns to
// manual mode, covers the field, closes any open lesson and opens the closing dialogue.
void CBattleLayer::BattleEnd(int /*result*/) {
    if (prologue()) {
        // The prologue sends no result; its closing dialogue and progress are the story box's.
        data().releaseData();
        // From here every battle is a normal one.
        g_iPlayStartAnumationState = 2;
        data().SetAutoMode(BAM_Manual);
        if (m_pGoldLayer) m_pGoldLayer->setVisible(false);
        addHighWarBackImage();
        endPrologueLessons();
        Game::OpenPlotLayer(6, 1);
        Data::g_PassMissionInfo.dwMissionId = kFirstStage;
        eng::Console::writef("CBattleLayer: the prologue is over: start-animation state %d, progress mission %u",
                             static_cast<int>(g_iPlayStartAnumationState), Data::g_PassMissionInfo.dwMissionId);
        return;
    }
    data().sendMsg();
}

// The story trigger shows nothing while the guide mask is in the scene, and the last wave can fall
// during any lesson (1001 lets the fight run, and the waves fall in the waiting state too): the
// lessons then end as 1007's last words end them, handing over to the home screen's first step,
// so the closing dialogue can open.
void CBattleLayer::endPrologueLessons() {
    if (!IsNercomerGuideIds(1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 0)) return;
    eng::Console::writef("CBattleLayer: the prologue ended during guide step %d: the lessons end",
                         static_cast<int>(g_GuideId));
    g_GuideId = kGuideHomeStep;
    sendNoviceGuideMsg(kGuideHomeStep);
    g_RemoveGrayLayer();
}

void CBattleLayer::HandleGoldDrop(const Event::strGoldDropEvent& record) {
    if (m_pGoldLayer) m_pGoldLayer->addParticle(Effect::kGoldCoin, record.iGold);
    EventSystem::Sound::playEffect(kGoldSound);
}

// Opens the guide step that is current, if it is one of the listed ones. It is called when the
// prologue's fight begins and again whenever the countdown set through SetNoviceGuideTime runs
// out.
void CBattleLayer::AddBattleNercomeTalk() {
    if (!IsNercomerGuideIds(1000, 1001, 1004, 1006, 1007, 0)) return;
    OpenNercomerGuides(1000, 1001, 1004, 1006, 1007, 0);
    // Only the guide mask releases this wait: without it the pause is skipped.
    if ((g_GuideId == 1000 || g_GuideId == 1007) && guideMaskShown()) Front::g_WarFront.SetState(Front::WFS_Waiting);
    if (IsNercomerGuideId(kGuideQteStep)) {
        // The captain's mark holds at its best grade so the player can hit it.
        if (eng::Armature* captainMark = mark(1, 0)) captainMark->getAnimation()->pause();
        if (g_pGrayBackground) g_pGrayBackground->SetBackImageVisable(false);
    }
}

// Advances the guide's arrow for the steps that wait for a player action, and does nothing when no
// mask is shown.
void CBattleLayer::RemoveBattleNercomeArrow() {
    if (!g_pGrayBackground || !IsNercomerGuideIds(1001, 1003, 1005, 1006, 0)) return;
    g_pGrayBackground->AddArrowGuideStep();
}

// ---------------------------------------------------------------- prologue

void CBattleLayer::addHighWarBackImage() {
    if (!m_pLayoutRoot) return;
    if (m_pHighWarBack) m_pHighWarBack->removeFromParentAndCleanup(true);
    m_pHighWarBack = eng::ui::ImageView::create(m_sBackFile);
    m_pHighWarBack->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pHighWarBack->setPosition(eng::Vec2(384, 640));
    m_pHighWarBack->setScale(2.0f);
    m_pLayoutRoot->addChild(m_pHighWarBack, 7);
}

void CBattleLayer::addHighWarEffect(int effectId, const eng::Vec2& at, int loop) {
    if (!m_pHighWarBack || !GGameDataMgr) return;
    const SSkillEffectData* row = GGameDataMgr->m_SkillEffectData.GetSkillEffectDataByID(effectId);
    // A missing row or figure shows nothing.
    if (!row || !row->szArmatureName || !eng::ArmatureDataManager::getInstance()->getArmatureData(row->szArmatureName))
        return;
    eng::Armature* effect = createArmatureAndPlayDefaultByName(row->szArmatureName, loop);
    if (!effect) return;
    effect->setPosition(at);
    // Half size cancels the cover's scale of 2, so the effect appears at its normal size.
    effect->setScale(0.5f);
    m_pHighWarBack->addChild(effect, 8);
}

void CBattleLayer::showHighWarFirstState() {
    addHighWarBackImage();
    addHighWarEffect(704, eng::Vec2(0, 150), -1);
    Game::OpenPlotLayer(4, 1);
}

void CBattleLayer::showHighWarSecondState() {
    for (int slot = 2; slot <= 11; ++slot) {
        const eng::Vec2 p = GetHeroNodePoint(slot, false);
        // Converts a screen point to the cover's centred, doubled space. A slot at (484, 400)
        // gives (50, -110), which the scale turns into 100 right of and 220 below the centre at
        // (384, 640), 20 above the slot.
        addHighWarEffect(999, eng::Vec2((p.x - 384) * 0.5f, (p.y - 640 + 20) * 0.5f), -1);
    }
    Game::OpenPlotLayer(7, 1);
}

void CBattleLayer::showHighWarThirdState() {
    addHighWarEffect(705, eng::Vec2(), 0);
    Timer t;
    t.kind = kTimerPrologueEnd;
    // The effect is played once, and the same row's length decides when the cover is lifted.
    t.left = effectSeconds(705);
    m_Timers.push_back(t);
}

void CBattleLayer::showHighWarThirdStateFinsh() {
    if (m_pHighWarBack) m_pHighWarBack->removeFromParentAndCleanup(true);
    m_pHighWarBack = nullptr;
    Front::g_WarFront.SetState(Front::WFS_Fighting);
    Front::g_WarFront.Initialize();
    // Comes last because the talk may put the battle into the waiting state, which the change to
    // fighting above would otherwise undo.
    AddBattleNercomeTalk();
}

// ---------------------------------------------------------------- wave end

void CBattleLayer::CallBackSetNextTrunk() {
    // The drops must come first: they read the finished wave from m_iWave, which setNextTrunk
    // raises.
    monsterDeadDropItem();
    setNextTrunk();
}

void CBattleLayer::monsterDeadDropItem() {
    if (anyEnemyLive()) return;
    g_WarTouchPoint = eng::Vec2();
    const int wave = m_iWave - 1;
    // A drop id other than 0 for this wave lets one treasure box fall.
    if (wave >= 0 && wave < CBattleLayerData::kDropIds && data().DropIds()[wave] != 0 && m_pGoldLayer)
        m_pGoldLayer->addParticle(Effect::kTreasureBox, 1);
    dropGoldEffect();
}

void CBattleLayer::dropGoldEffect() {
    const int wave = m_iWave - 1;
    if (!m_pMission || wave < 0 || wave >= SMissionBaseData::kMaxWaves) return;
    const SMissionWave& entry = m_pMission->aWaves[wave];
    // The mission's base gold times the wave's factor, cut to a whole number: 200 at 0.5 gives
    // 100.
    const int gold = static_cast<int>(static_cast<float>(m_pMission->aiInfo[8]) * entry.fValue3);
    if (gold <= 0) return;
    // A normal wave drops 6 to 11 coins and a boss wave 16 to 21. The random count changes only
    // the look, since the pieces still add up to the gold.
    const int pieces = static_cast<int>(Random::Next() % 6) + (entry.iBossPosition != 0 ? 16 : 6);
    for (int piece : SplitDropGold(gold, pieces)) {
        if (m_pGoldLayer) m_pGoldLayer->addParticle(Effect::kGoldCoin, piece);
    }
    EventSystem::Sound::playEffect(kGoldSound);
}

void CBattleLayer::setNextTrunk() {
    if (anyEnemyLive()) return;
    if (IsPveWizard())
        CEventWizardManager::sharedEventWizardManager()->setTrunkInfo();
    else
        Event::generaterMonsterDeadEffectCallBackEvent();
    // Raised after the calls above, so anything they run directly still sees the number of the
    // wave just finished.
    ++m_iWave;
}

// The shown total grows by the value reported for each drop rather than by the wave's sum at once.
void CBattleLayer::dropGoldEffectCallBack(int value) {
    m_iGoldCount += value;
    if (m_pLabelGold) m_pLabelGold->setText(std::to_string(m_iGoldCount));
}

void CBattleLayer::dropBoxEffectCallBack(int value) {
    m_iBoxCount += value;
    if (m_pLabelBox) m_pLabelBox->setText(std::to_string(m_iBoxCount));
}

void CBattleLayer::showGoldNumString(int value, const eng::Vec2& coinPosition) {
    if (m_pGoldLayer) m_pGoldLayer->addGoldNum(value, coinPosition);
}

eng::Vec2 CBattleLayer::GetWarTouchPoint() const { return g_WarTouchPoint; }

}  // namespace Battle
}  // namespace Dunmarrow
