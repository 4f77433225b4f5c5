/*
 * Runs the lineup screen on two hero lists, main deck (0) and bench (1), each mirrored by a set of
 * cells and a page view. m_iMode names the active list and m_iCurPage remembers a page for each;
 * on the main deck a page number is not a deck position, so the code converts between them.
 * Touches select a hero or open a picker, which answers through g_ChooseHeroIndexList and
 * RecvDeckInfoAfterSelect. That method checks the move, queues the request and only then changes
 * the heroes, lists and widgets.
 */
#include "UI/Lineup/PartnerLayer.h"

#include <algorithm>
#include <cstdio>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Bag.h"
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
#include "UI/Common/HeroDisplay.h"
#include "UI/HeroCommon/HeroCommon.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Lineup/LineupLayouts.h"
#include "UI/Lineup/LineupRules.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/action.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kPulseTag = 1501;
constexpr int kFrameZ = 100;
// A touch that has moved further than this along X counts as a drag and neither selects a cell nor
// opens a pop-up.
constexpr float kDragDistance = 35;
constexpr int kCellGuideGroup = 5;
constexpr int kRaiseGuideGroup = 15;
constexpr uint16_t kTwoHeroGuideStep = 1107;
constexpr uint16_t kTwoHeroGuideJump = 1110;
constexpr int kBenchModeLimit = 19;  // g_iLevelLimit entry Open_Bench_Mode
constexpr int kTextNoHeroLeft = 86;
constexpr int kTextBenchLevel = 186;
constexpr int kTextFillDeckFirst = 187;

int playerLevel() { return Data::g_player.GetPlayerData().wLevel; }

void setShown(eng::ui::Widget* w, bool shown) {
    if (w) w->setVisible(shown);
}

// The icon id is padded to four digits, so icon 12 gives "m_a_0012.png". A null hero gives icon 0.
std::string heroPicture(const Data::CHero* hero) {
    char name[64];
    std::snprintf(name, sizeof name, "json/texture/monster/a/m_a_%04d.png", hero ? hero->GetIconId() : 0);
    return name;
}

}  // namespace

// Yields null both when no screen is registered and when the registered object is of another
// class.
CPartnerLayer* GetPartnerLayer() { return dynamic_cast<CPartnerLayer*>(g_pPartnerLayer); }

CPartnerLayer::CPartnerLayer() { claimInstance<IPartnerLayer>(g_pPartnerLayer, this, "CPartnerLayer", __FUNCTION__, __LINE__); }

CPartnerLayer::~CPartnerLayer() {
    dropInstance<IPartnerLayer>(g_pPartnerLayer, this, "CPartnerLayer", __FUNCTION__, __LINE__);
    // Pairs with the retain in init; the pointer is still null if init failed before creating the
    // frame.
    if (m_pSelectFrame) m_pSelectFrame->release();
}

