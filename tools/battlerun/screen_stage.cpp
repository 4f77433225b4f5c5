/*
 * Runs a battle inside the real battle screen and plays the player's input into it. attach
 * prepares the scene and hangs the battle's own steps on the director's frame hook, so that each
 * call of frame advances screen and battle together. Input takes two ways: touches go through the
 * dispatcher, while icons, mode and exit call the game's own code directly. closeScreen and detach
 * both remove the hook, so every battle needs its own attach.
 */
#include "screen_stage.h"

#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/WarFront.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Battle/ExitBattleLayer.h"
#include "UI/Battle/PlotRevalLayer.h"
#include "engine/armature/armature.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_widgets.h"

namespace battlerun {

using namespace Dunmarrow;

namespace {

eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

// The root scene is shared by all battles of the process, so later calls return at once. The
// closing pass takes no time and, on the first attach, runs before a frame hook is installed.
void setUpScene() {
    static bool done = false;
    if (done) return;
    done = true;
    Battle::RegisterBattleScreen();
    Game::CRootScene* scene = Game::CRootScene::sharedRootScene();
    scene->initializeAll();
    eng::Director::getInstance()->runWithScene(scene);
    eng::Director::getInstance()->mainLoop(0);
}

}  // namespace

void ScreenStage::attach(Note note) {
    setUpScene();
    note_ = std::move(note);
    // The hook holds `this`, so the stage must outlive it or call detach first. The note runs
    // after the scheduler, after the event drain and after the ticks, which lets the caller see a
    // change that a later phase of the same pass would overwrite.
    eng::Director::getInstance()->setFrameHook([this](float dt) {
        // The screen's update ran in the scheduler; then the game's frame steps 6 and 9.
        if (note_) note_();
        loopEventList();
        if (note_) note_();
        Front::loopWarProcess(dt);
        Battle::TickUIBattleData(dt);
        if (note_) note_();
        // The runner plays no sound: the queued sound messages are dropped.
        EventSystem::clearEventMsgList();
    });
}

void ScreenStage::detach() {
    eng::Director::getInstance()->setFrameHook(nullptr);
    note_ = nullptr;
}

void ScreenStage::frame(float dt) { eng::Director::getInstance()->mainLoop(dt); }

void ScreenStage::closeScreen() {
    // A dialogue left open (a run that timed out) would swallow the next battle's touches.
    if (Battle::g_pPlotLayer && Battle::g_pPlotLayer->getParent()) Battle::g_pPlotLayer->removeFromParentAndCleanup(true);
    Game::CRootScene::ReleaseInterface(Game::UILT_Battle);
    // The leave's removals are released with the pass's autorelease pool.
    eng::Director::getInstance()->setFrameHook(nullptr);
    // With the hook already cleared, this pass neither ticks the front through it nor calls the
    // note.
    eng::Director::getInstance()->mainLoop(0);
    EventSystem::clearEventMsgList();
}

// Down, move and up share finger 0, so together they form one gesture.
void ScreenStage::down(const eng::Vec2& at) { touches()->handle(eng::TouchDispatcher::Phase::Began, 0, at); }
void ScreenStage::move(const eng::Vec2& at) { touches()->handle(eng::TouchDispatcher::Phase::Moved, 0, at); }
void ScreenStage::up(const eng::Vec2& at) { touches()->handle(eng::TouchDispatcher::Phase::Ended, 0, at); }
void ScreenStage::tap(const eng::Vec2& at) { touches()->tap(at, 0); }

// The other methods test this before they use the layer pointer, which may be null between
// battles.
bool ScreenStage::screenShown() const { return Battle::g_pBattleLayer && Battle::g_pBattleLayer->isRunning(); }

bool ScreenStage::touchMark(int hero, int grade) {
    if (!screenShown()) return false;
    Battle::CBattleLayer* layer = Battle::g_pBattleLayer;
    eng::Armature* mark = layer->mark(hero, 0);
    // Grade 0 is never touched, and the shown grade must match exactly.
    if (!mark || grade == 0 || layer->markGrade(hero, 0) != grade || !layer->qteLayer()) return false;
    // The mark's position is turned into world space for the dispatcher. True means the touch was
    // sent, not that it scored.
    tap(layer->qteLayer()->convertToWorldSpace(mark->getPosition()));
    return true;
}

bool ScreenStage::pressIcon(int hero) {
    if (!screenShown()) return false;
    // Icons are found by hero number as their tag. A missing row, a missing child and a child that
    // is no button all end as null here.
    auto* icon = dynamic_cast<eng::ui::Button*>(Battle::g_pBattleLayer->iconRow()
                                                    ? Battle::g_pBattleLayer->iconRow()->getChildByTag(hero)
                                                    : nullptr);
    // The handler is called directly below, not through a touch, so the disabled state has to be
    // checked by hand.
    if (!icon || !icon->isTouchEnabled()) return false;
    Battle::g_pBattleLayer->BtnHeadIcon(hero);
    return true;
}

void ScreenStage::setMode(int mode) {
    // As the mode button's cycle would leave it; a festival battle keeps its mode.
    if (!Battle::IsPveFestivalLimt()) Battle::CBattleLayerData::SharedBattleBaseData()->SetAutoMode(mode);
    // Without a shown screen the mode is still stored; only the button's refresh is skipped.
    if (screenShown()) Battle::g_pBattleLayer->initAutoBtn();
}

bool ScreenStage::confirmExit() {
    if (!screenShown() || Front::g_WarFront.GetState() != Front::WFS_Fighting) return false;
    Battle::CExitBattleLayer* box = Battle::CExitBattleLayer::create();
    if (!box) return false;
    // Holds a reference of our own so the box stays alive until Btn_Ok has returned.
    box->retain();
    box->Btn_Ok();
    box->release();
    return true;
}

}  // namespace battlerun
