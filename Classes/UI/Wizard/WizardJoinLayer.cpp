/*
 * Shows either the entrants before the race or the sorted standings after a heat, in one layer
 * whose show type picks the row model, the row filler and what the next button does.
 * updateWizardJoinLayer creates the layer, fills it and then adds it to the scene;
 * WizardJoinLayerOpener offers the same through an interface. The next button takes the layer down
 * and then enters the battle, continues to the next wave or sends the race result. g_pWizardLayer
 * points at the newest instance while it lives.
 */
#include "UI/Wizard/WizardJoinLayer.h"

#include <cstdio>
#include <string>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/WizardRaceData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/WarFront.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Stage/BattleEntry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "UI/Wizard/WizardLayouts.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
constexpr unsigned kBattleValueString = 128;
const eng::Color3B kOwnRow(241, 242, 157);
const eng::Color3B kOtherRow(255, 255, 255);

// The robot test comes first, so a robot's row is never coloured as the player's own, whatever
// role id it carries.
bool ownRow(const strWizardPlayerInfo& e) {
    return e.iKind != strWizardPlayerInfo::KIND_ROBOT && e.sInfo.qwRoleId == Data::g_player.GetPlayerData().qwRoleID;
}

void setLabel(eng::ui::Widget* row, const char* path, const std::string& text) {
    if (auto* label = LoginLayouts::Find<eng::ui::Label>(row, path)) label->setText(text);
}

// Two decimals of a second: 12340 ms gives "12.34".
std::string secondsText(uint32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ms / 1000.0);
    return text;
}

// The stored name is cut to its valid prefix already; an empty one keeps the layout's text.
void setName(eng::ui::Widget* row, const char* path, const strWizardPlayerInfo& e) {
    if (e.sInfo.szName[0] != '\0') setLabel(row, path, e.sInfo.szName);
}

// Fills what both row models have in common; the paths are passed in because each model has its
// own set. Gender 1 takes portrait 6, every other value portrait 5.
void fillCommon(eng::ui::Widget* row, const strWizardPlayerInfo& e, const char* back, const char* portrait,
                const char* name, const char* level) {
    if (eng::ui::Widget* image = LoginLayouts::FindWidget(row, back)) image->setColor(ownRow(e) ? kOwnRow : kOtherRow);
    LoadNumberedPicture(LoginLayouts::FindWidget(row, portrait), WizardPictures::kPortrait, e.sInfo.byGender == 1 ? 6 : 5);
    setName(row, name, e);
    setLabel(row, level, "LV: " + std::to_string(e.sInfo.wLevel));
}

// The mission follows the player's current level. It is 0 when the game data is absent or no match
// row fits that level.
int raceMission() {
    if (!GGameDataMgr) return 0;
    const SWizardMatchData* match = GGameDataMgr->m_WizardMatchData.getWizardMatchBase(Data::g_player.GetPlayerData().wLevel);
    return match ? match->iMissionId : 0;
}

// Waves of the mission being fought: the front's row, else the race mission's.
int waveCount() {
    // With no row from either source the count is 0, and OnNext then treats the heat as the last
    // one.
    const SMissionBaseData* row = Front::g_WarFront.GetMissionData();
    if (!row && GGameDataMgr) row = GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(g_iMissionID));
    return row ? row->GetWaveNum() : 0;
}

// Holds no state. The int passed with a heat result is not used, because the layer reads the
// standings from the race manager.
class CJoinOpener : public IWizardHeatResult {
public:
    void showHeatResult(int) override { updateWizardJoinLayer(WST_ROUND_RESULT); }
    void showJoinList() override { updateWizardJoinLayer(WST_JOIN_LIST); }
};

}  // namespace

// A second instance is logged but still takes over the global pointer.
CWizardJoinLayer::CWizardJoinLayer() {
    if (g_pWizardLayer) logSecondInstance("CWizardJoinLayer", __LINE__);
    g_pWizardLayer = this;
    logCreateNow("CWizardJoinLayer", this, __FUNCTION__, __LINE__);
}

