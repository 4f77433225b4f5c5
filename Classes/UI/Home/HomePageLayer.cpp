/*
 * Builds the home screen from code and runs its life: init creates the widgets and the animated
 * figure, onEnter brings in the music, the bars, the guide and the notice, and onExit takes the
 * bars out again. A tap on the figure opens a speech bubble through ClickBtn, and update closes it
 * after a while through tickForRoleTalk. The bars are kept outside this screen and merely visit
 * it, so showing and hiding them must stay paired. The animation files are loaded in ShowArmature
 * and given back in the destructor.
 */
#include "UI/Home/HomePageLayer.h"

#include "Core/Logger.h"
#include "Data/doc/EffectData.h"
#include "Data/doc/GameActivityData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/GuideData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/JoinQQGroupsTipsLayer.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/NoticeLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/armature/armature.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CHomePageLayer* g_pHomeLayer = nullptr;
bool g_bImageNoticeShown = false;

namespace {

using namespace HomePage;

constexpr int kLoop = 1;
constexpr int kRootZ = 2;
constexpr int kScrollZ = 1;
constexpr float kFigureScale = 0.95f;

// Null until the game data exists, so callers test the result before use.
CEffectAnimationData* effects() { return GGameDataMgr ? &GGameDataMgr->m_EffectAnimationData : nullptr; }

// Clears the caller's pointer as well, so a second call does nothing.
void removeNode(eng::Armature*& node) {
    if (!node) return;
    node->removeFromParentAndCleanup(true);
    node = nullptr;
}

}  // namespace

CHomePageLayer::CHomePageLayer() { DM_CLAIM_INSTANCE(g_pHomeLayer, CHomePageLayer); }

CHomePageLayer::~CHomePageLayer() {
    // The playing nodes go first, before the files they were made from are unloaded below.
    removeNode(m_pFigure);
    removeNode(m_pBackgroundEffect);
    if (CEffectAnimationData* table = effects()) {
        // Both figure ids are handed back, though ShowArmature loads just the one for the role's
        // gender.
        table->removeArmatureFile(kGender0Figure);
        table->removeArmatureFile(kGender1Figure);
        table->removeArmatureFile(kBackgroundEffect);
    }
    DM_DROP_INSTANCE(g_pHomeLayer, CHomePageLayer);
}

bool CHomePageLayer::init() {
    if (!eng::Layer::init()) return false;
    m_pHomeTouchGroup = TouchGroupEx::create();
    // Priority 0 without swallowing: the bars and pop-ups above still see every touch.
    m_pHomeTouchGroup->m_iTouchPriority = 0;
    m_pHomeTouchGroup->m_bSwallow = false;
    addChild(m_pHomeTouchGroup);

    m_pScrollView = eng::ui::ScrollView::create();
    m_pScrollView->setSize(eng::Size(768, 1280));
    m_pScrollView->setDirection(eng::ui::ScrollDirection::Horizontal);
    // The content is 1720 wide behind a view of 768, which leaves 1720 - 768 = 952 to scroll. The
    // background's position (860, 640) is the middle of this content.
    m_pScrollView->setInnerContainerSize(eng::Size(1720, 1280));
    m_pScrollView->setBounceEnabled(false);
    m_pScrollView->setClippingEnabled(false);
    m_pScrollView->setTouchEnabled(true);
    m_pScrollView->setZOrder(kScrollZ);
    m_pHomeTouchGroup->addWidget(m_pScrollView);
    m_pBackground = eng::ui::ImageView::create(kBackground);
    m_pBackground->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pBackground->setPosition(eng::Vec2(860, 640));
    m_pScrollView->getInnerContainer()->addChild(m_pBackground);

    m_pRoot = eng::ui::Layout::create();
    m_pRoot->setSize(eng::Size(768, 1280));
    m_pRoot->setZOrder(kRootZ);
    m_pHomeTouchGroup->addWidget(m_pRoot);

    eng::ui::ImageView* tap = eng::ui::ImageView::create(kTapArea);
    tap->setSize(eng::Size(300, 300));  // the area, whatever the picture's size
    tap->setName(kTapAreaName);
    tap->setTouchEnabled(true);
    tap->setPosition(eng::Vec2(580, 740));
    tap->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) ClickBtn();
    });
    m_pRoot->addChild(tap);

    m_pBubble = eng::ui::ImageView::create(kBubble);
    m_pBubble->setName(kBubbleName);
    m_pBubble->setPosition(eng::Vec2(289, 765));
    m_pBubble->setVisible(false);
    m_pRoot->addChild(m_pBubble);
    m_pBubbleLabel = eng::ui::Label::create("msg from here.....", "", 30);
    m_pBubbleLabel->setName(kBubbleLabelName);
    m_pBubbleLabel->setTextAreaSize(eng::Size(410, 110));
    m_pBubbleLabel->setPosition(eng::Vec2(-20, 0));
    m_pBubble->addChild(m_pBubbleLabel);

    ShowArmature();
    return true;
}

