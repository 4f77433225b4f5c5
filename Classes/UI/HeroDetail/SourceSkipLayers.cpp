// Safe forms: a soul row shows at most six stages (it holds six mission ids) and a material
// row at most eight sources; a source index is checked against what the row holds before use;
// every jump that closes the pop-ups does so as its last step (the close destroys the pop-up).
#include "UI/HeroDetail/SourceSkipLayers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Bag.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Item.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/RewardTable.h"
#include "UI/HeroDetail/HeroDetailLayouts.h"
#include "UI/HeroDetail/HeroDetailSeams.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/HeroItemSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Stage/EliteLevelLayer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "UI/Common/WidgetHelpers.h"

namespace Dunmarrow {

namespace {

HeroSoulSkipLayer* g_pHeroSoulSkipInstance = nullptr;
MaterialSkipLayer* g_pMaterialSkipInstance = nullptr;

constexpr int kClickSound = 2;
constexpr int kPopupZ = 3;
constexpr int kSoulKind = 7;          // hero souls among the debris
constexpr int kStageListKind = 1;     // a soul row listing stages (else a text)
constexpr int kDungeonSource = 1;     // a material source in the material event dungeon
constexpr int kMaterialLevelLimit = 5;  // Open_MateialForEvo
constexpr unsigned kChapterText = 134, kHeldText = 148, kDungeonUpper = 68, kDungeonLower = 69;
constexpr unsigned kStageUpper = 62, kNotReachedText = 70, kDungeonLockedText = 142;
// Indexed by race minus one, so only races 1 to 3 may be looked up here.
const char* const kRacePictures[3] = {"json/texture/pic/pic_timu_lan.png", "json/texture/pic/pic_timu_hong.png",
                                      "json/texture/pic/pic_timu_huang.png"};

// Passes a null parent on as null, so a missing button simply yields missing labels, which setText
// skips.
eng::ui::Widget* child(eng::ui::Widget* parent, int tag) { return parent ? parent->getChildWidgetByTag(tag) : nullptr; }

// The cast gives null for a missing widget and for one that is not a label; both are ignored.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

// Gives an empty string when the table, the row or its name is absent, never null, because callers
// turn the result into a std::string.
const char* missionName(int missionId) {
    const SMissionBaseData* row =
        GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(missionId)) : nullptr;
    return row && row->szName ? row->szName : "";
}

void tip(unsigned text) { Game::CRootScene::ShowSystemTips(Game::GameString(text)); }

// A pop-up started by a screen takes it as its top level; elsewhere it goes on the first
// overlay node.
void addPopup(CFilterLayer* popup, eng::Node* parent) {
    if (!parent) {
        Game::CRootScene::sharedRootScene()->Add1stNodeChild(popup);
        return;
    }
    // A parent that is not a CGameBaseLayer skips this step and just holds the pop-up as a child.
    if (auto* screen = dynamic_cast<CGameBaseLayer*>(parent)) popup->initTopLevel(screen, false);
    parent->addChild(popup, kPopupZ);
}
}  // namespace

HeroSoulSkipLayer* HeroSoulSkipInstance() { return g_pHeroSoulSkipInstance; }
MaterialSkipLayer* MaterialSkipInstance() { return g_pMaterialSkipInstance; }

// --- the shared buttons ----------------------------------------------------------------------

bool CSourceSkipLayer::initSources(const char* file, const char* closePath) {
    if (!initializeLayerFromJsonFile(file, kPriority)) return false;
    for (int i = 0; i < kButtons; ++i) {
        m_pButtons[i] = child(m_pLayoutRoot, SourceLayout::kFirstButtonTag + i);
        // The index is captured by value, so each handler keeps its own. SkipBtn is virtual: the
        // touch lands in the soul or the material version.
        OnTouchEnded(m_pButtons[i], [this, i] { SkipBtn(i); });
    }
    // CloseBtn is virtual too, which lets the material pop-up do its guide step before the shared
    // close.
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, closePath), [this] { CloseBtn(); });
    return true;
}