bool CPartnerLayer::init() {
    using namespace LineupLayout;
    if (!initializeLayerFromJsonFile(kFile)) return false;
    eng::ui::Widget* root = m_pLayoutRoot;
    auto find = [root](int tag) { return root->getChildWidgetByTag(tag); };

    m_pSelectFrame = eng::ui::ImageView::create(kSelectFrame);
    // The extra reference keeps the member pointer valid whatever happens to the widget tree; the
    // destructor gives it back.
    m_pSelectFrame->retain();
    m_pSelectFrame->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.2f), eng::ScaleTo::create(1.0f, 1.0f), nullptr)));
    root->addChild(m_pSelectFrame, kFrameZ);
    m_pFlyNode = eng::Node::create();
    m_pTouchGroup->addChild(m_pFlyNode);
    auto* fly = eng::ui::LabelBMFont::create("", kFlyFont);
    fly->setPosition(eng::Vec2(384, 690));
    fly->setOpacity(0);
    root->addChild(fly, 20);  // a widget: hosted nodes take none
    m_pFlyLabel = fly;

    m_pCellPanel = find(kCellPanel);
    // The cells carry tags 1 to 11 in the layout, one more than the index used elsewhere; mainCell
    // adds the 1 again.
    if (m_pCellPanel)
        for (int c = 1; c <= Lineup::kMainCells; ++c) wireCell(m_pCellPanel->getChildWidgetByTag(c));
    m_pBenchPanel = find(kBenchPanel);
    if (m_pBenchPanel) {
        m_pBenchList = dynamic_cast<eng::ui::ListView*>(m_pBenchPanel->getChildWidgetByTag(kBenchList));
        m_pBenchLeft = m_pBenchPanel->getChildWidgetByTag(kBenchLeft);
        m_pBenchRight = m_pBenchPanel->getChildWidgetByTag(kBenchRight);
    }
    if (m_pBenchList) {
        // One item of the layout is cloned as the model for items appended later by
        // SetOenDeckCellLockState. Cloning keeps the model independent of the item that stays in
        // the list.
        if (eng::ui::Widget* model = m_pBenchList->getItem(kBenchModelItem)) m_pBenchList->setItemModel(model->clone());
        for (size_t i = 0; i < m_pBenchList->getItems().size(); ++i) {
            // Bench items get index + 1 as their tag, like the main cells, so selectCell can
            // compute the index in the same way for both decks.
            m_pBenchList->getItems()[i]->setTag(static_cast<int>(i) + 1);
            wireCell(m_pBenchList->getItems()[i]);
        }
        m_pBenchList->setEdgeListener([this](eng::ui::ListView*, int state) { BenchEdgeEvent(state); });
    }
    m_pPageView[0] = dynamic_cast<eng::ui::PageView*>(find(kMainPages));
    m_pPageView[1] = dynamic_cast<eng::ui::PageView*>(find(kBenchPages));
    // Both views report to one handler, which looks only at the view of the active mode.
    for (eng::ui::PageView* view : m_pPageView)
        if (view) view->addEventListener([this](eng::Ref*, eng::ui::PageViewEventType) { PicpageViewEvent(); });

    struct SButton {
        int tag;
        void (CPartnerLayer::*handler)();
        bool clickSound;
    };
    const SButton buttons[] = {
        {kChangeBtn, &CPartnerLayer::ChangeDeckBtn, false}, {kRaiseBtn, &CPartnerLayer::HeroRaiseBtn, false},
        {kShiftBtn, &CPartnerLayer::ShiftBtn, false},       {kEnhanceBtn, &CPartnerLayer::EquipEhanceBtn, false},
        {kAllOnBtn, &CPartnerLayer::AllEquipOnBtn, false},
    };
    for (const SButton& b : buttons) {
        eng::ui::Widget* w = find(b.tag);
        if (!w) continue;
        // The member pointer is copied because b refers to an array local to init, which no longer
        // exists when a touch arrives.
        auto handler = b.handler;
        w->addTouchEventListener([this, handler](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) (this->*handler)();
        });
    }
    // The last argument tells BtnOperation what was touched: 1 is a hero's picture, which opens
    // the hero's details, and 0 is a deck cell.
    if (eng::ui::Widget* pic = find(kPicBtn))
        pic->addTouchEventListener([this, pic](eng::Ref*, eng::ui::TouchEventType type) { BtnOperation(pic, static_cast<int>(type), 1); });
    m_pChangeBtn = dynamic_cast<eng::ui::Button*>(find(kChangeBtn));
    if (eng::ui::Widget* raise = find(kRaiseBtn)) m_pRaiseRed = raise->getChildWidgetByTag(kRaiseRed);
    m_pShiftBtn = dynamic_cast<eng::ui::Button*>(find(kShiftBtn));
    for (int s = 0; s < 4; ++s) {
        m_apSlot[s] = find(kFirstSlot + s);
        if (!m_apSlot[s]) continue;
        const int tag = kFirstSlot + s;
        // The slot's tag is captured so that one handler can serve all four equipment slots.
        m_apSlot[s]->addTouchEventListener([this, tag](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) EquipSelectBtn(tag);
        });
        // The "+" of every slot blinks from the start.
        if (eng::ui::Widget* plus = m_apSlot[s]->getChildWidgetByTag(kSlotPlus)) FlickerAtion(plus);
    }
    for (int i = 0; i < 5; ++i) m_apStar[i] = dynamic_cast<eng::ui::ImageView*>(find(kFirstStar + i));
    if (eng::ui::Widget* race = find(kRaceImage))
        m_pRacePicture = dynamic_cast<eng::ui::ImageView*>(race->getChildWidgetByTag(kRacePicture));
    m_pName = dynamic_cast<eng::ui::Label*>(find(kName));
    m_pNumber = dynamic_cast<eng::ui::Label*>(find(kNumber));
    m_pLevel = dynamic_cast<eng::ui::Label*>(find(kLevel));
    m_pHp = dynamic_cast<eng::ui::Label*>(find(kHp));
    m_pAttack = dynamic_cast<eng::ui::Label*>(find(kAttack));
    m_pDefense = dynamic_cast<eng::ui::Label*>(find(kDefense));
    m_pStrength = dynamic_cast<eng::ui::Label*>(find(kStrength));
    m_pWholeDeck = dynamic_cast<eng::ui::Label*>(find(kWholeDeck));
    for (int i = 0; i < 4; ++i) m_apBond[i] = dynamic_cast<eng::ui::Label*>(find(kFirstBond + i));

    if (m_pBenchPanel) m_pBenchPanel->setEnabled(false);
    if (m_pPageView[1]) m_pPageView[1]->setEnabled(false);
    RefreshDeckHeroPageCount(true);
    // Just the bench list is read here, because the mode checks need to know whether the bench is
    // empty. Its pages are built when the bench is first shown or gets a hero.
    Data::g_player.GetDeckHeroInBag(m_Heroes[1], 1);
    return true;
}

void CPartnerLayer::wireCell(eng::ui::Widget* cell) {
    if (!cell) return;
    // Set again on every clone: a cloned listener would still name the model.
    cell->addTouchEventListener([this, cell](eng::Ref*, eng::ui::TouchEventType type) { BtnOperation(cell, static_cast<int>(type), 0); });
}

void CPartnerLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

// ---------------------------------------------------------------- lifecycle

