/*
 * Lets the player tick heroes from the bag and hands the choice on when OK is pressed. The choice
 * lives in the global g_ChooseHeroIndexList as bag positions, not pointers: cells add to it when
 * ticked and read it back when they are filled. On leaving, the mode decides who gets the result,
 * either the lineup screen or a pop-up for one hero. The mode must be set between creation and
 * onEnter, because the hero list is filtered by it there.
 */
#include "UI/HeroList/HeroSelectListLayer.h"

#include <algorithm>
#include <any>
#include <functional>

#include "Core/Logger.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/role/Bag.h"
#include "Data/role/EquipPicker.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/HeroList/HeroListCommon.h"
#include "UI/HeroList/HeroListItems.h"
#include "UI/HeroList/HeroListLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

// Null while no picker is open; the cells reach the mode and their sibling cells through it.
CHeroSelectListLayer* g_pHeroSelectListLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr int kGuideTickStep = 6;
constexpr int kGuideOkStep = 7;
const eng::Vec2 kTablePosition(15, 285);
const eng::Size kTableSize(740, 700);
const eng::Vec2 kItemPosition(-15, 0);

using Data::g_ChooseHeroIndexList;
using LoginLayouts::Find;
using LoginLayouts::FindWidget;

// Looks a bag position up in the shared choice, which decides whether a cell is drawn ticked.
bool chosen(uint16_t slot) {
    return std::find(g_ChooseHeroIndexList.begin(), g_ChooseHeroIndexList.end(), slot) != g_ChooseHeroIndexList.end();
}

// Does nothing unless the guide stands at the given step, so ordinary use of the picker leaves it
// alone.
void advanceGuide(int step) {
    if (IsTheSameGuideStepIds(step, 0) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
}

}  // namespace

// --- one hero --------------------------------------------------------------------------------

bool CHeroSelectListItem::init() {
    if (!eng::Layer::init()) return false;
    m_pRoot = HeroListCommon::BuildCell(this, SelectHeroItemLayout::kFile, HeroPicker::kPriority, &m_pTouchGroup);
    if (!m_pRoot) return false;
    m_pCheckBox = Find<eng::ui::CheckBox>(m_pRoot, SelectHeroItemLayout::kCheckBox);
    if (m_pCheckBox) {
        // The listener passes m_pCheckBox on, which already has the right type, and ignores the
        // sender it is given.
        m_pCheckBox->addEventListener(
            [this](eng::Ref*, eng::ui::CheckBoxEventType type) { listSelectedItemEvent(m_pCheckBox, type); });
    }
    return true;
}

void CHeroSelectListItem::SetHeroInfo(Data::CHero* hero, int mode) {
    // Stored before the return, so a cell given null also ignores ticks: listSelectedItemEvent
    // stops on a null hero.
    m_pHero = hero;
    if (!hero || !m_pRoot) return;
    // The base row can be null; picture, race, number and stars then fall back to 0.
    const SHeroBaseData* row = hero->GetBase();
    if (auto* picture = Find<eng::ui::ImageView>(m_pRoot, SelectHeroItemLayout::kPicture)) {
        picture->loadTexture(HeroListCommon::HeroPicture(row ? row->iPicId : 0));
        AddQualityPic(picture, hero->GetEvoQuality());
    }
    HeroListCommon::ShowRace(Find<eng::ui::ImageView>(m_pRoot, SelectHeroItemLayout::kRace), row ? row->iRace : 0);
    SetHeroNameEvoShow(Find<eng::ui::Label>(m_pRoot, SelectHeroItemLayout::kName), hero);
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, SelectHeroItemLayout::kNumber), "%d", row ? row->iNumber : 0);
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, SelectHeroItemLayout::kLevel), "Lv.%d", hero->GetLevel());
    HeroListCommon::SetNumber(Find<eng::ui::Label>(m_pRoot, SelectHeroItemLayout::kStrength), "%d",
                              static_cast<int>(hero->GetHeroBattleStrength()));
    auto* deckMark = Find<eng::ui::ImageView>(m_pRoot, SelectHeroItemLayout::kDeckMark);
    HeroListCommon::ShowDeckMark(deckMark, hero->GetDeckPos());
    // Has to follow ShowDeckMark, which sets the mark from the deck position.
    if (deckMark && mode == HeroPicker::kExploreMode) deckMark->setVisible(false);
    HeroListCommon::ShowStars(m_pRoot, SelectHeroItemLayout::kStars, row ? row->iQuality : 0);
    // Cells are reused while scrolling, so the tick is taken from the choice list and not from
    // what the box showed for its previous hero.
    if (m_pCheckBox) m_pCheckBox->setSelectedState(chosen(hero->GetBagPos()));
}

