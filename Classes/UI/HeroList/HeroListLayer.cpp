/*
 * Shows the player's heroes and hero soul piles in two tables that share this layer as data source
 * and delegate. Both tables read from pointer lists copied from the player, so a list is refilled
 * first and its table reloaded after. A tab press takes one table out of the layer and puts the
 * other in, while onEnter settles on the hero tab unless a source jump is active. Composing runs
 * in two halves: the request is sent and the pile's kind and id kept, then the server's reply
 * builds the hero, spends the pieces and copies both lists again.
 */
#include "UI/HeroList/HeroListLayer.h"

#include <algorithm>
#include <functional>

#include "Core/Logger.h"
#include "Data/doc/HeroData.h"
#include "Data/role/Bag.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/HeroList/HeroListCommon.h"
#include "UI/HeroList/HeroListItems.h"
#include "UI/HeroList/HeroListLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "UI/Common/ItemTableCell.h"
#include "UI/Common/WidgetHelpers.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr int kHeroTableZ = 1;
constexpr int kSoulTableZ = 2;
const eng::Vec2 kTablePosition(20, 270);
const eng::Size kTableSize(740, 730);
const eng::Vec2 kItemPosition(-15, 0);

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

// A tab that the layout lacks arrives here as null and is skipped.
void setTextures(eng::ui::Button* button, const char* normal, const char* pressed, const char* disabled) {
    if (button) button->loadTextures(normal, pressed, disabled);
}
}  // namespace

// Null also when the pointer holds some other implementation of the interface, since the cast
// checks the real type.
CHeroListLayer* CHeroListLayer::Instance() { return dynamic_cast<CHeroListLayer*>(g_pHeroBagLayer); }

// The instance pointer is the seam's (an IHeroListLayer*), so the claim is written out here.
CHeroListLayer::CHeroListLayer() {
    // A second screen is logged but still takes the pointer over, so the newest one answers.
    if (g_pHeroBagLayer) logSecondInstance("CHeroListLayer", __LINE__);
    g_pHeroBagLayer = this;
    logCreateNow("CHeroListLayer", this, __FUNCTION__, __LINE__);
}

CHeroListLayer::~CHeroListLayer() {
    logDestroyNow("CHeroListLayer", this, __FUNCTION__, __LINE__);
    // Only the current holder clears the pointer: an older screen destroyed late must not wipe out
    // its successor.
    if (g_pHeroBagLayer == static_cast<IHeroListLayer*>(this)) g_pHeroBagLayer = nullptr;
    for (CTableViewEX* table : {m_pHeroTable, m_pSoulTable}) {
        if (!table) continue;
        // The table on show is still a child here and outlives this destructor body, so it must
        // lose its way back to this layer before the reference from CreateTable is given up.
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
        table->release();
    }
}

bool CHeroListLayer::init() {
    if (!initializeLayerFromJsonFile(HeroListLayout::kFile)) return false;
    m_pSortBtn = FindWidget(m_pLayoutRoot, HeroListLayout::kSortBtn);
    // Sorting is not offered: the button is neither shown nor touchable, for good.
    if (m_pSortBtn) m_pSortBtn->setEnabled(false);
    m_pHeroTab = Find<eng::ui::Button>(m_pLayoutRoot, HeroListLayout::kHeroTab);
    m_pSoulTab = Find<eng::ui::Button>(m_pLayoutRoot, HeroListLayout::kSoulTab);
    m_pHeroTabRed = FindWidget(m_pLayoutRoot, HeroListLayout::kHeroTabRed);
    m_pSoulTabRed = FindWidget(m_pLayoutRoot, HeroListLayout::kSoulTabRed);
    m_pCount = Find<eng::ui::Label>(m_pLayoutRoot, HeroListLayout::kCount);
    m_pCountTitle = FindWidget(m_pLayoutRoot, HeroListLayout::kCountTitle);
    OnTouchEnded(m_pHeroTab, [this] { HeroListBtn(); });
    OnTouchEnded(m_pSoulTab, [this] { HeroSoulBtn(); });
    // The soul table is left for the first visit to its tab; only the hero table is made at once.
    m_pHeroTable = CreateTable(kHeroTableZ);
    if (m_pHeroTable) addChild(m_pHeroTable, kHeroTableZ);
    ReloadHeroes();
    // While CreateTable ran, m_pHeroTable was still null and numberOfCellsInTableView answered 0,
    // so this reload is what first gives the table its rows.
    if (m_pHeroTable) m_pHeroTable->reloadData();
    return true;
}

