/*
 * Collects a guild name and an emblem and sends the request to found the guild. The name comes
 * from the inherited text input, the emblem from a picker that reports back into m_byEmblem.
 * Confirming runs the local tests in a fixed order and stops at the first that fails; the name is
 * cleared and the global flag raised only once the request is accepted.
 */
#include "UI/Guild/CreateAllianceLayer.h"

#include <string>

#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Common/WordFilters.h"
#include "UI/Guild/AlliancePicSelectTipsLayer.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Guild/GuildRecord.h"
#include "UI/Guild/GuildRequests.h"
#include "UI/Guild/GuildText.h"
#include "UI/Home/TopLayers.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using namespace CreateAllianceLayout;
using LoginLayouts::Find;
using LoginLayouts::FindWidget;

void tip(unsigned n) { Game::CRootScene::ShowSystemTips(Game::GameString(n)); }

}  // namespace

bool CCreateAllianceLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(kFile, true)) return false;
    OnTouchEnded(FindWidget(m_pLayoutRoot, kBackBtn), [this] { BackBtn(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kEmblemFrame), [this] { OpenPicSelect(); });
    OnTouchEnded(FindWidget(m_pLayoutRoot, kConfirmBtn), [this] { ConfirmBtn(); });
    InitInputText(FindWidget(m_pLayoutRoot, kInputBtn), Find<eng::ui::Label>(m_pLayoutRoot, kNameLabel), kInputTitle,
                  kInputHint);
    // Makes the picture agree with the initial m_byEmblem before the player has picked anything.
    showEmblem();
    return true;
}

void CCreateAllianceLayer::onEnter() {
    CInputTextBase::onEnter();
    // Read at each entry rather than in init, so a screen that is kept and shown again takes the
    // current role name.
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    if (auto* own = Find<eng::ui::Label>(m_pLayoutRoot, kOwnName))
        own->setText(ShownFieldText(role.szRoleName, sizeof role.szRoleName));
}

void CCreateAllianceLayer::BackBtn() { Game::CRootScene::OpenInterface(Game::UILT_NotAllianceMember); }

void CCreateAllianceLayer::OpenPicSelect() {
    // One picker at a time. OkBtn gives up this global before it calls back, so the emblem frame
    // can open a new picker from then on.
    if (g_pAlliancePicSelectLayer) return;
    CAlliancePicSelectTipsLayer* picker = CAlliancePicSelectTipsLayer::create();
    if (!picker) return;
    addChild(picker, 10);
    // The picker is this screen's child: the callback cannot outlive the screen it names.
    picker->SetCallFunc([this](int emblem) { PicSelectFunc(emblem); }, m_byEmblem);
}

void CCreateAllianceLayer::PicSelectFunc(int emblem) {
    // Tested before the cast to a byte, which would turn 257 into 1.
    if (!GuildRecord::IsEmblemValid(emblem)) return;
    m_byEmblem = static_cast<uint8_t>(emblem);
    showEmblem();
}

void CCreateAllianceLayer::showEmblem() {
    LoadNumberedPicture(FindWidget(m_pLayoutRoot, kEmblem), GuildPictures::kEmblemFormat, m_byEmblem);
}

void CCreateAllianceLayer::ConfirmBtn() {
    const std::string name = GetInputText();
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    // Measured in bytes, so a name in multi-byte characters reaches the limit with fewer
    // characters. The order of the tests decides which message shows when several would fail: an
    // empty name is reported before a low level, and a low level before a lack of diamonds.
    if (name.size() > kNameMax) return tip(kTipTooLong);
    if (name.empty()) return tip(kTipEmpty);
    if (role.wLevel < kLevelMin) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(kTipLevel, kLevelMin).c_str());
        return;
    }
    // Only compares the balance and opens the charge prompt when it is short; nothing is deducted
    // here.
    if (role.dwDiamond < kDiamondsMin) return CreateChargeTipsLayer();
    // The server must check the name as well: this test runs in the client only.
    if (!IsWholeUtf8(name) || g_IsIncludeForbidWords(name.c_str())) return tip(kTipBadName);
    if (!GuildCommon::CheckConnected()) return;
    // On a failed send the typed name and the emblem stay, so the player can confirm again.
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_GUILD_CREATE(name.c_str(), m_byEmblem), GameNet::ENetWait::Spinner))
        return;
    // Stays set when the server refuses, until the next member list.
    GameNet::g_bSendAllianceInfoMsg = 1;
    SetInputText("");
}

}  // namespace Dunmarrow