void CHeroSelectListItem::listSelectedItemEvent(eng::ui::CheckBox* sender, eng::ui::CheckBoxEventType type) {
    if (!sender || !m_pHero) return;
    // The box has already been toggled by the engine.
    const eng::Node* pickerLayout = g_pHeroSelectListLayer ? g_pHeroSelectListLayer->getLayoutRoot() : nullptr;
    if (IsInsideTouchRect(&HeroPicker::kOkAreaRect, 1, sender->getTouchEndPos(), pickerLayout)) {
        sender->setSelectedState(false);
        return;
    }
    // Tapping a ticked hero puts the tick back and leaves the choice alone, so a tick cannot be
    // taken off by tapping it again.
    if (type == eng::ui::CheckBoxEventType::Unselected) {
        sender->setSelectedState(true);
        return;
    }
    const int mode = g_pHeroSelectListLayer ? g_pHeroSelectListLayer->GetMode() : -1;
    // In these two modes the list is emptied before the push and ends with one position: with 12
    // chosen, ticking 30 leaves just 30. In other modes each tick adds to it.
    if (mode == HeroPicker::kLineupMode || mode == HeroPicker::kExploreMode) SelectOnlyOne();
    g_ChooseHeroIndexList.push_back(m_pHero->GetBagPos());
    advanceGuide(kGuideTickStep);
    OpenSameGuidesStep(kGuideOkStep, 0);
}

// Empties the choice, so the caller has to add its own position right after.
void CHeroSelectListItem::SelectOnlyOne() {
    const uint16_t own = m_pHero ? m_pHero->GetBagPos() : Data::kNoPosition;
    // With an empty list, or one holding just this hero, no other box needs to change and the loop
    // is skipped.
    const bool other = std::any_of(g_ChooseHeroIndexList.begin(), g_ChooseHeroIndexList.end(),
                                   [own](uint16_t slot) { return slot != own; });
    if (other && g_pHeroSelectListLayer) {
        // Goes over the cells made so far, which includes ones the table has set aside for reuse.
        for (CHeroSelectListItem* item : g_pHeroSelectListLayer->cells())
            if (item != this && item->checkBox()) item->checkBox()->setSelectedState(false);
    }
    g_ChooseHeroIndexList.clear();
}

// --- the picker ------------------------------------------------------------------------------

CHeroSelectListLayer::CHeroSelectListLayer() { DM_CLAIM_INSTANCE(g_pHeroSelectListLayer, CHeroSelectListLayer); }

CHeroSelectListLayer::~CHeroSelectListLayer() {
    DM_DROP_INSTANCE(g_pHeroSelectListLayer, CHeroSelectListLayer);
    // Gives back the reference taken for each item in tableCellAtIndex.
    for (CHeroSelectListItem* item : m_Cells) item->release();
    if (m_pTable) {
        // The table is still a child at this point and goes later than this body, so its pointers
        // to this layer are cleared first.
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
        m_pTable->release();
    }
}

bool CHeroSelectListLayer::init() {
    if (!CFilterLayer::initializeLayerFromJsonFile(SelectHeroLayout::kFile, HeroPicker::kPriority)) return false;
    if (eng::ui::Widget* sort = FindWidget(m_pLayoutRoot, SelectHeroLayout::kSortBtn)) sort->setEnabled(false);
    HeroListCommon::SetShown(FindWidget(m_pLayoutRoot, SelectHeroLayout::kLabel), false);
    if (eng::ui::Widget* ok = FindWidget(m_pLayoutRoot, SelectHeroLayout::kOkBtn)) {
        ok->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) OkBtn();
        });
    }
    // Starts without rows: m_Heroes is filled in onEnter, once the mode is known.
    m_pTable = CTableViewEX::create(this, kTableSize);
    if (!m_pTable) return false;
    m_pTable->setDirection(eng::ScrollViewDirection::Vertical);
    m_pTable->setVerticalFillOrder(eng::TableViewFillOrder::BottomUp);
    m_pTable->setPosition(kTablePosition);
    // The same priority as the layer and its cells, so the table takes its touches on their level.
    m_pTable->setTouchPriority(HeroPicker::kPriority);
    m_pTable->setDelegate(this);
    // Keeps m_pTable valid for the destructor whatever happens to the child list.
    m_pTable->retain();
    addChild(m_pTable);
    return true;
}

