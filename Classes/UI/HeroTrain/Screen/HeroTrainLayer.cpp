/*
 * Fills the hero strip from the bag and shows one tab page at a time for the selected hero. Two
 * inputs meet in AddSelectChildLayer: a tapped picture changes the hero and opens the current tab
 * again, a tapped tab keeps the hero and changes the page. SetSelectHero only rebuilds the strip,
 * so AddSelectChildLayer has to follow it before the body picture and the page match the new hero.
 * Each strip picture carries its index into m_Heroes as its tag, so the list and the strip have to
 * be rebuilt together.
 */
#include "UI/HeroTrain/Screen/HeroTrainLayer.h"

#include <cstdio>
#include <string>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Bag.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/HeroCommon/HeroActions.h"
#include "UI/HeroTrain/Screen/HeroTrainLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "engine/action.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {

namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

constexpr int kClickSound = 2;
constexpr float kFrameScale = 1.1f;
constexpr float kFramePulseHigh = 1.1f, kFramePulseLow = 0.9f;
constexpr int kLineupInterface = 9;
constexpr int kHeroListInterface = 11;

// The tabs that open at a player level: the g_iLevelLimit entry and the tip's text.
struct STabLock {
    int tab;
    int limitEntry;
    unsigned text;
};
// A tab without an entry here is open at every player level. To lock another one, add its row;
// NeededLevel and the tip both read this table.
constexpr STabLock kTabLocks[] = {{kTrainTabEvolution, 1, 146}, {kTrainTabShengGe, 13, 147}, {kTrainTabBreakthrough, 18, 163}};

void setShown(eng::ui::Widget* w, bool shown) {
    if (w) w->setVisible(shown);
}

int playerLevel() { return Data::g_player.GetPlayerData().wLevel; }

// A hero without base data counts as an ordinary hero.
bool isMainRole(const Data::CHero& hero) { return hero.GetBase() && hero.GetBase()->IsMainRoleHeroId(); }

}  // namespace

// The cast also gives null when no screen exists, so callers need only one test.
CHeroTrainLayer* CHeroTrainLayer::Instance() { return dynamic_cast<CHeroTrainLayer*>(g_pHeroTrainLayer); }

// The instance pointer is the seam's (an IHeroTrainLayer*), so the claim is written out here.
CHeroTrainLayer::CHeroTrainLayer() {
    // A second screen is logged but still takes the pointer over.
    if (g_pHeroTrainLayer) logSecondInstance("CHeroTrainLayer", __LINE__);
    g_pHeroTrainLayer = this;
    logCreateNow("CHeroTrainLayer", this, __FUNCTION__, __LINE__);
}

CHeroTrainLayer::~CHeroTrainLayer() {
    logDestroyNow("CHeroTrainLayer", this, __FUNCTION__, __LINE__);
    // Cleared only while it still points here: a newer screen may have claimed it, and that claim
    // has to survive this destructor.
    if (g_pHeroTrainLayer == static_cast<IHeroTrainLayer*>(this)) g_pHeroTrainLayer = nullptr;
    // The pages go with the screen; each clears its own instance pointer as it goes.
    for (SHeroTrainPage& page : m_Pages) {
        if (!page.node) continue;
        // Detached first, so that the parent keeps no pointer to the page when the reference taken
        // in AddSelectChildLayer is given back.
        if (page.node->getParent()) page.node->removeFromParentAndCleanup(true);
        page.node->release();
        page.node = nullptr;
    }
    // Null when init stopped at a layout that failed to load.
    if (m_pSelectFrame) m_pSelectFrame->release();
}

