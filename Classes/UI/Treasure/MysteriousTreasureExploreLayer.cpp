/*
 * Runs the exploration screen: hero slots at the top and one bottom panel that follows the state
 * of the selected box. Entering the screen prepares the ready heroes, draws the slots from the box
 * record and its table row, then picks a panel. Tapping a slot remembers its number and opens the
 * hero picker; the chosen hero comes back through updateIconImage, which stores it as ready and
 * switches to the preparation panel. The panels are reached through global pointers, and opening
 * one first removes the other two.
 */
#include "UI/Treasure/MysteriousTreasureExploreLayer.h"

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/HeroData.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/role/Hero.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/HeroList/HeroSelectListLayer.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Treasure/ExploreBottomLayers.h"
#include "UI/Treasure/TreasureCommon.h"
#include "UI/Treasure/TreasureLayouts.h"

namespace Dunmarrow {

CMysteriousTreasureExploreLayer* g_pTreasureExploreLayer = nullptr;

namespace {
constexpr unsigned kKindStringBase = 189;
constexpr unsigned kOddKindString = 208;
constexpr unsigned kEvenKindString = 209;
// Handed to the hero list when it is opened from a slot.
constexpr int kPickerMode = 41;
constexpr const char kEmptySlotPicture[] = "json/texture/pic/pic_qianghua_019.png";
constexpr const char kPortraitFormat[] = "json/texture/monster/a/m_a_%04d.png";
constexpr const char kBackgroundFormat[] = "json/texture/guanka/gk_%03d.png";

// The slot buttons carry consecutive tags in the layout, so slot 2 is found under kFirstSlotTag +
// 2.
std::string slotPath(int slot) { return std::to_string(TreasureExploreLayout::kFirstSlotTag + slot); }

// Gives 0 when the hero table or the hero's row is absent.
int heroPicture(unsigned heroId) {
    const SHeroBaseData* row = GGameDataMgr ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(heroId) : nullptr;
    return row ? row->iPicId : 0;
}

template <class Panel>
void removePanel(Panel*& panel) {
    // The panel's destructor clears the pointer once the last reference goes.
    if (panel) panel->removeFromParentAndCleanup(true);
    // Cleared at once because a reference held elsewhere can delay the destructor, and the Show
    // methods create a panel only when its pointer is null. Since the parameter is a reference,
    // this writes the global itself.
    panel = nullptr;
}
}  // namespace

CMysteriousTreasureExploreLayer::CMysteriousTreasureExploreLayer() {
    DM_CLAIM_INSTANCE(g_pTreasureExploreLayer, CMysteriousTreasureExploreLayer);
}

CMysteriousTreasureExploreLayer::~CMysteriousTreasureExploreLayer() {
    DM_DROP_INSTANCE(g_pTreasureExploreLayer, CMysteriousTreasureExploreLayer);
}

eng::ui::Widget* CMysteriousTreasureExploreLayer::find(const std::string& path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CMysteriousTreasureExploreLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(TreasureExploreLayout::kFile)) return false;
    // The slot number is captured by value, so each button keeps its own after the loop ends.
    for (int slot = 0; slot < kSlots; ++slot) OnTouchEnded(find(slotPath(slot)), [this, slot] { BtnSlot(slot); });
    OnTouchEnded(find(TreasureExploreLayout::kExitBtn), [this] { BtnExit(); });
    return true;
}

void CMysteriousTreasureExploreLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // Comes before ShowBottom so that a panel is never built ahead of this entry's ready-hero
    // setup.
    CMyseriousTreasureUIData::getInstance()->initializeReadyHero();
    ShowMainBottomLayer(this);
    ShowSelectBtn();
    ShowBottom();
}

void CMysteriousTreasureExploreLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