CWizardJoinLayer::~CWizardJoinLayer() {
    logDestroyNow("CWizardJoinLayer", this, __FUNCTION__, __LINE__);
    // Cleared only when it still points here: if a newer layer has taken over, destroying the
    // older one must not wipe the newer one's pointer.
    if (g_pWizardLayer == static_cast<IWizardLayer*>(this)) g_pWizardLayer = nullptr;
}

bool CWizardJoinLayer::init() {
    if (!initializeLayerFromJsonFile(WizardJoinLayout::kFile, kPriority)) return false;
    m_pList = LoginLayouts::Find<eng::ui::ListView>(m_pLayoutRoot, WizardJoinLayout::kList);
    if (m_pList) m_pList->setClippingEnabled(true);
    m_pNext = LoginLayouts::FindWidget(m_pLayoutRoot, WizardJoinLayout::kNextBtn);
    OnTouchEnded(m_pNext, [this] {
        EventSystem::Sound::playEffect(kClickSound);
        OnNext();
    });
    return true;
}

// Call this before the button can be used: the type stored here selects OnNext's branch as well as
// the rows.
void CWizardJoinLayer::jsonShowInfo(int type) {
    m_iShowType = type;
    initialize_JoinInfo();
}

// Rebuilds the list from the race manager. A missing list, an unknown type or a model that fails
// to load returns early, before the old rows are removed, so the list then stays as it was.
void CWizardJoinLayer::initialize_JoinInfo() {
    if (!m_pList) return;
    CEventWizardManager& race = *CEventWizardManager::sharedEventWizardManager();
    // Borrowed pointers: they are read during this call and neither kept nor freed.
    std::vector<strWizardPlayerInfo*> entrants;
    const char* model = nullptr;
    if (m_iShowType == WST_JOIN_LIST) {
        model = WizardJoinItemLayout::kFile;
        race.getNameListInfo(entrants);
    } else if (m_iShowType == WST_ROUND_RESULT) {
        model = WizardRoundItemLayout::kFile;
        race.getSortListInfo(entrants);
    } else {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "[TOLVE]: INFO: the show type not handled!");
        return;
    }
    eng::ui::Layout* item = eng::ui::LayoutReader::loadPanel(model);
    if (!item) return;
    // The list must be emptied first because the loop finds the row it has just pushed by index i;
    // leftover rows would shift the count and entrants would be written into old rows. The model
    // must be set before the first push, which makes its row from it.
    m_pList->removeAllItems();
    m_pList->setItemModel(item);
    for (size_t i = 0; i < entrants.size(); ++i) {
        m_pList->pushBackDefaultItem();
        if (m_iShowType == WST_JOIN_LIST)
            initialize_JsonItemInfo(m_pList, static_cast<int>(i), entrants[i]);
        else
            initialize_RoundJsonItemInfo(m_pList, static_cast<int>(i), entrants[i]);
    }
    m_pList->refreshView();
}

void CWizardJoinLayer::initialize_JsonItemInfo(eng::ui::ListView* list, int i, const strWizardPlayerInfo* e) {
    eng::ui::Widget* row = list ? list->getItem(i) : nullptr;
    if (!row || !e) return;
    using namespace WizardJoinItemLayout;
    fillCommon(row, *e, kBack, kPortrait, kName, kLevel);
    setLabel(row, kBattleValue, Game::FormatGameString(kBattleValueString, {e->sInfo.dwBattleValue}));
}