bool CHeroTrainLayer::init() {
    using namespace HeroTrainLayout;
    if (!initializeLayerFromJsonFile(kFile)) return false;
    eng::ui::Widget* root = m_pLayoutRoot;
    m_pPicture = FindWidget(root, kPicture);
    m_pStrip = Find<eng::ui::ListView>(root, kStrip);
    m_pLeftArrow = FindWidget(root, kLeftArrow);
    m_pRightArrow = FindWidget(root, kRightArrow);
    for (int t = 0; t < kTabCount; ++t) {
        m_apTabs[t] = Find<eng::ui::Button>(root, kTabs[t]);
        OnTouchEnded(m_apTabs[t], [this, t] { ShiftFuncBtn(t); });
    }
    for (int t = 0; t < 4; ++t) m_apTabDots[t] = FindWidget(root, kTabDots[t]);
    OnTouchEnded(FindWidget(root, kReturnBtn), [this] { ReturnBtn(); });

    m_pSelectFrame = eng::ui::ImageView::create(HeroTrainPictures::kSelectFrame);
    // The frame is taken off one picture before it goes onto another. Without this reference it
    // would be destroyed in between.
    m_pSelectFrame->retain();
    if (m_pStrip) {
        // The model is a clone because removeAllItems drops the original item next. Without a
        // model RebuildStrip leaves the strip empty.
        if (eng::ui::Widget* model = m_pStrip->getItem(0)) m_pStrip->setItemModel(model->clone());
        m_pStrip->removeAllItems();
        m_pStrip->setClippingEnabled(false);
        m_pStrip->setEdgeListener([this](eng::ui::ListView*, int state) { SetLeftAndRightArrowVisible(state); });
    }
    SetLeftAndRightArrowVisible(0);
    return true;
}

void CHeroTrainLayer::onEnter() {
    eng::Layer::onEnter();
    m_bScrolled = false;
    // fromPartner outlives a re-entry only during a source jump, so that ReturnBtn still leads
    // back to the lineup after it.
    if (!g_sSkipInfoData.byActive) fromPartner = false;
    OpenDifferentLayerNoviceGuide();
}

void CHeroTrainLayer::visit() {
    // Done once for each onEnter. Jumping on every visit would pin the strip to the selected hero
    // and the player could not scroll it.
    if (!m_bScrolled) {
        m_bScrolled = true;
        if (m_pStrip && m_pStrip->getItem(m_iSelectPos)) m_pStrip->jumpToItem(m_iSelectPos);
        // Back from a source jump: its refresh shows the counts the jump changed.
        if (g_sSkipInfoData.byActive) {
            // Copied before the call: a callback that overwrites g_sSkipInfoData would otherwise
            // destroy the function while it runs.
            std::function<void()> callback = g_sSkipInfoData.callback;
            if (callback) callback();
        }
    }
    CGameBaseLayer::visit();
}

// ---------------------------------------------------------------- the strip

void CHeroTrainLayer::SetSelectHero(Data::CHero* hero) {
    // The hero is not owned and may be null; then no picture gets the frame.
    m_pSelectHero = hero;
    m_Heroes.clear();
    Data::g_player.GetBag().getHeroInBag(m_Heroes, true);
    RebuildStrip();
}