void CPartnerLayer::onEnter() {
    m_bAdding = false;
    ShowMainBottomLayer(this);
    CGameBaseLayer::onEnter();
    // Other screens change the lineup and destroy heroes while this one is hidden: read the
    // lists again so that nothing here names a hero the model has dropped.
    const int mode = m_iMode;
    // The main deck is refreshed as if it were the active one, so that the selection code inside
    // the refresh runs for it as well. The real mode is put back right after.
    m_iMode = 0;
    RefreshDeckHeroPageCount(false);
    m_iMode = mode;
    if (m_bBenchBuilt) {
        RefreshBenchHeroPageCount();
    } else {
        // No bench pages exist to rebuild yet, so reading the list is enough.
        Data::g_player.GetDeckHeroInBag(m_Heroes[1], 1);
    }
    // An emptied bench has no hero to show, so the active list falls back to the main deck.
    if (m_iMode == 1 && m_Heroes[1].empty()) m_iMode = 0;
    if (m_bFirstEnter && !m_Heroes[0].empty()) {
        // The first hero of the list is turned into its page. With five heroes the layout row is 4
        // and position 0 lies on page 1, not on page 0.
        m_iCurPage[0] = Lineup::PageOfPosition(m_iLayoutRow, m_Heroes[0].front()->GetDeckPos());
        m_iCurPage[1] = 0;
        m_iMode = 0;
        SelectTheDeckMode();
    } else {
        SetCurPageAndBoardInfo(m_iCurPage[m_iMode]);
        RefreshEquipInfo();
    }
    m_bFirstEnter = false;
    // When the two-hero guide step is current and the deck already holds two heroes, the guide
    // moves straight on to its later step.
    if (IsNercomerGuideId(kTwoHeroGuideStep) && m_Heroes[0].size() == 2) g_GuideId = kTwoHeroGuideJump;
    OpenDifferentLayerNoviceGuide();
    AddQualityAndEvoFrame();
}

void CPartnerLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
    FlyValEndCallBack();
    if (GGameDataMgr) {
        GGameDataMgr->m_EffectAnimationData.removeArmatureFile(12);
        GGameDataMgr->m_EffectAnimationData.removeArmatureFile(64);
    }
}

// ---------------------------------------------------------------- pages and cells

int CPartnerLayer::GetRealPosByPageIndex(int page) const {
    // Bench pages and bench indexes are the same number. On the main deck the page order depends
    // on the deck size: with five heroes page 0 shows position 1 and page 1 shows position 0. A
    // page that the row does not contain falls back to position 0.
    if (m_iMode == 1) return page;
    const int position = Lineup::PositionOfPage(m_iLayoutRow, page);
    return position < 0 ? 0 : position;
}

int CPartnerLayer::GetPageIndexByPos(int position) const {
    // Searches the pages of the active list for the position. The result 0 can mean either page 0
    // or no match, so it does not prove that the position is filled.
    const int n = static_cast<int>(m_Heroes[m_iMode].size());
    for (int i = 0; i < Lineup::kMainCells && i < n; ++i)
        if (GetRealPosByPageIndex(i) == position) return i;
    return 0;
}

eng::ui::Widget* CPartnerLayer::mainCell(int index) const {
    return m_pCellPanel ? m_pCellPanel->getChildWidgetByTag(index + 1) : nullptr;
}

eng::ui::Widget* CPartnerLayer::benchItem(int index) const { return m_pBenchList ? m_pBenchList->getItem(index) : nullptr; }

eng::ui::Widget* CPartnerLayer::cellOf(int mode, int index) const { return mode == 1 ? benchItem(index) : mainCell(index); }

eng::ui::Widget* CPartnerLayer::cellPicture(int mode, int index) const {
    eng::ui::Widget* cell = cellOf(mode, index);
    return cell ? cell->getChildWidgetByTag(LineupLayout::kCellPicture) : nullptr;
}

void CPartnerLayer::setCellHero(eng::ui::Widget* cell, const Data::CHero* hero) {
    auto* picture = cell ? dynamic_cast<eng::ui::ImageView*>(cell->getChildWidgetByTag(LineupLayout::kCellPicture)) : nullptr;
    // Without a hero the cell is left as it was. Hiding the picture of an empty cell is the job of
    // SetOenDeckCellLockState.
    if (!picture || !hero) return;
    picture->loadTexture(heroPicture(hero));
    picture->setVisible(true);
}

void CPartnerLayer::setBody(int mode, int page, const Data::CHero* hero) {
    eng::ui::PageView* view = m_pPageView[mode];
    eng::ui::Layout* layout = view ? view->getPage(page) : nullptr;
    eng::ui::Widget* picture = layout ? layout->getChildWidgetByTag(LineupLayout::kPagePicture) : nullptr;
    if (!picture || !hero) return;
    // The old body goes first, otherwise each refresh would stack another figure on the page.
    picture->removeAllNodes();
    AddHeroBodyArmature(picture, hero->GetIconId(), 1.0f, 1);
    picture->setTouchEnabled(true);
    // The listener is set anew because pages are cloned, and each one has to pass its own picture
    // to BtnOperation.
    picture->addTouchEventListener(
        [this, picture](eng::Ref*, eng::ui::TouchEventType type) { BtnOperation(picture, static_cast<int>(type), 1); });
}

