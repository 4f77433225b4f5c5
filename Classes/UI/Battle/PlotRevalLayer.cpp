/*
 * Decides whether a story dialogue is due at a given moment and plays it line by line. A trigger
 * leads to a table row by mission, kind and sub number, and the row must pass the order check
 * against the last plot reported. One shared box then shows the row; touches move through the
 * lines, and closing it hands control back to the battle or ends the prologue.
 */
#include "UI/Battle/PlotRevalLayer.h"

#include "UI/Home/GrayBackground.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/StoryData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/WarFront.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Common/CommonFunc.h"
#include "engine/console.h"
#include "engine/texture_cache.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Battle {

// The one shared box. Null before the first story, after the prologue's end and once the box is
// destroyed; OpenPlotLayerNow then makes a new one.
CPlotRevalLayer* g_pPlotLayer = nullptr;

namespace {

class CPlotOpener : public IPlotLayerOpener {
public:
    int OpenPlotLayer(int kind, int moment) override { return OpenPlotLayerNow(kind, moment); }
};
CPlotOpener s_opener;

// The story mission of a trigger: the progress mission, or for a battle result after a replayed
// mission the mission one row before it (0 when there is none).
unsigned storyMission(int kind) {
    const unsigned progress = Data::g_PassMissionInfo.dwMissionId;
    // Reads the tables through GGameDataMgr without a test, so the caller must have checked it.
    if (kind != PT_BattleResult || static_cast<unsigned>(g_iMissionID) == progress) return progress;
    const SMissionBaseData* row = GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(progress);
    if (!row || row->iIndex <= 0) return 0;
    const SMissionBaseData* before = GGameDataMgr->m_MissionBaseData.GetMissionBaseByIndex(row->iIndex - 1);
    return before ? before->iId : 0;
}

}  // namespace

// Until this runs, code that opens stories through g_pPlotLayerOpener does not reach this opener.
void InstallPlotLayerOpener() { g_pPlotLayerOpener = &s_opener; }

int OpenPlotLayerNow(int kind, int sub) {
    // The newbie guide's mask on screen speaks first: no story over it.
    if (g_pGrayBackground && g_pGrayBackground->getParent()) return 0;
    if (kind < 1 || kind > 7) LogAssert(nullptr, "OpenPlotLayer", 557);
    if (!GGameDataMgr) return 0;
    const unsigned mission = storyMission(kind);
    if (mission == 0) return 0;
    // Mission 205, kind 3, sub 1 gives row 20531. A sub of 10 or more spills into the kind's digit
    // (kind 1, sub 12 ends in 22), and the kind test below then refuses the row.
    SPlotBaseData* row = GGameDataMgr->m_PlotBaseData.GetPlotBaseByID(sub + kind * 10 + static_cast<int>(mission) * 100);
    if (!row || row->iKind != kind) return 0;
    // Apart from chapter nodes and the prologue, the story must belong to the mission being
    // played. For a result after a replay this admits just the mission one row before the
    // progress.
    if (kind != PT_ChapterNode && mission != CPlotRevalLayer::kPrologueMission &&
        mission != static_cast<unsigned>(g_iMissionID))
        return 0;
    const SPlotBaseData* last = nullptr;
    // A plot id of 0 means none was reported yet, so no order applies. Otherwise a row must come
    // after the last one: equal or lower order numbers count as seen.
    if (Data::g_PassMissionInfo.dwPlotId != 0) {
        last = GGameDataMgr->m_PlotBaseData.GetPlotBaseByID(static_cast<int>(Data::g_PassMissionInfo.dwPlotId));
        if (!last || last->iOrderNum >= row->iOrderNum) return 0;
    }
    if (kind == PT_BattleStart && row->iSubValue != sub) return 0;
    if (!g_pPlotLayer) {
        CPlotRevalLayer* box = CPlotRevalLayer::create();
        if (!box) return 0;
        box->retain();  // the trigger's reference: the box lives for the run
        g_pPlotLayer = box;
    }
    g_pPlotLayer->InitPlotMsg(row);
    // Taken out without cleanup first, so a box still on screen can be added again.
    if (g_pPlotLayer->getParent()) g_pPlotLayer->removeFromParentAndCleanup(false);
    if (Game::g_RootScene) Game::g_RootScene->Add1stNodeChild(g_pPlotLayer);
    // With 4 as the last order number, row 5 is reported and row 6 is shown but not reported. Its
    // number becomes 0 in the shared table, so the test above refuses it from then on.
    if (last && last->iOrderNum != row->iOrderNum - 1) {
        // Shown out of order: not reported, and never due again in this run.
        row->iOrderNum = 0;
        return 1;
    }
    // The local progress moves at once, without waiting for an answer, so the same trigger cannot
    // show the row twice.
    Data::g_PassMissionInfo.dwPlotId = static_cast<uint32_t>(row->iPlotId);
    GameNet::SendNetRequest(GameNet::Build_NGL_PlotDialogue(static_cast<uint32_t>(row->iPlotId)));
    return 1;
}