void CHeroTrainLayer::RebuildStrip() {
    if (!m_pStrip || !m_pStrip->getItemModel()) return;
    // The frame outlives the pictures it sits on.
    m_pSelectFrame->removeFromParentAndCleanup(false);
    m_pStrip->removeAllItems();
    const int n = static_cast<int>(m_Heroes.size());
    eng::ui::Widget* selected = nullptr;
    for (int i = 0; i < n; ++i) {
        // The strip runs backwards through m_Heroes: with three heroes, strip position 0 shows
        // index 2 and position 2 shows index 0.
        const int index = n - 1 - i;
        Data::CHero* hero = m_Heroes[static_cast<size_t>(index)];
        m_pStrip->pushBackDefaultItem();
        eng::ui::Widget* item = m_pStrip->getItem(i);
        if (!item) continue;
        // The tag is the index into m_Heroes, not the strip position. HeroListSelectOne and
        // CheckCuiHeroPicRedFlag find the hero through it.
        item->setTag(index);
        LoadNumberedPicture(item, HeroTrainPictures::kHeroPicture, hero->GetIconId());
        AddQualityPic(item, hero->GetEvoQuality());
        if (auto* mark = dynamic_cast<eng::ui::ImageView*>(item->getChildWidgetByTag(HeroTrainLayout::kItemMark))) {
            const bool onDeck = hero->GetDeckPos() != Data::kNoPosition;
            mark->setVisible(onDeck);
            if (onDeck) mark->loadTexture(GetHeroDeckFile(hero->GetDeckPos()));
        }
        if (eng::ui::Widget* red = item->getChildWidgetByTag(HeroTrainLayout::kItemRed)) {
            red->setVisible(hero->IsTheHeroAvailablePeiYang());
            // Above kFrameZ, so the selection frame never covers the dot on the same picture.
            red->setZOrder(kRedDotZ);
        }
        item->setTouchEnabled(true);
        OnTouchEnded(item, [this, item] { HeroListSelectOne(item); });
        if (hero == m_pSelectHero) {
            selected = item;
            m_iSelectPos = i;
        }
    }
    // The strip is laid out before its edge state is read, so the arrows match the new items and
    // not the old ones.
    m_pStrip->refreshView();
    if (selected) PutFrameOn(selected);
    SetLeftAndRightArrowVisible(m_pStrip->computeEdgeState());
}

void CHeroTrainLayer::PutFrameOn(eng::ui::Widget* item) {
    m_pSelectFrame->removeFromParentAndCleanup(false);
    m_pSelectFrame->setScale(kFrameScale);
    // The frame is detached without cleanup, so its earlier pulse has to be stopped here;
    // otherwise each selection would add one more.
    m_pSelectFrame->stopAllActions();
    m_pSelectFrame->runAction(GetScalActionByScaleCoefficient(kFramePulseHigh, kFramePulseLow));
    m_pSelectFrame->setPosition(eng::Vec2(item->getSize().width / 2, item->getSize().height / 2));
    item->addChild(m_pSelectFrame, kFrameZ);
}

void CHeroTrainLayer::HeroListSelectOne(eng::ui::Widget* picture) {
    // A tap on the picture that already holds the frame changes nothing and does not fill the page
    // again.
    if (!picture || m_pSelectFrame->getParent() == picture) return;
    const int index = picture->getTag();
    if (index < 0 || index >= static_cast<int>(m_Heroes.size())) return;
    m_pSelectFrame->removeFromParentAndCleanup(false);
    // Set before AddSelectChildLayer, which reads the selected hero for the red dots, the body
    // picture and the page.
    m_pSelectHero = m_Heroes[static_cast<size_t>(index)];
    if (m_pStrip) m_iSelectPos = m_pStrip->getIndex(picture);
    AddSelectChildLayer(m_iCurTab);
    PutFrameOn(picture);
}

// State 0 hides both arrows, 1 shows the left one, 2 the right one and 3 both.
void CHeroTrainLayer::SetLeftAndRightArrowVisible(int state) {
    setShown(m_pLeftArrow, state == 1 || state == 3);
    setShown(m_pRightArrow, state == 2 || state == 3);
}

// Updates the dots on the existing pictures without a rebuild, so the frame and the scroll
// position stay as they are. The flag is not read.
void CHeroTrainLayer::CheckCuiHeroPicRedFlag(bool) {
    if (!m_pStrip) return;
    for (eng::ui::Widget* item : m_pStrip->getItems()) {
        const int index = item->getTag();
        if (index < 0 || index >= static_cast<int>(m_Heroes.size())) continue;
        setShown(item->getChildWidgetByTag(HeroTrainLayout::kItemRed), m_Heroes[static_cast<size_t>(index)]->IsTheHeroAvailablePeiYang());
    }
}

// ---------------------------------------------------------------- tabs

void CHeroTrainLayer::SetTabRedDot(int tab, bool visible) {
    if (tab >= 0 && tab < 4) setShown(m_apTabDots[tab], visible);
}

