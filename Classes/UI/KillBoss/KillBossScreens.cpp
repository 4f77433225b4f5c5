/*
 * Runs the world-boss overview and challenge page and the two boxes opened over them, all filled
 * from the shared CKillBossData record and the player data. Registration hands the interface and
 * pop-up factories to the engine; each init then loads a layout and binds its buttons. The two
 * screens stay alive between visits, so they refill their labels in onEnter, while a box is made
 * anew for each opening and needs filling only in init. Presses either switch interface, open a
 * box or send a request whose result arrives later as a reply.
 */
#include "UI/KillBoss/KillBossScreens.h"

#include <cstdio>
#include <string>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/ScoreShopData.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Activity/RankListData.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Home/TopLayers.h"
#include "UI/KillBoss/KillBossLayouts.h"
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/BattleEntry.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CKillBossShowLayer* g_pKillBossShowLayer = nullptr;
CKillBossChallengeLayer* g_pKillBossChallengeLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr char kPkShopPopup[] = "CPkShopLayer";

CKillBossEndLayer* s_pEnd = nullptr;
CKillBossInfoLayer* s_pInfo = nullptr;

CKillBossData* boss() { return CKillBossData::ShareData(); }

// A path that finds no widget, or one that is not a label, is passed over quietly: dynamic_cast
// gives null for both, so callers need no check of their own.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void setInt(eng::ui::Widget* widget, long long value) { setText(widget, std::to_string(value)); }

// A name field of the record; an empty or wholly bad one keeps the layout's text.
void showName(eng::ui::Widget* widget, const char* field) {
    const std::string name = FieldText(field, CKillBossData::kNameSize);
    if (!name.empty()) setText(widget, name);
}

// A root button that acts on touch end after the click sound.
void onPress(eng::ui::Widget* root, const char* path, std::function<void()> action) {
    // The action is moved into the listener and kept there for later presses. The screens pass
    // actions that capture their own this, so the listener must not outlive the screen.
    OnTouchEnded(LoginLayouts::FindWidget(root, path), [action = std::move(action)] {
        EventSystem::Sound::playEffect(kClickSound);
        action();
    });
}

// Without a box or a root scene nothing is added, and a box already made is left to its
// autorelease.
void addToSecondNode(eng::Node* box) {
    if (box && Game::g_RootScene) Game::g_RootScene->Add2ndNodeChild(box);
}

}  // namespace

// The minutes are not cut at 99, so the buffer must take the longest case: 125 gives 02:05, 6000
// gives 100:00, and the largest int32_t gives 35791394:07, eleven characters and the terminator.
void FormatReviveWait(int32_t seconds, char (&text)[16]) {
    if (seconds < 0) seconds = 0;
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
}

// The product is taken in double, which holds every int32_t exactly, where float would already
// round large damage. A damage of 1999 gives 99.95 and shows as 99.
int32_t KillBossDamageShare(int32_t damage) { return static_cast<int32_t>(static_cast<double>(damage) * 0.05); }

// ---- the overview (32)

CKillBossShowLayer::CKillBossShowLayer() { DM_CLAIM_INSTANCE(g_pKillBossShowLayer, CKillBossShowLayer); }

CKillBossShowLayer::~CKillBossShowLayer() { DM_DROP_INSTANCE(g_pKillBossShowLayer, CKillBossShowLayer); }

bool CKillBossShowLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(KillBossShowLayout::kFile, true)) return false;
    using namespace KillBossShowLayout;
    onPress(m_pLayoutRoot, kJoinBtn, [this] { OnJoin(); });
    onPress(m_pLayoutRoot, kRankBtn, [this] { OnHurtRank(); });
    onPress(m_pLayoutRoot, kResultBtn, [this] { OnResult(); });
    onPress(m_pLayoutRoot, kShopBtn, [this] { OnShop(); });
    onPress(m_pLayoutRoot, kBackBtn, [this] { OnBack(); });
    onPress(m_pLayoutRoot, kInfoBtn, [this] { OnInfo(); });
    return true;
}

// The names are read here and not in init because the screen is kept: a record that changed since
// the last visit shows up on the next one.
void CKillBossShowLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    initializeName();
}

void CKillBossShowLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

void CKillBossShowLayer::initializeName() {
    showName(LoginLayouts::FindWidget(m_pLayoutRoot, KillBossShowLayout::kFirstName), boss()->getFirstName());
    showName(LoginLayouts::FindWidget(m_pLayoutRoot, KillBossShowLayout::kSecondName), boss()->getSecondName());
}