// Hides the tail of the button row: with 5 sources, buttons 5 to 7 go. A negative start counts as
// 0, and a start of 8 hides nothing.
void CSourceSkipLayer::hideSourcesFrom(int first) {
    for (int i = std::max(first, 0); i < kButtons; ++i) {
        if (!m_pButtons[i]) continue;
        m_pButtons[i]->setVisible(false);
        m_pButtons[i]->setTouchEnabled(false);
    }
}

void CSourceSkipLayer::showSource(int i) {
    if (!m_pButtons[i]) return;
    m_pButtons[i]->setVisible(true);
    m_pButtons[i]->setTouchEnabled(true);
}

void CSourceSkipLayer::CloseBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    // Drops the pending jump and closes both pop-ups, this one included: nothing may follow.
    RestSkipData();
    // A free function that works from the two instance pointers, so no member of this object is
    // used after the reset.
    CloseSourceSkipLayers();
}

// --- hero souls ------------------------------------------------------------------------------

HeroSoulSkipLayer::HeroSoulSkipLayer() { DM_CLAIM_INSTANCE(g_pHeroSoulSkipInstance, HeroSoulSkipLayer); }

HeroSoulSkipLayer::~HeroSoulSkipLayer() { DM_DROP_INSTANCE(g_pHeroSoulSkipInstance, HeroSoulSkipLayer); }

bool HeroSoulSkipLayer::init() { return initSources(SoulSourceLayout::kFile, SoulSourceLayout::kCloseBtn); }

void HeroSoulSkipLayer::onExit() {
    leaveInstance(g_pHeroSoulSkipInstance, this);
    CFilterLayer::onExit();
}

// Fills the whole pop-up for one hero: heading and held count first, then either the stage buttons
// or the text of the source row. The caller is only stored here; SkipBtn hands it on with the
// pending jump.
void HeroSoulSkipLayer::SetSkipBoardInfo(int heroId, int caller) {
    m_iHeroId = heroId;
    m_iCaller = caller;
    // With the flag down RefreshSoulNum paints this pop-up alone. It goes up right after, so later
    // calls, such as the one made through the jump's callback, also refresh the breakthrough souls
    // and the hero bag.
    m_bRefreshReady = false;
    RefreshSoulNum();
    m_bRefreshReady = true;
    m_pRow = GGameDataMgr ? GGameDataMgr->m_SkipToHeroSoulData.GetSkipHeroSoulDataBaseByID(heroId) : nullptr;
    // Cleared before the row is examined, so that a text row or a missing row leaves SkipBtn
    // without a valid index.
    m_iStages = 0;
    eng::ui::Widget* text = LoginLayouts::FindWidget(m_pLayoutRoot, SoulSourceLayout::kText);
    if (m_pRow && m_pRow->iValue == kStageListKind) {
        if (text) text->setVisible(false);
        // The count comes from the data table, while aiPlace holds six ids: 9 becomes 6 and -1
        // becomes 0, which keeps the loop and SkipBtn inside the array.
        m_iStages = std::clamp(m_pRow->iPlaceNum, 0, kMaxStages);
        for (int i = 0; i < m_iStages; ++i)
            SetOneItemInfo(i, child(m_pButtons[i], SourceLayout::kUpperLabel), child(m_pButtons[i], SourceLayout::kLowerLabel),
                           m_pButtons[i]);
        // With 4 stages this hides buttons 4 to 7. Even a full list leaves the last two of the
        // eight shared buttons unused.
        hideSourcesFrom(m_iStages);
        return;
    }
    // A text row or no row at all: no button stays, and the text shows only when there is a row to
    // take it from.
    hideSourcesFrom(0);
    if (text) {
        text->setVisible(m_pRow != nullptr);
        setText(text, m_pRow && m_pRow->szText ? m_pRow->szText : "");
    }
}

