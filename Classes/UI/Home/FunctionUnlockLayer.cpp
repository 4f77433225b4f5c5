/*
 * Checks whether the player's level opens a function and, the first time, tells the server and
 * shows a notice that leads there. Open2FunctionLayer finds the table row, raises g_wOpenFuncLvl,
 * sends the request and passes the row to a new notice through SetInfo. The notice keeps only a
 * pointer to the row. Both buttons remove it, and Go then uses the row's target and option to pick
 * a screen, a popup or the arena requests.
 */
#include "UI/Home/FunctionUnlockLayer.h"

#include <vector>

#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Activity/CompetitionRankData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/HomePopups.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

void setLabel(eng::ui::Widget* root, const char* path, const char* text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(LoginLayouts::FindWidget(root, path))) label->setText(text ? text : "");
}

// The training screen comes back to the lineup, on the first hero of the main deck.
SHeroTrainJump trainJump() {
    // With an empty deck or a null first hero, heroId keeps its default and the jump is still
    // returned.
    SHeroTrainJump jump;
    jump.backInterface = COpenFunctionLayer::kTrainBackInterface;
    jump.childPage = COpenFunctionLayer::kTrainChildPage;
    std::vector<Data::CHero*> deck;
    Data::g_player.GetDeckHeroInBag(deck, 0);
    if (!deck.empty() && deck.front()) jump.heroId = deck.front()->GetUniqueID();
    return jump;
}

// Like the arena button, without its level check and its waiting overlay.
void enterArena() {
    // The ranking state is set before the two requests are sent, so it is in place whenever their
    // replies arrive.
    CRankListData& ranks = *CRankListData::ShareData();
    ranks.setRankListPurpose(0);
    ranks.setRankType(CRankListData::kArenaRankType);
    CCompetitionRankData::ShareData()->setAfterBattleFlag(0);
    GameNet::SendNetRequest(GameNet::Build_NET_GS_RANK_ARENA_TOP());
    GameNet::SendNetRequest(GameNet::Build_NET_GS_RANK_ARENA_CHALLEGE());
}

}  // namespace

COpenFunctionLayer::COpenFunctionLayer() { logCreateNow("COpenFunctionLayer", this, __FUNCTION__, __LINE__); }

COpenFunctionLayer::~COpenFunctionLayer() { logDestroyNow("COpenFunctionLayer", this, __FUNCTION__, __LINE__); }

bool COpenFunctionLayer::init() {
    if (!initializeLayerFromJsonFile(UnlockLayout::kFile, kPriority)) return false;
    HomePopupUi::OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, UnlockLayout::kCloseBtn), [this] { On_Btn_Close(); });
    HomePopupUi::OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, UnlockLayout::kGoBtn), [this] { On_Btn_Go(); });
    return true;
}

void COpenFunctionLayer::SetInfo(const SFunctionOpen* row, bool flag) {
    // The pointer is stored, not a copy, so the row must outlive the notice. A null row is stored
    // too and makes Go skip the jump.
    m_pRow = row;
    m_byFlag = flag ? 1 : 0;
    if (!row) return;
    setLabel(m_pLayoutRoot, UnlockLayout::kName, row->szTitle);
    setLabel(m_pLayoutRoot, UnlockLayout::kDescription, row->szDescription);
}

void COpenFunctionLayer::On_Btn_Close() {
    EventSystem::Sound::playEffect(HomePopupUi::kClickSound);
    removeFromParentAndCleanup(true);
}

void COpenFunctionLayer::On_Btn_Go() {
    EventSystem::Sound::playEffect(HomePopupUi::kClickSound);
    // Read into a local first: the removal below can destroy this object, and m_pRow with it.
    const SFunctionOpen* row = m_pRow;
    removeFromParentAndCleanup(true);  // only the overlay node held it: only free calls follow
    if (row) {
        const int target = row->aiShow[0];
        const int option = row->aiShow[1];
        if (target == kArenaTarget) {
            enterArena();
        } else {
            // The screen changes before the switch opens anything further. On the home page,
            // option 2 opens the equipment and 5 the tasks; another option, or no bottom bar, just
            // leaves the player there.
            Game::CRootScene::OpenInterface(static_cast<unsigned>(target));
            switch (target) {
                case Game::UILT_HeroTrain: OpenPopup(kHeroTrainDoor, trainJump()); break;
                case Game::UILT_EventMain: OpenPopup(kEventPageDoor, option); break;
                case Game::UILT_HomePage:
                    if (!g_pMainBottomLayer2) break;
                    if (option == kHomeEquipOption) g_pMainBottomLayer2->OpenEquip();
                    else if (option == kHomeTaskOption) g_pMainBottomLayer2->OpenTask();
                    break;
                case Game::UILT_EquipList: OpenPopup(kEquipFingerDoor, row); break;
                case Game::UILT_EventCopy: OpenPopup(kEventCopyDoor, row); break;
                default: break;
            }
        }
    }
    // Reached for a null row as well, so a pending where-to-obtain jump is dropped however Go
    // ends.
    RestSkipData();
}

int Open2FunctionLayer(bool flag) {
    const int level = Data::g_player.GetPlayerData().wLevel;
    const SFunctionOpen* row = GGameDataMgr ? GGameDataMgr->m_OpenFunctionData.GetOpenFunctionBaseByLvl(level) : nullptr;
    if (!row) return 0;
    // g_wOpenFuncLvl holds the highest level reported: at 12, a row for level 10 or 12 returns 1,
    // while one for 15 raises it to 15 and goes on.
    if (row->iLevel <= g_wOpenFuncLvl) return 1;
    g_wOpenFuncLvl = static_cast<uint16_t>(row->iLevel);
    GameNet::SendNetRequest(GameNet::Build_NGL_OpenFunction(g_wOpenFuncLvl));
    if (COpenFunctionLayer* notice = COpenFunctionLayer::create()) {
        if (eng::Node* node = Game::CRootScene::sharedRootScene()->getSecondNode()) node->addChild(notice, COpenFunctionLayer::kZOrder);
        notice->SetInfo(row, flag);
    }
    return 2;
}

}  // namespace Dunmarrow