void CKillBossShowLayer::OnJoin() { Game::CRootScene::OpenInterface(Game::UILT_KillBossChallenge); }

void CKillBossShowLayer::OnHurtRank() {
    // The connection is tested before anything is touched, so a failed test leaves the rank type,
    // rows and purpose as they were.
    if (!UiCommon::TestGameConnection()) return;
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(RLT_TITANS);
    ranks->clearRankData(RLT_TITANS);
    // The reply opens the event rank list only outside the rank screen's and the battle-value
    // activity's purposes; a purpose either of them left behind must not swallow it.
    ranks->setRankListPurpose(0);
    GameNet::SendNetRequest(GameNet::Build_NET_GS_RANK_KILL_BOSS_HURT(), GameNet::ENetWait::Spinner);
}

void CKillBossShowLayer::OnResult() { OpenKillBossEndLayer(); }

void CKillBossShowLayer::OnShop() {
    // The pop-up is opened without an argument, so the kind of shop has to be set beforehand. With
    // no data manager it opens with the kind left unchanged.
    if (GGameDataMgr) GGameDataMgr->m_PkScoreShopData.SetShopKind(SHOP_WAR_MERIT);
    OpenPopup(kPkShopPopup);
}

void CKillBossShowLayer::OnBack() { Game::CRootScene::OpenInterface(Game::UILT_EventCopy); }

void CKillBossShowLayer::OnInfo() { OpenKillBossInfoLayer(); }

// ---- the challenge page (33)

CKillBossChallengeLayer::CKillBossChallengeLayer() {
    DM_CLAIM_INSTANCE(g_pKillBossChallengeLayer, CKillBossChallengeLayer);
}

CKillBossChallengeLayer::~CKillBossChallengeLayer() {
    DM_DROP_INSTANCE(g_pKillBossChallengeLayer, CKillBossChallengeLayer);
}

bool CKillBossChallengeLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(KillBossChallengeLayout::kFile, true)) return false;
    using namespace KillBossChallengeLayout;
    onPress(m_pLayoutRoot, kChallengeBtn, [this] { OnChallenge(); });
    onPress(m_pLayoutRoot, kReviveBtn, [this] { OnRevive(); });
    onPress(m_pLayoutRoot, kBackBtn, [this] { OnBack(); });
    return true;
}

void CKillBossChallengeLayer::onEnter() {
    CGameBaseLayer::onEnter();
    // The per-frame update is switched on here and off again in onExit, so the page redraws its
    // countdown only while it is on screen.
    scheduleUpdate();
    ShowMainBottomLayer(this);
    initializeLayer();
}

void CKillBossChallengeLayer::onExit() {
    unscheduleUpdate();
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

// Damage, battles, rank and price are read once per entry and stay as drawn until the next call.
// Only the revive wait is kept current afterwards, by update.
void CKillBossChallengeLayer::initializeLayer() {
    using LoginLayouts::FindWidget;
    using namespace KillBossChallengeLayout;
    const Data::CPlayer& player = Data::g_player;
    setInt(FindWidget(m_pLayoutRoot, kDamage), boss()->getSelfDamage());
    setInt(FindWidget(m_pLayoutRoot, kBattles), player.GetPlayerData().byWorldBossMark);
    setInt(FindWidget(m_pLayoutRoot, kRank), boss()->getSelfRank());
    setInt(FindWidget(m_pLayoutRoot, kRevivePrice), player.getReviveDimond());
    tickReviveTime(boss()->getReviveTime());
}

// Takes no time off the wait itself: it redraws the remaining seconds held by the shared record,
// so the label cannot drift from the value that OnChallenge and OnRevive test.
void CKillBossChallengeLayer::update(float) { tickReviveTime(boss()->getReviveTime()); }

void CKillBossChallengeLayer::tickReviveTime(int seconds) {
    char text[16];
    FormatReviveWait(seconds, text);
    setText(LoginLayouts::FindWidget(m_pLayoutRoot, KillBossChallengeLayout::kReviveWait), text);
}

void CKillBossChallengeLayer::OnChallenge() {
    // The counterpart of the test in OnRevive: with 1 second left the challenge is refused and a
    // revive is possible, with 0 left it is the other way round.
    if (boss()->getReviveTime() > 0) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kChallengeWaitTip));
        return;
    }
    // The entry sends the challenge with the waiting overlay only when it goes ahead: a refusal
    // (stamina, a full bag) leaves no overlay over the page.
    Game::OpenInterfaceBattleLayer(static_cast<unsigned>(g_iKillBossMissionID), 0, Battle::BPT_KillBoss, 0);
}