void HeroSoulSkipLayer::SetOneItemInfo(int i, eng::ui::Widget* chapterLabel, eng::ui::Widget* stageLabel,
                                       eng::ui::Widget* button) {
    // The limit is the array size, not m_iStages. A missing button ends the call, while missing
    // labels are tolerated further down.
    if (!m_pRow || i < 0 || i >= kMaxStages || !button) return;
    button->setVisible(true);
    button->setTouchEnabled(true);
    const int mission = m_pRow->aiPlace[i];
    // The chapter is looked up by the elite mission it contains. When none is found the upper
    // label is emptied, so it does not keep an earlier text.
    const SChapterBaseData* chapter = GGameDataMgr ? GGameDataMgr->m_ChapterBaseData.GetChapterBaseByEliteMissionID(mission) : nullptr;
    setText(chapterLabel, chapter ? Game::FormatGameStringInt(kChapterText, chapter->aiValue[0]) : std::string());
    setText(stageLabel, missionName(mission));
}

// Serves both the first fill and the return from a stage, where it is the jump's callback. An
// unknown hero leaves picture, name and race untouched, but the held count is written in either
// case.
void HeroSoulSkipLayer::RefreshSoulNum() {
    const SHeroBaseData* hero = GGameDataMgr ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(static_cast<unsigned>(m_iHeroId)) : nullptr;
    if (hero) {
        eng::ui::Widget* picture = LoginLayouts::FindWidget(m_pLayoutRoot, SoulSourceLayout::kPicture);
        LoadNumberedPicture(picture, RewardTable::kHeroPicFormat, hero->iPicId);
        setText(LoginLayouts::FindWidget(m_pLayoutRoot, SoulSourceLayout::kName), hero->szName ? hero->szName : "");
        // Race 1 takes picture 0 and race 3 picture 2. Any other value would index outside the
        // array, so the picture is left as it is.
        if (hero->iRace >= 1 && hero->iRace <= 3) {
            if (auto* race = LoginLayouts::Find<eng::ui::ImageView>(m_pLayoutRoot, SoulSourceLayout::kRace))
                race->loadTexture(kRacePictures[hero->iRace - 1]);
        }
    }
    // No debris entry for this hero means none are held, shown as 0.
    const Data::CDebrisItem* souls = Data::g_player.GetTheDebrisForIdAndType(kSoulKind, m_iHeroId);
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, SoulSourceLayout::kHeld), std::to_string(souls ? souls->GetPileNum() : 0));
    if (!m_bRefreshReady) return;
    RefreshBreakthroughSouls();
    // The bag is re-sorted into its soul mode only if it exists and its hero list is running.
    if (g_pHeroBagLayer && g_pHeroBagLayer->IsHeroListRunning()) g_pHeroBagLayer->HeroSoulSelectMode();
}

void HeroSoulSkipLayer::SkipBtn(int i) {
    EventSystem::Sound::playEffect(kClickSound);
    // m_iStages is 0 for a text row, so every index is refused then.
    if (!m_pRow || i < 0 || i >= m_iStages) return;
    const int mission = m_pRow->aiPlace[i];
    // The comparison is strict: with dwEliteMissionId at 20105, mission 20104 opens and 20105 gets
    // the not-reached tip. Zero is refused explicitly, and a negative id becomes a huge unsigned
    // number and is refused as well.
    if (mission != 0 && static_cast<uint32_t>(mission) < Data::g_PassMissionInfo.dwEliteMissionId) {
        // The jump is made pending before the stage box opens. The callback captures a bare this,
        // so it may run only while this pop-up is alive.
        SetSkipData(m_iCaller, m_iHeroId, this, [this] { RefreshSoulNum(); });
        OpenEliteInnerLayer(mission);
        return;
    }
    tip(kNotReachedText);
}

// --- materials -------------------------------------------------------------------------------

MaterialSkipLayer::MaterialSkipLayer() { DM_CLAIM_INSTANCE(g_pMaterialSkipInstance, MaterialSkipLayer); }

MaterialSkipLayer::~MaterialSkipLayer() { DM_DROP_INSTANCE(g_pMaterialSkipInstance, MaterialSkipLayer); }