void CPartnerLayer::RefreshDeckHeroPageCount(bool selectCaptain) {
    // Always the main deck: the bench has its own list and view.
    Data::g_player.GetDeckHeroInBag(m_Heroes[0], 0);
    const std::vector<Data::CHero*>& list = m_Heroes[0];
    const int n = static_cast<int>(list.size());
    // The row is the hero count less one, kept within 0 to 10: five heroes give 4, an empty deck
    // gives 0. It must be set before any page is converted to a position, as the conversion reads
    // it.
    m_iLayoutRow = std::max(0, std::min(n, Lineup::kMainCells) - 1);
    const int mode = m_iMode;
    // GetRealPosByPageIndex and AddOnePage take the deck from m_iMode, so it is switched to the
    // main deck for the loop and restored at the end.
    m_iMode = 0;
    for (int i = 0; i < Lineup::kMainCells; ++i) {
        if (i < n) {
            // The loop runs over pages while the cells are ordered by position. With five heroes
            // the pass for page 0 fills cell 1 and the pass for page 1 fills cell 0.
            const int position = GetRealPosByPageIndex(i);
            const Data::CHero* hero = position < n ? list[position] : nullptr;
            setCellHero(mainCell(position), hero);
            m_iMode = 0;
            AddOnePage(i, hero ? hero->GetBase() : nullptr);
            setBody(0, i, hero);
        } else {
            AddOnePage(i, nullptr);
        }
    }
    trimPages(0, n);
    if (n > 0) {
        if (selectCaptain) m_iCurPage[0] = Lineup::PageOfPosition(m_iLayoutRow, 0);
        // After the deck has shrunk, the remembered page may lie past the last hero, so it is
        // pulled back to the last page.
        m_iCurPage[0] = std::min(m_iCurPage[0], n - 1);
        // The select frame and the hero's data belong to the active deck, so they are touched only
        // if the main deck was active when the call came.
        if (mode == 0) {
            const int position = GetRealPosByPageIndex(m_iCurPage[0]);
            SetSelectIndexInfo(cellPicture(0, position), position);
        }
    }
    m_iMode = mode;
    if (m_pPageView[0]) m_pPageView[0]->scrollToPage(m_iCurPage[0]);
}

void CPartnerLayer::RefreshBenchHeroPageCount() {
    // From now on onEnter rebuilds the bench pages too, rather than reading the list alone.
    m_bBenchBuilt = true;
    Data::g_player.GetDeckHeroInBag(m_Heroes[1], 1);
    const std::vector<Data::CHero*>& list = m_Heroes[1];
    const int n = static_cast<int>(list.size());
    const int mode = m_iMode;
    // Makes AddOnePage work on the bench view and bench cells; the caller's mode comes back before
    // the final scroll.
    m_iMode = 1;
    for (int i = 0; i < Lineup::kBenchCells; ++i) {
        if (i < n) {
            AddOnePage(i, list[i]->GetBase());
            setCellHero(benchItem(i), list[i]);
            setBody(1, i, list[i]);
        } else {
            AddOnePage(i, nullptr);
        }
    }
    trimPages(1, n);
    if (n > 0) {
        m_iCurPage[1] = std::min(m_iCurPage[1], n - 1);
        // The frame moves only when the bench was already active, so a refresh in the background
        // does not take the selection away from the main deck.
        if (mode == 1) SetSelectIndexInfo(cellPicture(1, m_iCurPage[1]), m_iCurPage[1]);
    }
    m_iMode = mode;
    if (m_pPageView[1]) m_pPageView[1]->scrollToPage(m_iCurPage[1]);
}

void CPartnerLayer::trimPages(int mode, int heroes) {
    // Adding reads the page count as the next free place: one page per hero (the template
    // page stays when there are none).
    eng::ui::PageView* view = m_pPageView[mode];
    while (view && view->getPageCount() > std::max(1, heroes)) view->removePageAtIndex(view->getPageCount() - 1);
}

void CPartnerLayer::AddOnePage(int index, const SHeroBaseData* row) {
    // A null row means that there is no hero for this index: no page is added, and only the cell's
    // lock state is brought up to date.
    if (row) {
        eng::ui::PageView* view = m_pPageView[m_iMode];
        if (view && view->getPageCount() <= index && view->getPage(0)) {
            // Page 0 serves as the template. A view with one page that is asked for index 2 gets
            // two clones, and setBody later replaces the figure copied with them.
            while (view->getPageCount() <= index) {
                auto* page = static_cast<eng::ui::Layout*>(view->getPage(0)->clone());
                view->insertPage(page, view->getPageCount());
            }
        }
    }
    SetOenDeckCellLockState(index, m_iMode);
}

void CPartnerLayer::SetOenDeckCellLockState(int index, int kind) {
    using namespace LineupLayout;
    const int level = playerLevel();
    eng::ui::Widget* cell = nullptr;
    int lockPicture = 0;
    bool unlocked = true;
    size_t heroes = 0;
    if (kind == 0) {
        if (index < 0 || index >= Lineup::kMainCells) return;
        cell = mainCell(index);
        // The first three main cells are open at any level. Beyond them the index must be below
        // the number of places the level allows, so index 5 opens once six are allowed.
        if (index >= 3) unlocked = index < GetAvailableDeckNum(level, kMainDeck);
        lockPicture = Lineup::MainLockPicture(index);
        heroes = m_Heroes[0].size();
    } else {
        if (index < 0 || index >= Lineup::kBenchCells || !m_pBenchList) return;
        while (static_cast<int>(m_pBenchList->getItems().size()) <= index) m_pBenchList->pushBackDefaultItem();
        cell = benchItem(index);
        if (cell) {
            // An item just cloned from the model needs its own tag and a listener that names it,
            // or touches would be taken for another cell.
            cell->setTag(index + 1);
            wireCell(cell);
        }
        // On the bench the first two cells are open at any level, and the rest follow the bench
        // limit.
        if (index >= 2) unlocked = index < GetAvailableDeckNum(level, kBenchDeck);
        lockPicture = Lineup::BenchLockPicture(index);
        heroes = m_Heroes[1].size();
    }
    if (!cell) return;
    eng::ui::Widget* plus = cell->getChildWidgetByTag(kCellPlus);
    auto* lock = dynamic_cast<eng::ui::ImageView*>(cell->getChildWidgetByTag(kCellLock));
    // The captain's cell (main index 0) keeps the state of the layout.
    const bool lockable = kind == 1 || index >= 1;
    if (lockable) {
        cell->setTouchEnabled(unlocked);
        setShown(plus, unlocked);
        if (plus && unlocked) FlickerAtion(plus);
        if (lock) {
            // The lock appears only for a closed cell that has a lock picture; number 0 stands for
            // none.
            lock->setVisible(!unlocked && lockPicture > 0);
            if (!unlocked && lockPicture > 0) lock->loadTexture(Lineup::LockPictureFile(lockPicture));
        }
    }
    // The visible picture is also how BtnOperation recognises an occupied cell, so this must agree
    // with the list. An index at or past the hero count hides it.
    setShown(cell->getChildWidgetByTag(kCellPicture), static_cast<size_t>(index) < heroes);
}