void CKillBossChallengeLayer::OnRevive() {
    if (boss()->getReviveTime() < 1) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kNoWaitTip));
        return;
    }
    const Data::CPlayer& player = Data::g_player;
    // Too few diamonds lead to the charge box before the connection is tested or anything is sent,
    // so no price is recorded on that path.
    if (!player.hasReviveDimond()) {
        CreateChargeTipsLayer();
        return;
    }
    if (!UiCommon::TestGameConnection()) return;
    // Read before the request goes out, so the recorded price is the one in force at the press. It
    // is stored only if the send succeeds.
    const int price = static_cast<int>(player.getReviveDimond());
    // The purchase is reported by the reply (a refused revive has none).
    if (GameNet::SendNetRequest(GameNet::Build_NET_GS_SHOP_REVIVE_IN_BOSS(), GameNet::ENetWait::Spinner))
        boss()->setRevivePriceInFlight(price);
}

void CKillBossChallengeLayer::OnBack() { Game::CRootScene::OpenInterface(Game::UILT_KillBossShow); }

// ---- the result board

CKillBossEndLayer::CKillBossEndLayer() { DM_CLAIM_INSTANCE(s_pEnd, CKillBossEndLayer); }

CKillBossEndLayer::~CKillBossEndLayer() { DM_DROP_INSTANCE(s_pEnd, CKillBossEndLayer); }

bool CKillBossEndLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(KillBossEndLayout::kFile, kPriority, true)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, KillBossEndLayout::kCloseBtn), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        // The instance pointer is given up while the box still exists. removeFromParent comes last
        // because it may release the last reference, after which this must not be used.
        leaveInstance(s_pEnd, this);
        removeFromParent();
    });
    initializeLayer();
    return true;
}

// The seven labels follow the order of kLabel, so a change of that array moves the figures too. A
// damage of 1999 puts 1999 in label[2] and its share, 99, in label[4].
void CKillBossEndLayer::initializeLayer() {
    eng::ui::Widget* label[7] = {};
    for (int i = 0; i < 7; ++i) label[i] = LoginLayouts::FindWidget(m_pLayoutRoot, KillBossEndLayout::kLabel[i]);
    const CKillBossData* data = boss();
    showName(label[0], data->getFirstName());
    showName(label[1], data->getSecondName());
    setInt(label[2], data->getSelfDamage());
    setInt(label[3], data->getSelfRank());
    setInt(label[4], KillBossDamageShare(data->getSelfDamage()));
    setInt(label[5], data->getResultValue());
    // The last label is a whole sentence built from a game string with the value put in, where the
    // two before it are bare numbers.
    setText(label[6], Game::FormatGameString(kFormatString, {data->getResultFormatValue()}));
}

void OpenKillBossEndLayer() { addToSecondNode(CKillBossEndLayer::create()); }

// ---- the rules box

CKillBossInfoLayer::CKillBossInfoLayer() { DM_CLAIM_INSTANCE(s_pInfo, CKillBossInfoLayer); }

CKillBossInfoLayer::~CKillBossInfoLayer() { DM_DROP_INSTANCE(s_pInfo, CKillBossInfoLayer); }

bool CKillBossInfoLayer::init() {
    if (!initializeLayerFromJsonFile(KillBossInfoLayout::kFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, KillBossInfoLayout::kCloseBtn), [this] {
        EventSystem::Sound::playEffect(kClickSound);
        // The same order as on the result board: let go of the pointer first, remove the box last.
        leaveInstance(s_pInfo, this);
        removeFromParent();
    });
    return true;
}

void OpenKillBossInfoLayer() { addToSecondNode(CKillBossInfoLayer::create()); }

// ---- registration

void RegisterKillBossScreens() {
    g_pKillBossData = CKillBossData::ShareData();
    // The revive tick hangs on the frame loop and not on the challenge page, so it does not depend
    // on that page being made or shown.
    Engine::SetFrameTick(Engine::EFrameTick::KillBossRevive, &TickKillBossReveiveTime);
    Game::RegisterInterfaceFactory(Game::UILT_KillBossShow,
                                   [] { return static_cast<eng::Node*>(CKillBossShowLayer::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_KillBossChallenge,
                                   [] { return static_cast<eng::Node*>(CKillBossChallengeLayer::create()); });
    // The argument is ignored, since the board takes its figures from the shared record. That
    // record must therefore be up to date before the pop-up is asked for.
    RegisterPopupFactory(kKillBossEndPopup, [](const std::any&) { OpenKillBossEndLayer(); });
}

}  // namespace Dunmarrow