// The caller gets a table that is not yet a child of anything, with one reference that belongs to
// this layer and is released in the destructor.
CTableViewEX* CHeroListLayer::CreateTable(int z) {
    CTableViewEX* table = CTableViewEX::create(this, kTableSize);
    if (!table) return nullptr;
    table->setDirection(eng::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    table->setPosition(kTablePosition);
    table->setDelegate(this);
    table->setZOrder(z);
    // Without this reference, removing the table from its parent on a tab change would destroy it
    // and leave the member dangling.
    table->retain();
    return table;
}

void CHeroListLayer::onEnter() {
    eng::Layer::onEnter();
    ShowMainBottomLayer(this);
    ShowMainTopLayer(this);
    if (g_sSkipInfoData.byActive) {
        // Back from a source jump: the jump's own callback refreshes the soul view.
        std::function<void()> callback = g_sSkipInfoData.callback;
        // Called through the local copy, so a callback that overwrites g_sSkipInfoData does not
        // destroy the function it is running in. An empty one is skipped because calling it would
        // throw.
        if (callback) callback();
    } else {
        // Refresh leaves the screen in hero mode whichever tab was open before, which is why the
        // hero tab can be drawn as pressed right after.
        Refresh();
        SetTabTextures(true);
    }
    OpenDifferentLayerNoviceGuide();
}

void CHeroListLayer::onExit() {
    HideMainBottomLayer();
    HideMainTopLayer();
    // Straight to the engine layer: this screen keeps its textures when it leaves.
    eng::Layer::onExit();
}

// Changes the list only. Refresh and init reload the hero table themselves, and ChooseHeroList
// does so when it puts the table back.
void CHeroListLayer::ReloadHeroes() {
    m_Heroes.clear();
    Data::g_player.GetBag().getHeroInBag(m_Heroes, true);
}

// A snapshot of pointers: a pile destroyed later stays in it until the next copy.
void CHeroListLayer::CopySouls() { m_Souls = Data::g_player.GetDebrisInContainerByType(0); }

// The count comes from m_Heroes, so ReloadHeroes has to run first; the two red marks ask the
// player directly.
void CHeroListLayer::RefreshMarks() {
    if (m_pCount) m_pCount->setText(std::to_string(m_Heroes.size()));
    HeroListCommon::SetShown(m_pSoulTabRed, Data::g_player.IsThereDebrisMakeAvailable(0));
    HeroListCommon::SetShown(m_pHeroTabRed, Data::g_player.IsThereOneHeroAvailableToPeiYang());
}

void CHeroListLayer::Refresh() {
    ReloadHeroes();
    RefreshMarks();
    // ChooseHeroList reloads the hero table as it puts it back, so the lines below are for a table
    // already on show.
    if (m_bSoulMode) {
        ChooseHeroList();
        return;
    }
    if (!m_pHeroTable) return;
    m_pHeroTable->reloadData();
    // The lowest offset depends on the content height, so it is asked for after the reload. The
    // jump is not animated.
    m_pHeroTable->setContentOffset(m_pHeroTable->minContainerOffset(), false);
}

void CHeroListLayer::ChooseHeroList() {
    // In hero mode this does nothing, so tapping the open hero tab keeps its scroll position.
    if (!m_bSoulMode) return;
    m_bSoulMode = false;
    if (m_pSoulTable && m_pSoulTable->getParent()) m_pSoulTable->removeFromParentAndCleanup(false);
    if (m_pHeroTable && !m_pHeroTable->getParent()) {
        addChild(m_pHeroTable, kHeroTableZ);
        // The hero list may have changed while the table was hidden, for instance by a compose,
        // and its cells would still hold the old pointers.
        m_pHeroTable->reloadData();
    }
    HeroListCommon::SetShown(m_pCount, true);
    HeroListCommon::SetShown(m_pCountTitle, true);
    if (m_pSortBtn) {
        m_pSortBtn->setVisible(true);
        m_pSortBtn->setTouchEnabled(true);
    }
}

// The open tab gets its "on" picture for both the normal and the pressed state; the other tab
// shows that picture only while held down.
void CHeroListLayer::SetTabTextures(bool heroTabPressed) {
    using namespace HeroListPictures;
    if (heroTabPressed) {
        setTextures(m_pHeroTab, kHeroTabOn, kHeroTabOn, kHeroTabNormal);
        setTextures(m_pSoulTab, kSoulTabOff, kSoulTabOn, kSoulTabOff);
    } else {
        setTextures(m_pHeroTab, kHeroTabNormal, kHeroTabOn, kHeroTabNormal);
        setTextures(m_pSoulTab, kSoulTabOn, kSoulTabOn, kSoulTabOff);
    }
}

// Unlike ChooseHeroList this has no early return, so a call while the soul tab is open works as a
// refresh.
void CHeroListLayer::HeroSoulSelectMode() {
    SetTabTextures(false);
    m_bSoulMode = true;
    if (m_pHeroTable && m_pHeroTable->getParent()) m_pHeroTable->removeFromParentAndCleanup(false);
    CopySouls();
    // The member is set before reloadData below, as numberOfCellsInTableView knows the soul table
    // only by comparing with it.
    if (!m_pSoulTable) m_pSoulTable = CreateTable(kSoulTableZ);
    if (m_pSoulTable && !m_pSoulTable->getParent()) {
        addChild(m_pSoulTable, kSoulTableZ);
        m_pSoulTable->reloadData();
    } else if (m_pSoulTable) {
        // Already shown (a source jump's refresh): the cells show the piles just copied, never
        // the counts, or a pile, of before.
        ReloadSoulTableInPlace();
    }
    HeroListCommon::SetShown(m_pCount, false);
    HeroListCommon::SetShown(m_pCountTitle, false);
}

void CHeroListLayer::HeroListBtn() {
    SetTabTextures(true);
    EventSystem::Sound::playEffect(kClickSound);
    ChooseHeroList();
}

void CHeroListLayer::HeroSoulBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    HeroSoulSelectMode();
}