void CPartnerLayer::RefreshDeckLockForLvlUp() {
    // Cells that hold a hero are skipped, as a level gain can open only empty ones.
    for (int i = 1; i < Lineup::kMainCells; ++i)
        if (static_cast<size_t>(i) >= m_Heroes[0].size()) SetOenDeckCellLockState(i, 0);
    for (int i = 1; i < Lineup::kBenchCells; ++i)
        if (static_cast<size_t>(i) >= m_Heroes[1].size()) SetOenDeckCellLockState(i, 1);
}

void CPartnerLayer::SetCurPageAndBoardInfo(int page) {
    const std::vector<Data::CHero*>& list = m_Heroes[m_iMode];
    const int position = GetRealPosByPageIndex(page);
    // The position can lie outside the list, for instance when the deck is empty. The hero is then
    // null, and the cell and body calls below change nothing.
    Data::CHero* hero = position >= 0 && static_cast<size_t>(position) < list.size() ? list[position] : nullptr;
    eng::ui::Widget* cell = cellOf(m_iMode, position);
    setCellHero(cell, hero);
    m_iCurPage[m_iMode] = page;
    if (m_pPageView[m_iMode]) m_pPageView[m_iMode]->scrollToPage(page);
    setBody(m_iMode, page, hero);
    SetSelectIndexInfo(cellPicture(m_iMode, position), position);
}

void CPartnerLayer::SetSelectIndexInfo(eng::ui::Widget* picture, int index) {
    if (picture && m_pSelectFrame && m_pLayoutRoot) {
        const eng::Node* parent = picture->getParent();
        // The frame is a child of the root while the picture sits deeper in a panel, so the
        // position goes through world space to land on the same spot.
        const eng::Vec2 world = parent ? parent->convertToWorldSpace(picture->getPosition()) : picture->getPosition();
        m_pSelectFrame->setPosition(m_pLayoutRoot->convertToNodeSpace(world));
    }
    // Both decks share one numbering, with the bench starting at 11: bench index 2 becomes 13.
    const int combined = index + (m_iMode == 1 ? Lineup::kBenchFirstPosition : 0);
    // The pulse is restarted when the selection moves to or from the captain. Between two other
    // cells the running one already has the right size.
    if (m_pSelectFrame && (combined == 0 || m_iSelectIndex == 0)) {
        // The captain's frame pulses larger than the others.
        m_pSelectFrame->stopActionByTag(kPulseTag);
        const bool captain = combined == 0;
        m_pSelectFrame->setScale(captain ? 1.2f : 0.9f);
        eng::Action* pulse = captain ? GetScalActionByScaleCoefficient(1.2f, 1.0f) : GetScalActionByScaleCoefficient(0.9f, 0.8f);
        if (pulse) {
            pulse->setTag(kPulseTag);
            m_pSelectFrame->runAction(pulse);
        }
    }
    m_iSelectIndex = combined;
    const std::vector<Data::CHero*>& list = m_Heroes[m_iMode];
    // The frame has moved by now, but without a hero the data shown beside it stays as it is.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    Data::CHero* hero = list[index];
    SetDeckHeroInfo(hero);
    SetYuanFenInfo(hero);
    ReshLevelUpRedImage(hero);
    eng::ui::PageView* view = m_pPageView[m_iMode];
    const int page = m_iMode == 1 ? index : Lineup::PageOfPosition(m_iLayoutRow, index);
    eng::ui::Layout* layout = view ? view->getPage(page) : nullptr;
    if (eng::ui::Widget* body = layout ? layout->getChildWidgetByTag(LineupLayout::kPagePicture) : nullptr)
        AddEvolvedQualityArmature(body, hero);
}

Data::CHero* CPartnerLayer::SelectedHero() const {
    const std::vector<Data::CHero*>& list = m_Heroes[m_iMode];
    // The hero is taken from the current page and not from m_iSelectIndex, so m_iCurPage must be
    // up to date before any button asks for it.
    const int index = GetRealPosByPageIndex(m_iCurPage[m_iMode]);
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}

void CPartnerLayer::enableMode(int mode) {
    if (m_pCellPanel) m_pCellPanel->setEnabled(mode == 0);
    if (m_pBenchPanel) m_pBenchPanel->setEnabled(mode == 1);
    if (m_pPageView[0]) m_pPageView[0]->setEnabled(mode == 0);
    if (m_pPageView[1]) m_pPageView[1]->setEnabled(mode == 1);
}

void CPartnerLayer::setShiftTextures() {
    if (!m_pShiftBtn) return;
    // The button uses picture 004 on the main deck and 003 on the bench, since GetShiftBtnPicFile
    // adds 3 to the number.
    const std::string file = Lineup::GetShiftBtnPicFile(m_iMode == 0 ? 1 : 0);
    m_pShiftBtn->loadTextures(file, file, file);
}