CPlotRevalLayer* CPlotRevalLayer::create() {
    auto* box = new CPlotRevalLayer();
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

CPlotRevalLayer::~CPlotRevalLayer() {
    if (g_pPlotLayer == this) g_pPlotLayer = nullptr;
}

bool CPlotRevalLayer::init() {
    if (!eng::Layer::init()) return false;
    return initializeLayerFromJsonFile("json/juqinglayer.json", kPriority);
}

// The smallest of the row's own count, the lines it holds and the table's slots, and never below
// 0. A row claiming 5 lines but holding 4 gives 4, so the index in SetPlotMsg stays inside the
// vector.
int CPlotRevalLayer::lineCount() const {
    if (!m_pRow) return 0;
    int n = m_pRow->iLineNum;
    if (n > static_cast<int>(m_pRow->vLines.size())) n = static_cast<int>(m_pRow->vLines.size());
    if (GGameDataMgr && n > GGameDataMgr->m_PlotBaseData.GetLineSlots()) n = GGameDataMgr->m_PlotBaseData.GetLineSlots();
    return n < 0 ? 0 : n;
}

void CPlotRevalLayer::InitPlotMsg(SPlotBaseData* row) {
    // Keeps a pointer into the table, which must outlive the dialogue.
    m_pRow = row;
    m_iLine = 0;
    SetPlotMsg();
}

void CPlotRevalLayer::SetPlotMsg() {
    // Past the last line nothing changes, so that line stays visible until the box closes.
    if (!m_pLayoutRoot || m_iLine >= lineCount()) return;
    const SPlotLine& line = m_pRow->vLines[static_cast<size_t>(m_iLine)];
    if (line.iSpeakerSlot < 0 || line.iSpeakerSlot > 2)
        eng::Console::writef("CPlotRevalLayer: plot %d line %d names speaker slot %d: no panel shows", m_pRow->iPlotId,
                             m_iLine, line.iSpeakerSlot);
    const auto& role = Data::g_player.GetPlayerData();
    // The name may fill its array without a final zero, so its length is bounded by the array.
    const std::string roleName(role.szRoleName, strnlen(role.szRoleName, sizeof role.szRoleName));
    for (int slot = 0; slot < 3; ++slot) {
        eng::ui::Widget* panel = dynamic_cast<eng::ui::Widget*>(m_pLayoutRoot->getChildByTag(slot + 1));
        if (!panel) continue;
        // Panels carry tags 1 to 3 for slots 0 to 2. Slot 1 is the player: it shows the role's
        // name, and its portrait number is one higher when byGender is not 0.
        const bool shown = line.iSpeakerSlot == slot;
        panel->setVisible(shown);
        if (!shown) continue;
        if (auto* text = dynamic_cast<eng::ui::Label*>(panel->getChildByTag(2)))
            text->setText(ReplaceFirstX(line.szText, roleName.c_str()));
        if (auto* name = dynamic_cast<eng::ui::Label*>(panel->getChildByTag(3)))
            name->setText(slot == 1 ? roleName : std::string(line.szSpeakerName ? line.szSpeakerName : ""));
        if (auto* portrait = dynamic_cast<eng::ui::ImageView*>(panel->getChildByTag(1))) {
            char file[64];
            const int picture = line.iPortrait + (slot == 1 ? (role.byGender ? 1 : 0) : 0);
            std::snprintf(file, sizeof file, "json/texture/npc/npc_%03d.png", picture);
            portrait->loadTexture(file);
        }
    }
}

bool CPlotRevalLayer::onTouchBegan(eng::Touch*) {
    if (m_iLine < lineCount()) ++m_iLine;
    SetPlotMsg();
    return true;
}

void CPlotRevalLayer::onTouchEnded(eng::Touch*) {
    if (m_iLine == lineCount()) close();
}

void CPlotRevalLayer::close() {
    // Read before anything else, because the calls below may start another story in this same box.
    const int kind = m_pRow ? m_pRow->iKind : 0;
    retain();  // the close may drop the trigger's reference
    removeFromParentAndCleanup(false);
    switch (kind) {
        case PT_BattleStart:
            // The prologue's second stage is the screen's; every other battle goes on, or ends
            // when it finished while the dialogue showed.
            if (g_iMissionID != kPrologueMission)
                Front::g_WarFront.OnPlotLayerClosed();
            else if (g_pBattleLayer)
                g_pBattleLayer->showHighWarSecondState();
            break;
        case PT_PrologueSecond:
            if (g_pBattleLayer) g_pBattleLayer->showHighWarThirdState();
            break;
        case PT_PrologueEnd:
            if (g_pBattleLayer) {
                Game::CRootScene::ReleaseInterface(Game::UILT_Battle);
                // Gives up the reference taken in OpenPlotLayerNow. The pointer is cleared first,
                // so a later story builds a new box; the retain above keeps this one alive to the
                // end of the method.
                if (g_pPlotLayer == this) {
                    g_pPlotLayer = nullptr;
                    release();
                }
                Front::g_WarFront.ReleaseHighWarHero();
                // Comes after the interface and the heroes are released, since textures still in
                // use are kept.
                eng::TextureCache::getInstance()->removeUnusedTextures();
                g_GuideId = kGuideAfterPrologue;
                Game::CRootScene::OpenInterface(Game::UILT_HomePage);
            }
            break;
        default:
            break;
    }
    // Balances the retain above and may destroy the box, so no member may be touched after it.
    release();
}

}  // namespace Battle
}  // namespace Dunmarrow