// Loads the figure and the background effect and starts both. init calls it, so the gender held in
// the player data at that moment decides the figure: 1 gives effect 42, any other value 44.
// Without game data the screen stays up with no animation.
void CHomePageLayer::ShowArmature() {
    // Going on while either node lives would overwrite the pointers the destructor needs to remove
    // them.
    if (m_pFigure || m_pBackgroundEffect) {
        LogAssert(nullptr, "ShowArmature", __LINE__);
        return;
    }
    Game::AddIndicateArmature();
    CEffectAnimationData* table = effects();
    if (!table) return;
    const bool gender1 = Data::g_player.GetPlayerData().byGender == 1;
    m_iFigureEffect = gender1 ? kGender1Figure : kGender0Figure;
    table->loadArmatureFileSync(m_iFigureEffect);
    table->loadArmatureFileSync(kBackgroundEffect);
    m_pFigure = table->createAndPlayAnimationByID(m_iFigureEffect, eng::Vec2(570, 350), kLoop, kFigureScale, 0);
    if (m_pFigure) m_pRoot->addNode(m_pFigure);
    m_pBackgroundEffect = table->createAndPlayAnimationByID(kBackgroundEffect, eng::Vec2(0, 0), kLoop, 1.0f, 0);
    if (m_pBackgroundEffect) m_pBackground->addNode(m_pBackgroundEffect);
}

void CHomePageLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_pScrollView) m_pScrollView->jumpToRight();
    StartShow();
    scheduleUpdate();
}

void CHomePageLayer::StartShow() {
    EventSystem::Sound::playMusic(kHomeMusic);
    ShowMainBottomLayer(this);
    ShowMainTopLayer(this);
    ShowMainBottomLayer2(this);
    if (OpenDifferentLayerNoviceGuide() == 0 && GGameDataMgr) {
        // A step that resumes on the home screen is shown again on every entry while it is current.
        const SFreshmanGuide* row = GGameDataMgr->m_FreshmanGuideData.getFreshmanGuideInfo(g_GuideId);
        // With g_GuideId at 50, a row whose iResume is 50 brings the mask up, while one that
        // resumes at 48 does not.
        if (row && row->iResume == g_GuideId) g_AddGrayLayer();
    }
    if (!IsNoviceGuideOpen() && !g_bImageNoticeShown) {
        // The flag stays unset while a guide is open, so the notice then waits for a later entry
        // without one.
        g_bImageNoticeShown = true;
        OpenImageNotice();
    }
}

void CHomePageLayer::OpenImageNotice() {
    CImageNoticeLayer* notice = CImageNoticeLayer::create();
    if (notice) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(notice);
}

void CHomePageLayer::ClickBtn() {
    // A tap while the bubble is open is ignored, so it neither changes the line nor restarts its
    // time.
    if (!m_pBubble || m_pBubble->isVisible() || !GGameDataMgr) return;
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    const SRoleTalkData* line = GGameDataMgr->m_RoleTalkData.GetRoleTalkByGenderAndLvl(role.byGender, role.wLevel);
    if (!line) return;
    m_pBubbleLabel->setText(line->szText ? line->szText : "");
    m_pBubble->setVisible(true);
    m_fTalkTime = 0;
    EventSystem::Sound::playEffect(line->iSoundId);
}

void CHomePageLayer::update(float dt) { tickForRoleTalk(dt); }

// Adds up frame time while the bubble shows and hides it once the sum is above kTalkSeconds:
// frames of 0.5 s reach 2.0 on the fourth without closing it, and the fifth closes it. If the
// screen is left with the bubble open, the count goes on from the same sum at the next entry.
void CHomePageLayer::tickForRoleTalk(float dt) {
    if (!m_pBubble || !m_pBubble->isVisible()) return;
    m_fTalkTime += dt;
    if (m_fTalkTime > kTalkSeconds) {
        m_pBubble->setVisible(false);
        m_fTalkTime = 0;
    }
}

void CHomePageLayer::setScrollViewTouchEnable(bool enabled) {
    if (m_pScrollView) m_pScrollView->setTouchEnabled(enabled);
}

void CHomePageLayer::onExit() {
    unscheduleUpdate();
    // The bars leave before the base class handles the exit, so they are no longer children of
    // this screen by then.
    HideMainBottomLayer();
    HidMainBottomLayer2();
    HideMainTopLayer();
    CGameBaseLayer::onExit();
}

void RegisterHomeScreen() {
    Game::RegisterInterfaceFactory(Game::UILT_HomePage, [] { return static_cast<eng::Node*>(CHomePageLayer::create()); });
    RegisterSideBar();
    RegisterPopupFactory(SideBarDoors::kQQGroups, [](const std::any&) { OpenJoinQQGroupsTipsLayer(); });
}

}  // namespace Dunmarrow