// Draws everything above the bottom panel. It needs both the box record, for state, kind and
// heroes, and the table row, for mission and slot count; if one is absent, the widgets stay as
// they were.
void CMysteriousTreasureExploreLayer::ShowSelectBtn() {
    CMyseriousTreasureUIData* data = CMyseriousTreasureUIData::getInstance();
    const int index = data->getSelectBox();
    const GameNet::_STreasureBox* box = data->getBox(index);
    const SMyseriousTreasureBaseData* row = SelectedTreasureRow();
    if (!box || !row) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "treasure box %d has no table row", index);
        return;
    }
    const int state = box->cState;
    const SMissionBaseData* mission =
        GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(row->iMissionId)) : nullptr;
    // The second mission info value numbers the background: 7 gives gk_007.png. Without a mission
    // row the layout's own background stays.
    if (mission) LoadNumberedPicture(find(TreasureExploreLayout::kBackground), kBackgroundFormat, mission->aiInfo[1]);
    LoadImage(find(TreasureExploreLayout::kNamePicture), TreasureHeadNamePic(index));
    // The name string is offset by the kind while the note depends on its parity: kind 3 takes
    // string 192 and note 208, kind 4 takes 193 and note 209.
    SetLabelText(find(TreasureExploreLayout::kKindLabel), Game::GameString(kKindStringBase + box->cKind));
    SetLabelText(find(TreasureExploreLayout::kKindNoteLabel), Game::GameString(box->cKind % 2 ? kOddKindString : kEvenKindString));
    const bool occupied = state == TBS_OCCUPIED;
    for (int slot = 0; slot < kSlots; ++slot) {
        eng::ui::Widget* button = find(slotPath(slot));
        if (!button) continue;
        // iHeroSlots counts the usable slots from the left: with 2, slots 0 and 1 are enabled and
        // slots 2 and 3 are disabled.
        const bool enabled = slot < row->iHeroSlots;
        button->setEnabled(enabled);
        // Heroes can be picked only while the box is occupied; once an exploration is running or
        // finished the slots just display its party.
        button->setTouchEnabled(occupied);
        eng::ui::Widget* portrait = LoginLayouts::FindWidget(button, TreasureExploreLayout::kSlotPortrait);
        // The empty picture goes in first, so a slot without a hero does not keep an earlier
        // portrait. Heroes recorded in the box are drawn only outside the occupied state; during
        // preparation the portraits come from updateIconImage.
        LoadImage(portrait, kEmptySlotPicture);
        if (!occupied && enabled && box->awHeroId[slot] != 0)
            LoadNumberedPicture(portrait, kPortraitFormat, heroPicture(box->awHeroId[slot]));
    }
    SetWidgetShown(find(TreasureExploreLayout::kImage4), occupied);
    SetWidgetShown(find(TreasureExploreLayout::kImage5), occupied);
    SetWidgetShown(find(TreasureExploreLayout::kExploringLabel), state == TBS_EXPLORING);
    SetWidgetShown(find(TreasureExploreLayout::kFinishedLabel), state == TBS_FINISHED);
}

// Picks the panel from the box state alone. The preparation panel is not among the choices, since
// it opens after a hero has been picked.
void CMysteriousTreasureExploreLayer::ShowBottom() {
    if (SelectedTreasureState() == TBS_OCCUPIED)
        ShowExploreBottomLayer1();
    else
        ShowExploreBottomLayer3();
}

void CMysteriousTreasureExploreLayer::ShowExploreBottomLayer1() {
    removePanel(g_pExploreBottomLayer2);
    removePanel(g_pExploreBottomLayer3);
    // A panel that is already open is kept, so calling this again neither stacks a second one nor
    // resets the first. The same holds for the other two Show methods.
    if (!g_pExploreBottomLayer1) addChild(CExploreBottomLayer1::create());
}

void CMysteriousTreasureExploreLayer::ShowExploreBottomLayer2() {
    removePanel(g_pExploreBottomLayer1);
    removePanel(g_pExploreBottomLayer3);
    if (!g_pExploreBottomLayer2) addChild(CExploreBottomLayer2::create());
}

void CMysteriousTreasureExploreLayer::ShowExploreBottomLayer3() {
    removePanel(g_pExploreBottomLayer1);
    removePanel(g_pExploreBottomLayer2);
    if (!g_pExploreBottomLayer3) addChild(CExploreBottomLayer3::create());
}

void CMysteriousTreasureExploreLayer::removeBottomLayer() {
    removePanel(g_pExploreBottomLayer1);
    removePanel(g_pExploreBottomLayer2);
    removePanel(g_pExploreBottomLayer3);
}

void CMysteriousTreasureExploreLayer::updateIconImage(Data::CHero* hero) {
    // The hero may be null, and the slot must lie in 0 to 3 because it selects both the button and
    // the ready-hero entry.
    if (!hero || m_iSelectSlot < 0 || m_iSelectSlot >= kSlots) return;
    eng::ui::Widget* button = find(slotPath(m_iSelectSlot));
    const SHeroBaseData* base = hero->GetBase();
    if (button && base)
        LoadNumberedPicture(LoginLayouts::FindWidget(button, TreasureExploreLayout::kSlotPortrait), kPortraitFormat, base->iPicId);
    // Stored before the preparation panel opens, because that panel lists the ready heroes.
    CMyseriousTreasureUIData::getInstance()->addHeroExplore(m_iSelectSlot, hero);
    ShowExploreBottomLayer2();
    // Refreshes explicitly: on a second pick the panel is already open, is not created anew, and
    // would otherwise still list the earlier heroes.
    if (g_pExploreBottomLayer2) g_pExploreBottomLayer2->ShowScrollView();
}

void CMysteriousTreasureExploreLayer::BtnSlot(int slot) {
    EventSystem::Sound::playEffect(kTreasureClickSound);
    // Must be set before the picker opens, as updateIconImage receives just the hero and takes the
    // slot from here.
    m_iSelectSlot = slot;
    OpenHeroSelectListLayer(kPickerMode);
}

void CMysteriousTreasureExploreLayer::BtnExit() {
    EventSystem::Sound::playEffect(kTreasureClickSound);
    // The panels go before the interface changes, leaving all three pointers null for the next
    // exploration screen.
    removeBottomLayer();
    Game::CRootScene::OpenInterface(Game::UILT_MysteriousTreasure);
}

}  // namespace Dunmarrow