void CPartnerLayer::SelectTheDeckMode() {
    // Expects m_iMode to be set already; the panel and view of the other deck are switched off
    // before the page is drawn.
    enableMode(m_iMode);
    SetCurPageAndBoardInfo(m_iCurPage[m_iMode]);
    RefreshEquipInfo();
    setShiftTextures();
}

bool CPartnerLayer::IsBenchModeAvailable() const {
    const int level = playerLevel();
    // True only for the step from a full main deck to the first bench hero. As soon as the bench
    // holds someone, it is false again.
    return level >= g_iLevelLimit[kBenchModeLimit] && m_Heroes[1].empty() &&
           static_cast<int>(m_Heroes[0].size()) == GetAvailableDeckNum(level, kMainDeck);
}

void CPartnerLayer::AddQualityAndEvoFrame() {
    for (int mode = 0; mode < 2; ++mode) {
        const std::vector<Data::CHero*>& list = m_Heroes[mode];
        for (size_t i = 0; i < list.size(); ++i) {
            // Bench cells that have not been created yet come back as null and are passed over.
            eng::ui::Widget* picture = cellPicture(mode, static_cast<int>(i));
            if (!picture || !list[i]) continue;
            AddQualityPic(picture, list[i]->GetEvoQuality());
            AddEvoLvlPic(picture, list[i]->GetEvoShowLvl());
        }
    }
}

void CPartnerLayer::AutoBattleHeroIntoDeck(int /*position*/, Data::CHero* /*hero*/) {
    // The model already holds the hero at its position; the page count is read from it.
    m_iCurPage[m_iMode] = 0;
    RefreshDeckHeroPageCount(false);
}

// ---------------------------------------------------------------- touches

bool CPartnerLayer::testConnection() {
    return UiCommon::TestGameConnection();
}

void CPartnerLayer::openPicker(bool adding) {
    // The list is emptied first, so that finding it still empty later means the player chose
    // nobody. The flag tells RecvDeckInfoAfterSelect whether the choice fills a free place or
    // replaces a hero.
    g_ChooseHeroIndexList.clear();
    m_bAdding = adding;
    OpenPopup(kHeroSelectListPopup, 9);
}

void CPartnerLayer::BtnOperation(eng::ui::Widget* sender, int event, int kind) {
    if (!sender) return;
    const auto type = static_cast<eng::ui::TouchEventType>(event);
    if (type == eng::ui::TouchEventType::Began) {
        m_bDrag = false;
        return;
    }
    if (type == eng::ui::TouchEventType::Moved) {
        // Once set, the flag lasts until the next touch begins, so sliding out and back again
        // still counts as a drag.
        if (sender->isTouchMovedBeyondX(kDragDistance)) m_bDrag = true;
        return;
    }
    if (type != eng::ui::TouchEventType::Ended) return;
    // Checked again at the end, since the last stretch of the movement may not have come as a
    // Moved event.
    if (sender->isTouchMovedBeyondX(kDragDistance)) m_bDrag = true;
    EventSystem::Sound::playEffect(kClickSound);
    if (kind == 1) {
        if (m_bDrag) return;
        Data::CHero* hero = SelectedHero();
        if (!hero) return;
        SHeroInfoOpen open;
        open.hero = hero;
        OpenPopup(kHeroInfoPopup, open);
        return;
    }
    if (IsTheSameGuideStepIds(kCellGuideGroup, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    if (m_bDrag) return;
    eng::ui::Widget* picture = sender->getChildWidgetByTag(LineupLayout::kCellPicture);
    // A visible picture means an occupied cell, which is selected. Any other cell that accepts
    // touches is an offer to add a hero.
    if (picture && picture->isVisible()) {
        selectCell(sender);
        return;
    }
    eng::ui::PageView* view = m_pPageView[m_iMode];
    // Pages count as placed heroes, and on the bench the 11 main places are added. Two bench pages
    // make 13, so the picker opens only if the player owns at least 14 heroes.
    const size_t placed = static_cast<size_t>(view ? view->getPageCount() : 0) + (m_iMode == 1 ? Lineup::kBenchFirstPosition : 0);
    if (placed < Data::g_player.GetObjectCount(Data::ET_HERO)) {
        openPicker(true);
    } else {
        Game::CRootScene::ShowSystemTips(Game::GameString(kTextNoHeroLeft));
    }
}

void CPartnerLayer::selectCell(eng::ui::Widget* cell) {
    const int index = cell->getTag() - 1;
    const int page = m_iMode == 1 ? index : Lineup::PageOfPosition(m_iLayoutRow, index);
    // Stored first: the page view's turn event then finds nothing to do.
    m_iCurPage[m_iMode] = page;
    if (m_pPageView[m_iMode]) m_pPageView[m_iMode]->scrollToPage(page);
    SetSelectIndexInfo(cell->getChildWidgetByTag(LineupLayout::kCellPicture), index);
    RefreshEquipInfo();
}

void CPartnerLayer::PicpageViewEvent() {
    eng::ui::PageView* view = m_pPageView[m_iMode];
    if (!view) return;
    const int page = view->getCurPageIndex();
    // Nothing to do unless the player has turned the page; turns made by the code have stored
    // their page beforehand.
    if (page == m_iCurPage[m_iMode]) return;
    const int position = GetRealPosByPageIndex(page);
    eng::ui::Widget* picture = cellPicture(m_iMode, position);
    if (!picture || !picture->isVisible()) LogAssert("error pic", __FUNCTION__, __LINE__);
    m_iCurPage[m_iMode] = page;
    SetSelectIndexInfo(picture, position);
    RefreshEquipInfo();
}

void CPartnerLayer::BenchEdgeEvent(int state) {
    // State 1 shows the left marker, 2 the right one, 3 both, and any other value hides both.
    setShown(m_pBenchLeft, state == 1 || state == 3);
    setShown(m_pBenchRight, state == 2 || state == 3);
}

void CPartnerLayer::ChangeDeckBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Data::CHero* hero = SelectedHero();
    g_ChooseHeroIndexList.clear();
    // The current hero is handed to the picker as the starting choice. If it comes back unchanged,
    // RecvDeckInfoAfterSelect sees the same bag slot and sends nothing.
    if (hero) g_ChooseHeroIndexList.push_back(hero->GetBagPos());
    m_bAdding = false;
    OpenPopup(kHeroSelectListPopup, 9);
}

void CPartnerLayer::HeroRaiseBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    if (IsTheSameGuideStepIds(kRaiseGuideGroup, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    // The hero is read before the interface is switched, while this screen's selection still
    // stands. With none selected, id 0 is passed on.
    Data::CHero* hero = SelectedHero();
    Game::CRootScene::OpenInterface(Game::UILT_HeroTrain);
    SHeroTrainJump jump;
    jump.backInterface = SHeroTrainJump::kFromPartner;
    jump.heroId = hero ? hero->GetUniqueID() : 0;
    jump.childPage = SHeroTrainJump::kLevelUp;
    OpenPopup(kHeroTrainPopup, jump);
}

void CPartnerLayer::ShiftBtn() {
    const int level = playerLevel();
    const int benchLevel = g_iLevelLimit[kBenchModeLimit];
    if (level < benchLevel) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(kTextBenchLevel, benchLevel).c_str());
    } else if (static_cast<int>(m_Heroes[0].size()) >= GetAvailableDeckNum(level, kMainDeck)) {
        ShiftDeckOperaction();
    } else {
        Game::CRootScene::ShowSystemTips(Game::GameString(kTextFillDeckFirst));
    }
}