void CWizardJoinLayer::initialize_RoundJsonItemInfo(eng::ui::ListView* list, int i, const strWizardPlayerInfo* e) {
    eng::ui::Widget* row = list ? list->getItem(i) : nullptr;
    if (!row || !e) return;
    using namespace WizardRoundItemLayout;
    fillCommon(row, *e, kBack, kPortrait, kName, kLevel);
    // The place comes from the position in the sorted list, not from iRank. Row 0 is place 1:
    // badge picture 4 with digit 1 laid over it. Row 3 is place 4 and gets number picture 4 with
    // no overlay.
    const int place = i + 1;
    if (eng::ui::Widget* badge = LoginLayouts::FindWidget(row, kPlace)) {
        if (place <= 3) {
            LoadNumberedPicture(badge, WizardPictures::kPlaceBadge, place + 3);
            char digit[96];
            std::snprintf(digit, sizeof digit, WizardPictures::kTopDigit, place);
            if (eng::ui::ImageView* number = eng::ui::ImageView::create(digit)) {
                // Half the badge's width and height, as the digit is the badge's child and is
                // placed relative to it.
                number->setPosition(eng::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
                badge->addChild(number);
            }
        } else {
            LoadNumberedPicture(badge, WizardPictures::kPlaceNumber, place);
        }
    }
    setLabel(row, kLastTime, secondsText(e->uLastTime));
    setLabel(row, kTotalTime, secondsText(e->uTotalTime));
    if (auto* change = LoginLayouts::Find<eng::ui::ImageView>(row, kRankChange)) {
        // A previous rank of 0 means there is nothing to compare with: the picture is hidden and
        // the label below reads "---".
        change->setVisible(e->iPreRank != 0);
        if (e->iPreRank != 0) {
            // A smaller rank is a better one: going from 5 to 2 shows kBetter, from 2 to 5 kWorse.
            const char* picture = e->iRank == e->iPreRank ? WizardPictures::kSame
                                  : e->iRank > e->iPreRank ? WizardPictures::kWorse
                                                           : WizardPictures::kBetter;
            change->loadTexture(picture);
        }
    }
    setLabel(row, kPreRank, e->iPreRank == 0 ? std::string("---") : std::to_string(e->iPreRank));
}

// Each branch removes the layer before it starts what follows. Every path must reach the release
// at the end; an early return added in between would leak the layer.
void CWizardJoinLayer::OnNext() {
    retain();  // the pop-up leaves its node before the battle calls below return
    if (m_iShowType == WST_ROUND_RESULT) {
        // The heat just finished is the front's current one.
        const bool last = Front::g_WarFront.GetWaveIndex() + 1 >= waveCount();
        // The wave index counts from 0, so with 3 waves index 2 is the last (2 + 1 >= 3) and sends
        // the race message, while 0 and 1 raise the monster-dead event that carries the battle on.
        removeFromParent();
        if (last)
            Battle::CBattleLayerData::SharedBattleBaseData()->sendPveWizardMsg();
        else
            Event::generaterMonsterDeadEffectCallBackEvent();
    } else if (m_iShowType == WST_JOIN_LIST) {
        removeFromParent();
        // The overlay only when the battle went ahead: a refused entry sends nothing.
        if (Game::OpenInterfaceBattleLayer(static_cast<unsigned>(raceMission()), 0, Battle::BPT_Wizard, 0))
            AddNetDelayLayer(true);
    } else {
        // An unknown type just closes the layer.
        removeFromParent();
    }
    release();
}

void CWizardJoinLayer::closeLayer() { removeFromParent(); }

// The rows are filled before the layer joins the scene, so it never appears empty while they load.
// Each call makes a new layer and does not remove an earlier one.
void updateWizardJoinLayer(EnumWizardShowType type) {
    CWizardJoinLayer* layer = CWizardJoinLayer::create();
    if (!layer) return;
    layer->jsonShowInfo(type);
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

// The opener is a function-local static: it is made on the first call, lasts until the program
// ends, and callers must not delete it.
IWizardHeatResult* WizardJoinLayerOpener() {
    static CJoinOpener opener;
    return &opener;
}

}  // namespace Dunmarrow