void CHeroSelectListLayer::onEnter() {
    CFilterLayer::onEnter();
    Refresh();
    OpenSameGuidesStep(kGuideTickStep, 0);
}

void CHeroSelectListLayer::Refresh() {
    m_Heroes.clear();
    Data::g_player.GetBag().getHeroInBag(m_Heroes, true);
    // These filters apply only while the lineup screen exists. The main role is never offered
    // then, and while a hero is being added those with a deck position are left out too.
    if (g_pPartnerLayer) {
        const bool adding = g_pPartnerLayer->IsAddingHero();
        m_Heroes.erase(std::remove_if(m_Heroes.begin(), m_Heroes.end(),
                                      [adding](const Data::CHero* hero) {
                                          const SHeroBaseData* row = hero->GetBase();
                                          if (row && row->IsMainRoleHeroId()) return true;
                                          return adding && hero->GetDeckPos() != Data::kNoPosition;
                                      }),
                       m_Heroes.end());
    }
    if (m_iMode == HeroPicker::kExploreMode) {
        const CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
        m_Heroes.erase(std::remove_if(m_Heroes.begin(), m_Heroes.end(),
                                      [treasure](const Data::CHero* hero) {
                                          // Without treasure data no hero is removed.
                                          return treasure && treasure->IsExploreHero(static_cast<unsigned short>(hero->GetID()));
                                      }),
                       m_Heroes.end());
    }
    if (!m_pTable) return;
    m_pTable->reloadData();
    // After the reload, since the lowest offset follows from the new row count.
    m_pTable->setContentOffset(m_pTable->minContainerOffset(), false);
}

void CHeroSelectListLayer::OkBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    advanceGuide(kGuideOkStep);
    ExitHeroSelectLayer();
}

// Modes other than these two just close the picker and leave the choice list filled.
void CHeroSelectListLayer::ExitHeroSelectLayer() {
    if (m_iMode == HeroPicker::kLineupMode) {
        // The lineup reads its adding flag while it takes the choice: clear it after.
        if (g_pPartnerLayer) {
            if (!g_ChooseHeroIndexList.empty()) g_pPartnerLayer->RecvDeckInfoAfterSelect();
            g_pPartnerLayer->ClearAddingHero();
        }
    } else if (m_iMode == HeroPicker::kExploreMode && !g_ChooseHeroIndexList.empty()) {
        // This mode keeps a single choice, so the front is the whole of it. A position that no
        // longer holds a hero opens nothing.
        if (Data::CHero* hero = Data::g_player.GetBag().getHeroByPos(g_ChooseHeroIndexList.front()))
            OpenPopup(kTreasureIconDoor, hero);
        // Emptied so the next picker does not open with this hero ticked.
        g_ChooseHeroIndexList.clear();
    }
    // Kept last: the parent's reference may be the final one, and then this object is gone when
    // the call returns.
    removeFromParentAndCleanup(true);
}

eng::Size CHeroSelectListLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int CHeroSelectListLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(m_Heroes.size());
}

eng::TableViewCell* CHeroSelectListLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A new cell has no child with this tag, so the cast gives null and an item is made; a reused
    // cell brings its own.
    auto* item = dynamic_cast<CHeroSelectListItem*>(cell->getChildByTag(HeroListCells::kItemTag));
    if (!item) {
        item = CHeroSelectListItem::create();
        if (!item) return cell;
        item->retain();  // the cells list outlives a cell the table lets go
        // Listed once, when made, so that SelectOnlyOne can reach its box; reused cells are not
        // added again.
        m_Cells.push_back(item);
        item->setPosition(kItemPosition);
        cell->addChild(item, 0, HeroListCells::kItemTag);
    }
    if (idx < m_Heroes.size()) item->SetHeroInfo(m_Heroes[idx], m_iMode);
    return cell;
}

void OpenHeroSelectListLayer(int mode) {
    // One picker at a time: a call while one is open is ignored, and its mode stays as it was.
    if (g_pHeroSelectListLayer) return;
    CHeroSelectListLayer* picker = CHeroSelectListLayer::create();
    if (!picker) return;
    // Before the picker joins the scene, because onEnter runs Refresh, which filters by mode. init
    // has already run by now and must not depend on it.
    picker->SetMode(mode);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(picker);
}

}  // namespace Dunmarrow