void CPartnerLayer::ShiftDeckOperaction() {
    if (!m_Heroes[1].empty()) {
        m_iMode = 1 - m_iMode;
        // The pages must exist before SelectTheDeckMode scrolls to one and draws on it.
        if (!m_bBenchBuilt) RefreshBenchHeroPageCount();
        SelectTheDeckMode();
        return;
    }
    const size_t benchPages = m_pPageView[1] ? static_cast<size_t>(m_pPageView[1]->getPageCount()) : 0;
    // With no bench hero the view still holds its template page, which counts as the place to be
    // filled: 11 main heroes plus 1 page require at least 12 owned heroes.
    if (Data::g_player.GetObjectCount(Data::ET_HERO) < benchPages + m_Heroes[0].size()) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kTextNoHeroLeft));
    } else {
        openPicker(true);
    }
}

// A breakthrough replaced a hero: the lists must not keep the destroyed one (the pages are
// rebuilt from them on the next entry).
void CPartnerLayer::ReloadDeckHeroLists() {
    Data::g_player.GetDeckHeroInBag(m_Heroes[0], 0);
    Data::g_player.GetDeckHeroInBag(m_Heroes[1], 1);
}

// ---------------------------------------------------------------- the picker's choice

void CPartnerLayer::RecvDeckInfoAfterSelect() {
    const bool adding = m_bAdding;
    // The flag is used up at once, so a later answer from the picker is not taken for an addition
    // by mistake.
    m_bAdding = false;
    if (g_ChooseHeroIndexList.empty()) {
        finishDeckChange();
        return;
    }
    Data::CHero* chosen = Data::g_player.GetBag().getHeroByPos(g_ChooseHeroIndexList.front());
    if (!chosen) {
        LogAssert("no hero in the chosen bag slot", __FUNCTION__, __LINE__);
        return;
    }
    // What the move would be, worked out before anything changes: the model only changes once
    // the request is queued.
    const int mode = adding && IsBenchModeAvailable() ? 1 : m_iMode;
    std::vector<Data::CHero*>& list = m_Heroes[mode];
    eng::ui::PageView* view = m_pPageView[mode];
    const int shown = view ? view->getCurPageIndex() : 0;
    const int savedMode = m_iMode;
    m_iMode = mode;
    const int listIndex = mode == 1 ? shown : GetRealPosByPageIndex(shown);
    m_iMode = savedMode;
    const bool indexInList = listIndex >= 0 && static_cast<size_t>(listIndex) < list.size();
    // The player picked the hero who already stands there, so no request is needed.
    if (!list.empty() && indexInList && list[listIndex]->GetBagPos() == chosen->GetBagPos()) {
        finishDeckChange();
        return;
    }
    int position = 0;
    if (adding) {
        const int pageCount = view ? view->getPageCount() : 0;
        // The page count is the next free index. An empty bench is the exception, because its
        // template page already counts as one, so index 0 is forced and the position becomes 11.
        // Two bench heroes give 2 + 11 = 13.
        const int page = mode == 1 && list.empty() ? 0 : pageCount;
        position = page + (mode == 1 ? Lineup::kBenchFirstPosition : 0);
        if (position > Lineup::kLastPosition) {
            LogAssert("position above 17", __FUNCTION__, __LINE__);
            return;
        }
        // An added hero must not stand anywhere in the lineup yet, and the target position must be
        // free. Otherwise two heroes would share a place.
        if (chosen->GetDeckPos() != Data::kNoPosition || Data::g_player.GetDeckHero(static_cast<unsigned short>(position))) {
            LogAssert("the added hero or its position is taken", __FUNCTION__, __LINE__);
            return;
        }
    } else {
        if (!indexInList) {
            LogAssert("list index outside the lineup", __FUNCTION__, __LINE__);
            return;
        }
        position = mode == 1 ? listIndex + Lineup::kBenchFirstPosition : listIndex;
    }
    const uint16_t from = chosen->GetDeckPos();
    Data::CHero* displaced = adding ? nullptr : list[listIndex];
    if (!adding && from != Data::kNoPosition) {
        // The chosen hero may already have a place, which turns the change into an exchange. Place
        // 13 means bench index 2. The index is verified before sending because the exchange
        // further down writes to the list without checking again.
        const bool displacedOnBench = from >= Lineup::kBenchFirstPosition;
        const size_t otherIndex = displacedOnBench ? from - Lineup::kBenchFirstPosition : from;
        if (from > Lineup::kLastPosition || otherIndex >= m_Heroes[displacedOnBench ? 1 : 0].size()) {
            LogAssert("the chosen hero's place is not in the lineup", __FUNCTION__, __LINE__);
            return;
        }
    }
    if (!testConnection()) return;
    // If the request is not queued, the method leaves with the model, lists and widgets as they
    // were. Past this line they change at once, without waiting for a reply.
    if (!GameNet::SendNetRequest(GameNet::Build_NGH_HERO_MOVE(static_cast<uint8_t>(position), chosen->GetUniqueID()))) return;

    if (mode != m_iMode) {
        // The first bench hero at a full main deck: the screen turns to the bench.
        m_iMode = mode;
        enableMode(mode);
        setShiftTextures();
    }
    if (adding) {
        if (m_Heroes[1].empty() && mode == 1) m_iCurPage[1] = 0;
        chosen->SetPos(static_cast<uint16_t>(position), true);
        Data::g_player.ChangeHeroPos(chosen, static_cast<unsigned short>(position));
        if (mode == 0) {
            const int oldCount = static_cast<int>(m_Heroes[0].size());
            // The list still has its old size here, so that size is the row of the enlarged deck.
            // Going from five to six heroes gives row 5, and the new hero at position 5 lands on
            // page 4.
            m_iLayoutRow = std::min(oldCount, Lineup::kMainCells - 1);
            m_iCurPage[0] = Lineup::PageOfPosition(m_iLayoutRow, position);
            RefreshDeckHeroPageCount(false);
        } else {
            m_iCurPage[1] = position - Lineup::kBenchFirstPosition;
            RefreshBenchHeroPageCount();
        }
    } else if (from == Data::kNoPosition) {
        // The chosen hero comes from outside the lineup, so the replaced one loses its place
        // altogether and the list entry is overwritten.
        displaced->SetPos(Data::kNoPosition, true);
        chosen->SetPos(static_cast<uint16_t>(position), true);
        Data::g_player.ChangeHeroPos(chosen, static_cast<unsigned short>(position));
        list[listIndex] = chosen;
        SetCurPageAndBoardInfo(m_iCurPage[m_iMode]);
    } else {
        // Two heroes trade places, possibly across the two decks. SetPos gets false here, whereas
        // a hero entering or leaving the lineup gets true.
        chosen->SetPos(static_cast<uint16_t>(position), false);
        displaced->SetPos(from, false);
        Data::g_player.ChangeHeroPos(chosen, static_cast<unsigned short>(position));
        Data::g_player.ChangeHeroPos(displaced, from);
        const int otherMode = from >= Lineup::kBenchFirstPosition ? 1 : 0;
        const int otherIndex = otherMode == 1 ? from - Lineup::kBenchFirstPosition : from;
        m_Heroes[otherMode][otherIndex] = displaced;
        // The other end of the exchange is not the current page, so its cell and body are redrawn
        // separately; SetCurPageAndBoardInfo handles the chosen hero's side.
        setCellHero(cellOf(otherMode, otherIndex), displaced);
        const int otherPage = otherMode == 1 ? otherIndex : Lineup::PageOfPosition(m_iLayoutRow, otherIndex);
        setBody(otherMode, otherPage, displaced);
        list[listIndex] = chosen;
        SetCurPageAndBoardInfo(m_iCurPage[m_iMode]);
    }
    RefreshEquipInfo();
    finishDeckChange();
}

void CPartnerLayer::finishDeckChange() {
    // Also called when the picker ends without a change, so the bottom bar's flag and the cell
    // frames are brought up to date in that case too.
    if (g_pMainBottomLayer) g_pMainBottomLayer->UpdateOneHeroOrEquipAvailableOnDeckFlag();
    AddQualityAndEvoFrame();
}

// ---------------------------------------------------------------- registration

void RegisterLineupScreen() {
    Game::RegisterInterfaceFactory(Game::UILT_Partner, [] { return static_cast<eng::Node*>(CPartnerLayer::create()); });
    RegisterPopupFactory(kPartnerRestartDoor, [](const std::any&) {
        // The door acts on a live screen only; with none registered it does nothing.
        if (CPartnerLayer* screen = GetPartnerLayer()) screen->SetFirstEnter();
    });
}

}  // namespace Dunmarrow