bool MaterialSkipLayer::init() { return initSources(MaterialSourceLayout::kFile, MaterialSourceLayout::kCloseBtn); }

void MaterialSkipLayer::onExit() {
    leaveInstance(g_pMaterialSkipInstance, this);
    CFilterLayer::onExit();
}

// Fills the pop-up for one item. The ids are stored first because ShowMaterialNum reads m_iItemId;
// caller and hero are kept for SetSkipData. Row and source count are cleared before the early
// return, so an unknown item cannot leave buttons that act on an earlier row.
void MaterialSkipLayer::SetSkipMateialBoardInfo(int itemId, int caller, int heroId) {
    m_iItemId = itemId;
    m_iCaller = caller;
    m_iHeroId = heroId;
    m_iSources = 0;
    m_pRow = nullptr;
    ShowMaterialNum();
    const SItemBaseData* item = GGameDataMgr ? GGameDataMgr->m_ItemBaseData.GetItemBaseByID(itemId) : nullptr;
    if (!item) {
        hideSourcesFrom(0);
        return;
    }
    LoadNumberedPicture(LoginLayouts::FindWidget(m_pLayoutRoot, MaterialSourceLayout::kPicture), RewardTable::kItemPicFormat, item->GetPicId());
    eng::ui::Widget* name = LoginLayouts::FindWidget(m_pLayoutRoot, MaterialSourceLayout::kName);
    setText(name, item->szName ? item->szName : "");
    // Only qualities 1 to 6 are passed to the colour lookup; for others the name keeps its current
    // colour.
    if (name && item->GetQuality() >= 1 && item->GetQuality() <= 6) name->setColor(GetQualityColor(item->GetQuality()));
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, MaterialSourceLayout::kDescription),
            item->szDescription ? item->szDescription : "");
    // No manager test is needed here: a non-null item can only have come from it.
    m_pRow = GGameDataMgr->m_SkipToMaterialData.GetSkipMaterialBaseByID(itemId);
    // No row means no sources. The upper limit of 8 matches both the row and the number of shared
    // buttons, so i is valid for each.
    m_iSources = m_pRow ? std::clamp(m_pRow->iPlaceNum, 0, kMaxSources) : 0;
    for (int i = 0; i < m_iSources; ++i)
        SetOneItemInfo(i, child(m_pButtons[i], SourceLayout::kUpperLabel), child(m_pButtons[i], SourceLayout::kLowerLabel),
                       m_pButtons[i], child(m_pButtons[i], SourceLayout::kDungeonMark));
    hideSourcesFrom(m_iSources);
}

// Each source is a pair: a kind and a value. The dungeon kind shows two fixed texts; for any other
// kind the value is taken as a mission id.
void MaterialSkipLayer::SetOneItemInfo(int i, eng::ui::Widget* upperLabel, eng::ui::Widget* lowerLabel,
                                       eng::ui::Widget* button, eng::ui::Widget* mark) {
    if (!m_pRow || i < 0 || i >= kMaxSources || !button) return;
    button->setVisible(true);
    button->setTouchEnabled(true);
    const int kind = m_pRow->aiPlace[i][0], value = m_pRow->aiPlace[i][1];
    // Written for both outcomes, so a button that showed a dungeon before loses the mark when it
    // is filled with a stage.
    if (mark) mark->setVisible(kind == kDungeonSource);
    if (kind == kDungeonSource) {
        setText(upperLabel, Game::GameString(kDungeonUpper));
        setText(lowerLabel, Game::GameString(kDungeonLower));
        return;
    }
    // The number shown is the mission id divided by 10000 with the remainder dropped: 30012 gives
    // 3.
    setText(upperLabel, Game::FormatGameStringInt(kStageUpper, value / 10000));
    setText(lowerLabel, missionName(value));
}