void CHeroListLayer::RequestCompose(Data::CDebrisItem* soul) {
    if (!soul || !HeroListCommon::CheckConnected()) return;
    const int heroId = Data::HeroRowId(soul->GetDebrisHeroBase());
    // The message carries 16 bits: an id of 70000 would be cut to 4464 by the cast and name
    // another hero, so it is refused here.
    if (heroId <= 0 || heroId > 0xFFFF) return;
    if (!GameNet::SendNetRequest(GameNet::Build_NGH_GS_HERO_MAKE(static_cast<uint16_t>(heroId)), GameNet::ENetWait::Spinner))
        return;
    // Set only once the send has succeeded, so a failed request leaves no pile pending. A later
    // request replaces the earlier one.
    m_iPendingKind = soul->GetKind();
    m_iPendingId = soul->GetID();
}

void CHeroListLayer::ReloadSoulTableInPlace() {
    if (!m_pSoulTable) return;
    const eng::Vec2 offset = m_pSoulTable->getContentOffset();
    m_pSoulTable->reloadData();
    // The same place, inside what the new list can show (a list that grew from less than a
    // view rests at its top).
    const eng::Vec2 lo = m_pSoulTable->minContainerOffset(), hi = m_pSoulTable->maxContainerOffset();
    // With lo.y -350 and hi.y 0, an offset of -485 becomes -350 and -100 stays. If lo.y is above
    // hi.y the outer max lets lo.y win, a case std::clamp does not allow.
    m_pSoulTable->setContentOffset(eng::Vec2(offset.x, std::max(lo.y, std::min(hi.y, offset.y))), false);
}

