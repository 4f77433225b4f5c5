/*
 * Draws the player's guild from GuildRecord and leads from its buttons to other interfaces. Each
 * entry draws at once from what the record already holds, then either uses up the side bar's flag
 * or requests fresh data. SetLayerInfo reads everything anew, so it can be called again whenever
 * the record has changed. Two global flags link requests and screens: one tells this screen to
 * skip its request, the other is raised once its own request is accepted.
 */
#include "UI/Guild/AllianceHomeLayer.h"

#include <string>

#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Guild/GuildRecord.h"
#include "UI/Guild/GuildRequests.h"
#include "UI/Home/MainBottomLayer.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using namespace AllianceHomeLayout;
using LoginLayouts::Find;
using LoginLayouts::FindWidget;

constexpr int kClickSound = 2;

// A path that is missing or names something other than a label is passed over silently.
void setText(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = Find<eng::ui::Label>(root, path)) label->setText(text);
}

}  // namespace

CAllianceHomeLayer::CAllianceHomeLayer() {
    claimInstance<IAllianceHomeLayer>(g_pAllianceHomeLayer, this, "CAllianceHomeLayer", __FUNCTION__, __LINE__);
}

CAllianceHomeLayer::~CAllianceHomeLayer() {
    dropInstance<IAllianceHomeLayer>(g_pAllianceHomeLayer, this, "CAllianceHomeLayer", __FUNCTION__, __LINE__);
}

bool CAllianceHomeLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(kFile, true)) return false;
    OnTouchEnded(FindWidget(m_pLayoutRoot, kHallBtn), [this] { CongressHallBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kDonateBtn), [this] { DonatePlaceBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kShopBtn), [this] { ShopBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kParadiseBtn), [this] { SecretParadiseBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kBattleBtn), [this] { AllianceBattleBtn(); });
    // These four marks start hidden, and nothing in this class shows them again; a mark absent
    // from the layout is skipped.
    for (const char* mark : {kParadiseMark1, kParadiseMark2, kBattleMark1, kBattleMark2})
        if (eng::ui::Widget* w = FindWidget(m_pLayoutRoot, mark)) w->setVisible(false);
    return true;
}

void CAllianceHomeLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    // Drawn before any request, so the screen shows the stored values while the answer is under
    // way.
    SetLayerInfo();
    // The side bar has just asked for the guild data: its answer opened this screen.
    if (GameNet::g_bFromMainBottomLayer2) {
        // Used up on this entry: left set, it would also suppress the request on the next entry,
        // such as a return from the shop.
        GameNet::g_bFromMainBottomLayer2 = 0;
        return;
    }
    if (!GuildCommon::CheckConnected()) return;
    // The flag goes up only for an accepted request; after a failed send it keeps its former
    // value.
    if (GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_INFO(), GameNet::ENetWait::Spinner))
        GameNet::g_bSendAllianceInfoMsg = 1;
}

void CAllianceHomeLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

void CAllianceHomeLayer::SetLayerInfo() {
    if (!m_pLayoutRoot) return;
    setText(m_pLayoutRoot, kName, GuildRecord::Name());
    setText(m_pLayoutRoot, kLevel, std::to_string(GuildRecord::Level()));
    setText(m_pLayoutRoot, kMembers, std::to_string(GuildRecord::MemberCount()));
    setText(m_pLayoutRoot, kNotice, GuildRecord::Notice());
    const int emblem = GuildRecord::Emblem();
    // An emblem outside the valid range loads nothing, so the picture already shown stays.
    if (GuildRecord::IsEmblemValid(emblem))
        LoadNumberedPicture(FindWidget(m_pLayoutRoot, kEmblem), GuildPictures::kEmblemFormat, emblem);
    if (eng::ui::Widget* dot = FindWidget(m_pLayoutRoot, kDonateDot))
        dot->setVisible(Data::g_player.IsOneAllianceDonateGiftFlagRed());
}

// Without a connection the hall does not open at all. Once connected, it opens right after the
// request, without waiting for the answer and even if the send failed. The donation place and the
// shop open with no connection check, as their handlers send nothing.
void CAllianceHomeLayer::CongressHallBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    if (!GuildCommon::CheckConnected()) return;
    // The guild list answer feeds the hall's ranking tab.
    GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_ApplicationList(), GameNet::ENetWait::Spinner);
    Game::CRootScene::OpenInterface(Game::UILT_CongressHall);
}

void CAllianceHomeLayer::DonatePlaceBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_DonatePlace);
}

void CAllianceHomeLayer::ShopBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_AllianceShopList);
}

}  // namespace Dunmarrow