// Updates only this pop-up's count, with 0 when the bag has no such item. The first fill uses it
// directly, so opening the pop-up does not refresh the evolution materials.
void MaterialSkipLayer::ShowMaterialNum() {
    const Data::CItem* item = Data::g_player.GetBag().getItemInBagById(m_iItemId);
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, MaterialSourceLayout::kCount),
            Game::FormatGameStringInt(kHeldText, item ? item->GetPileNum() : 0));
}

// The jump's callback. It adds the evolution materials to the count, since both can have changed
// while the player was in a stage.
void MaterialSkipLayer::RefreshMaterialNum() {
    ShowMaterialNum();
    RefreshEvolutionMaterials();
}

void MaterialSkipLayer::SkipBtn(int i) {
    EventSystem::Sound::playEffect(kClickSound);
    if (!m_pRow || i < 0 || i >= m_iSources) return;
    // Copied into locals, so the value used for the jump does not depend on the row later.
    const int kind = m_pRow->aiPlace[i][0], value = m_pRow->aiPlace[i][1];
    if (kind == kDungeonSource) {
        const int level = g_iLevelLimit[kMaterialLevelLimit];
        // Reaching the limit is enough: with a limit of 30, level 29 gets the tip naming 30 and
        // level 30 goes on.
        if (Data::g_player.GetPlayerData().wLevel < level) {
            Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(kDungeonLockedText, level).c_str());
            return;
        }
        SetMaterialFinger(value);  // opens the hub first when it does not exist
        Game::CRootScene::OpenInterface(kEventMaterialInterface);
        // No jump stays pending; this also closes both pop-ups, this one included: nothing may follow.
        RestSkipData();
        CloseSourceSkipLayers();
        return;
    }
    // Unlike the elite test, the mission equal to dwMissionId is allowed: at 30012, mission 30012
    // opens and 30013 does not. The max turns a negative value into 0 instead of a huge unsigned
    // number, so it passes this test.
    if (Data::g_PassMissionInfo.dwMissionId < static_cast<uint32_t>(std::max(value, 0))) {
        tip(kNotReachedText);
        return;
    }
    // Set before the box opens, like the soul jump, but with the refresh that also covers the
    // evolution materials.
    SetSkipData(m_iCaller, m_iHeroId, this, [this] { RefreshMaterialNum(); });
    OpenEliteInnerLayer(value);
}

void MaterialSkipLayer::CloseBtn() {
    // The guide must move on before the shared close, which destroys this object. A jump to the
    // dungeon closes the pop-ups without passing here, so it does not advance the guide.
    if (IsNercomerGuideId(kGuideStep) && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    CSourceSkipLayer::CloseBtn();
}

// --- openers ---------------------------------------------------------------------------------

void OpenHeroSoulSkipLayer(eng::Node* parent, int heroId, int caller) {
    // A second request is dropped even when it names another hero: the open pop-up keeps its
    // contents until it is closed.
    if (g_pHeroSoulSkipInstance) return;
    HeroSoulSkipLayer* layer = HeroSoulSkipLayer::create();
    if (!layer) return;
    // Added before it is filled: the new layer is autoreleased, and the parent is what keeps it
    // alive.
    addPopup(layer, parent);
    layer->SetSkipBoardInfo(heroId, caller);
}

// Follows the same steps as the soul opener. The hero is not shown in the pop-up; it travels with
// the pending jump.
void OpenMaterialSkipLayer(eng::Node* parent, int itemId, int caller, int heroId) {
    if (g_pMaterialSkipInstance) return;
    MaterialSkipLayer* layer = MaterialSkipLayer::create();
    if (!layer) return;
    addPopup(layer, parent);
    layer->SetSkipMateialBoardInfo(itemId, caller, heroId);
}

void CloseSourceSkipLayers() {
    // Each removal destroys its pop-up (only its parent holds it, or the pending jump, just reset).
    if (g_pHeroSoulSkipInstance) g_pHeroSoulSkipInstance->removeFromParentAndCleanup(true);
    // Tested separately from the soul pop-up, because either can be open without the other.
    if (g_pMaterialSkipInstance) g_pMaterialSkipInstance->removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