// Without a selected hero all four dots are hidden. The main role never gets the level-up dot.
void CHeroTrainLayer::RefreshTabDots() {
    const Data::CHero* hero = m_pSelectHero;
    SetTabRedDot(kTrainTabBreakthrough, hero && hero->IsTheHeroAvailableTuPo());
    SetTabRedDot(kTrainTabLevelUp, hero && !isMainRole(*hero) && hero->IsTheHeroAvailableEhance());
    SetTabRedDot(kTrainTabSkills, hero && hero->IsTheHeroAvailableSkillLvlUp());
    SetTabRedDot(kTrainTabEvolution, hero && hero->IsTheHeroAvailableEvo());
}

void CHeroTrainLayer::UpdateTuPoInfo() {
    SetTabRedDot(kTrainTabBreakthrough, m_pSelectHero && m_pSelectHero->IsTheHeroAvailableTuPo());
    CheckCuiHeroPicRedFlag(false);
}

void CHeroTrainLayer::updateQualityArmatureByEvolved() { AddEvolvedQualityArmature(m_pPicture, m_pSelectHero); }

// With a limit of 30, a player at level 29 gets 30 back and one at level 30 gets 0. So 0 means
// open, and a nonzero result is also the number shown in the tip.
int CHeroTrainLayer::NeededLevel(int tab) {
    for (const STabLock& lock : kTabLocks)
        if (lock.tab == tab && playerLevel() < g_iLevelLimit[lock.limitEntry]) return g_iLevelLimit[lock.limitEntry];
    return 0;
}

void CHeroTrainLayer::AddSelectChildLayer(int tab) {
    if (tab < 0 || tab >= kTabCount) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no training tab %d", tab);
        return;
    }
    // A locked tab returns before m_iCurTab or the page changes, so the tab shown so far stays in
    // place.
    if (const int needed = NeededLevel(tab)) {
        for (const STabLock& lock : kTabLocks)
            if (lock.tab == tab) Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(lock.text, needed).c_str());
        return;
    }
    m_iCurTab = tab;
    RefreshTabDots();
    if (m_pSelectHero) {
        AddHeroBodyArmature(m_pPicture, m_pSelectHero->GetIconId(), 1.0f, 1);
        AddEvolvedQualityArmature(m_pPicture, m_pSelectHero);
    }
    for (int t = 0; t < kTabCount; ++t)
        if (m_apTabs[t]) m_apTabs[t]->setBrightStyle(t == tab ? eng::ui::BrightStyle::Highlight : eng::ui::BrightStyle::Normal);
    // The page shown goes without cleanup: it stays alive, kept for its tab. Every node under
    // the tag goes, so two pages never share it.
    while (eng::Node* shown = m_pLayoutRoot->getNodeByTag(kPageTag)) shown->removeFromParentAndCleanup(false);
    SHeroTrainPage& page = m_Pages[tab];
    if (!page.node) {
        page = CreateHeroTrainPage(tab);
        // No page was made: the tab stays highlighted with nothing under it, and the next visit
        // asks the factory again.
        if (!page.node) return;
        // Keeps the page alive while it is detached; the destructor releases it.
        page.node->retain();
    }
    m_pLayoutRoot->addNode(page.node, kPageZ, kPageTag);
    // Filled on every showing, since the hero may have changed while the page was hidden. It comes
    // after addNode because entering can reset a page: CShengGeProLayer clears its view in
    // onEnter, which would undo an earlier fill.
    if (page.fill) page.fill();
}

void CHeroTrainLayer::ShiftFuncBtn(int tab) {
    // The guide moves on even when the tab then proves to be locked.
    if (IsTheSameGuideStepIds(18, 25, 37, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    AddSelectChildLayer(tab);
}

void CHeroTrainLayer::ReturnBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Game::CRootScene::OpenInterface(fromPartner ? kLineupInterface : kHeroListInterface);
}

}  // namespace Dunmarrow
