/*
 * Builds the settings box and the friend-removal confirmation, both from layout files. Volumes
 * travel from the Config globals into the sliders when the settings box enters, and from the
 * sliders to SoundSystem while a ball is dragged. The confirmation carries a friend id that its
 * opener fills in, and turns OK into a delete request. The open functions consult one global
 * pointer per box to keep a second copy from appearing, and the exit handlers give that pointer
 * up.
 */
#include "UI/Home/SettingLayers.h"

#include <cmath>

#include "Config/AudioConfig.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "Event/cb/GameSound.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/ui/bar_widgets.h"
#include "UI/Common/WidgetHelpers.h"

namespace Dunmarrow {

CSettingLayer* g_pSettingLayer = nullptr;
DeleteFriendTipsLayer* g_pDeleteFriendTipsLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr int kSliderZ = 4;
// The touch area of a slider (a slider does not take its bar picture's size).
constexpr float kSliderWidth = 360.0f;
constexpr float kSliderHeight = 40.0f;

// Returns null if the slider cannot be created, which is why onEnter tests both members before
// use. The apply function receives whole percents and must be a plain function, since a pointer
// carries no object.
eng::ui::Slider* makeSlider(eng::Node* parent, float x, float y, void (*apply)(int)) {
    eng::ui::Slider* slider = eng::ui::Slider::create();
    if (!slider) return nullptr;
    slider->loadBarTexture(SettingLayout::kBar);
    slider->loadSlidBallTextures(SettingLayout::kBall, SettingLayout::kBall, "");
    slider->loadProgressBarTexture(SettingLayout::kProgress);
    slider->setTouchEnabled(true);
    slider->setSize(eng::Size(kSliderWidth, kSliderHeight));
    slider->setPosition(x, y);
    // The percent is a float, and lround takes the nearest whole number where a bare cast would
    // cut it off: 49.6 is applied as 50, not 49.
    slider->addEventListener([slider, apply](eng::Ref*, eng::ui::SliderEventType type) {
        if (type == eng::ui::SliderEventType::PercentChanged) apply(static_cast<int>(std::lround(slider->getPercent())));
    });
    parent->addChild(slider, kSliderZ);
    return slider;
}
}  // namespace

CSettingLayer::CSettingLayer() { DM_CLAIM_INSTANCE(g_pSettingLayer, CSettingLayer); }

CSettingLayer::~CSettingLayer() { DM_DROP_INSTANCE(g_pSettingLayer, CSettingLayer); }

bool CSettingLayer::init() {
    if (!initializeLayerFromJsonFile(SettingLayout::kFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, SettingLayout::kOkBtn), [this] { OkBtn(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, SettingLayout::kCloseBtn), [this] { BtnClose(); });
    // The sliders are not part of the layout file. They are added to its root, so this has to come
    // after the layout has loaded.
    m_pMusic = makeSlider(m_pLayoutRoot, 455, 730, &SoundSystem::setMusicVolume);
    m_pEffect = makeSlider(m_pLayoutRoot, 455, 598, &SoundSystem::setEffectVolume);
    return true;
}

void CSettingLayer::onEnter() {
    CFilterLayer::onEnter();
    // Positions are read at entry rather than in init, so the balls show the volumes in force when
    // the box appears.
    if (m_pMusic) m_pMusic->setPercent(static_cast<float>(Config::g_iMusicVolume));
    if (m_pEffect) m_pEffect->setPercent(static_cast<float>(Config::g_iEffectsVolume));
}

void CSettingLayer::onExit() {
    // The slot is given up at exit, ahead of the destructor, because another reference could keep
    // the object alive after it has left the screen.
    leaveInstance(g_pSettingLayer, this);
    CFilterLayer::onExit();
}

void CSettingLayer::OkBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
}

void CSettingLayer::BtnClose() {
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
}

// Uses the first overlay node and sets no top level, whereas CMenuLayer::SettingBtn puts the same
// box on the second node with the menu as its top level.
void OpenSettingLayer() {
    if (g_pSettingLayer) return;
    if (CSettingLayer* box = CSettingLayer::create()) Game::CRootScene::sharedRootScene()->Add1stNodeChild(box);
}

DeleteFriendTipsLayer::DeleteFriendTipsLayer() { DM_CLAIM_INSTANCE(g_pDeleteFriendTipsLayer, DeleteFriendTipsLayer); }

DeleteFriendTipsLayer::~DeleteFriendTipsLayer() { DM_DROP_INSTANCE(g_pDeleteFriendTipsLayer, DeleteFriendTipsLayer); }

bool DeleteFriendTipsLayer::init() {
    if (!initializeLayerFromJsonFile(SettingLayout::kDeleteFriendFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, SettingLayout::kDeleteFriendOk), [this] { BtnOk(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, SettingLayout::kDeleteFriendCancel), [this] { BtnCancel(); });
    return true;
}

void DeleteFriendTipsLayer::onExit() {
    leaveInstance(g_pDeleteFriendTipsLayer, this);
    CFilterLayer::onExit();
}

void DeleteFriendTipsLayer::BtnOk() {
    EventSystem::Sound::playEffect(kClickSound);
    // Copied to a local because the removal below can destroy this object together with its
    // member.
    const uint64_t friendId = m_qwFriendId;
    removeFromParentAndCleanup(true);  // only the overlay node held it: only free calls follow
    GameNet::SendNetRequest(GameNet::Build_NET_GS_FRIEND_DELETE(friendId), GameNet::ENetWait::Spinner);
}

void DeleteFriendTipsLayer::BtnCancel() {
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
}

// If the box is open for friend 7 and this is called with 9, no second box appears and OK then
// deletes 9.
void OpenDeleteFriendTipsLayer(uint64_t friendId) {
    if (g_pDeleteFriendTipsLayer) {  // one confirmation: it asks about the latest friend
        g_pDeleteFriendTipsLayer->m_qwFriendId = friendId;
        return;
    }
    DeleteFriendTipsLayer* box = DeleteFriendTipsLayer::create();
    if (!box) return;
    // The id is set before the box goes on screen, so BtnOk cannot send the default 0.
    box->m_qwFriendId = friendId;
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(box);
}

}  // namespace Dunmarrow