// Searches the player's present piles, not m_Souls, whose pointers may be out of date by the time
// the reply comes.
Data::CDebrisItem* CHeroListLayer::PendingSoul() const {
    if (m_iPendingKind == 0) return nullptr;
    for (Data::CDebrisItem* soul : Data::g_player.GetDebrisInContainerByType(0))
        if (soul->GetKind() == m_iPendingKind && soul->GetID() == m_iPendingId) return soul;
    return nullptr;
}

void CHeroListLayer::ReceiveRaiseHeroFromServer(uint64_t newHeroId) {
    // Comes before the early return, so the waiting layer goes away even when the reply is
    // ignored.
    RemoveNetDelayLayer();
    Data::CDebrisItem* soul = PendingSoul();
    if (!soul) {
        LogAssert("compose reply without a pending soul", __FUNCTION__, __LINE__);
        ClearPending();
        return;
    }
    // Row and hero id are read now, while the pile surely exists.
    const SHeroBaseData* row = soul->GetDebrisHeroBase();
    const int composed = Data::HeroRowComposedHeroId(row);

    GameNet::SShowRaiseHero award;
    award.byKind = 1;
    award.wId = static_cast<uint16_t>(composed);
    award.dwCount = 1;
    GameNet::OpenDropItemFlyLayer({award});

    GameNet::SSCHero record;
    record.wHeroId = static_cast<uint16_t>(composed);
    record.qwUniqueId = newHeroId;
    record.wLevel = 1;
    record.wPos = Data::kNoPosition;
    // The hero belongs to this function until PutHero accepts it; a refused one is deleted here.
    // The pieces are spent in either case.
    if (Data::CHero* hero = Data::CHero::ConstructHero(record)) {
        if (!Data::g_player.PutHero(hero)) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "composed hero %llu not taken, dropped",
                            static_cast<unsigned long long>(newHeroId));
            delete hero;
        }
    }
    // Below 1 the player destroys the pile: the soul is not used after this.
    soul->SetDebrisPileNum(soul->GetPileNum() - Data::HeroRowPiecesToCompose(row));
    ClearPending();

    // m_Souls may still hold the destroyed pile, so it is copied anew before the reload hands its
    // entries to cells.
    CopySouls();
    ReloadSoulTableInPlace();
    // Before RefreshMarks, which shows the size of this list.
    ReloadHeroes();
    RefreshMarks();
}

eng::Size CHeroListLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CHeroListLayer::numberOfCellsInTableView(eng::TableView* table) {
    // A table still being made is neither yet: it asks before create() hands it back.
    if (table == m_pSoulTable) return static_cast<unsigned int>(m_Souls.size());
    if (table == m_pHeroTable) return static_cast<unsigned int>(m_Heroes.size());
    return 0;
}

eng::TableViewCell* CHeroListLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    if (table == m_pSoulTable) {
        const auto made = ItemTableCell<CHeroSoulListItem>(table, HeroListCells::kItemTag, kItemPosition);
        // A row past the end of the list keeps its cell as it is, with no read outside the vector.
        if (made.item && idx < m_Souls.size()) made.item->SetHeroSoulInfo(m_Souls[idx]);
        return made.cell;
    }
    const auto made = ItemTableCell<CHeroListItem>(table, HeroListCells::kItemTag, kItemPosition);
    if (made.item && idx < m_Heroes.size()) made.item->SetHeroInfo(m_Heroes[idx]);
    return made.cell;
}

}  // namespace Dunmarrow
