/*
 * Shows the player's own role card as an overlay: name, level, currencies, battle value, portrait,
 * VIP badge and stamina with its recovery countdowns. The opener at the bottom creates the card,
 * fills the fixed fields from the global player data and only then adds it to the scene, where
 * entering writes the stamina lines. Later stamina refreshes go through the same update method,
 * which can rewrite the countdowns alone. A global pointer to the live card keeps a second one
 * from being opened.
 */
#include "UI/Home/RoleInfoLayer.h"

#include <cstdio>

#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "UI/Common/WidgetHelpers.h"

namespace Dunmarrow {

CSelf_RoleInfoLayer* g_pSelfRoleInfoLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
// Minutes counted for each missing stamina point after the one already recovering.
constexpr int64_t kMinutesPerPoint = 5;

// A path that finds no widget, or one that is not a Label, is skipped silently, because
// dynamic_cast yields null in both cases.
void setText(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(LoginLayouts::FindWidget(root, path))) label->setText(text);
}

// Looks up the cap for the player's current level. Without the table or a row for that level it
// returns 0, which makes the countdowns read as already full.
int64_t staminaMaximum() {
    const SPlayerBaseData* row =
        GGameDataMgr ? GGameDataMgr->m_PlayerBaseData.GetPlayerBaseByLvl(Data::g_player.GetPlayerData().wLevel) : nullptr;
    return row ? row->GetMaxStamina() : 0;
}
}  // namespace

// Minutes and seconds are the time left to the next point. That point is already running, so only
// the other missing points add a full interval. With 97 of 100 and 3:20 left, missing is 3 and
// full is 3 + 5 * 2 = 13, giving "3:20" and "00:13:20".
SStaminaTimes StaminaCountdowns(int64_t stamina, int64_t maximum, int minutes, int seconds) {
    if (stamina >= maximum) return {"0:00", "00:00:00"};
    const int64_t missing = maximum - stamina;
    const int64_t full = missing >= 2 ? minutes + kMinutesPerPoint * (missing - 1) : minutes;
    char next[32], whole[48];
    std::snprintf(next, sizeof next, "%d:%02d", minutes, seconds);
    // Hours are not wrapped into days: 1500 minutes prints as "25:00:00".
    std::snprintf(whole, sizeof whole, "%02lld:%02lld:%02d", static_cast<long long>(full / 60),
                  static_cast<long long>(full % 60), seconds);
    return {next, whole};
}

CSelf_RoleInfoLayer::CSelf_RoleInfoLayer() { DM_CLAIM_INSTANCE(g_pSelfRoleInfoLayer, CSelf_RoleInfoLayer); }

CSelf_RoleInfoLayer::~CSelf_RoleInfoLayer() { DM_DROP_INSTANCE(g_pSelfRoleInfoLayer, CSelf_RoleInfoLayer); }

bool CSelf_RoleInfoLayer::init() {
    if (!initializeLayerFromJsonFile(RoleCardLayout::kFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, RoleCardLayout::kCloseBtn), [this] { OnBtnClose(); });
    setText(m_pLayoutRoot, RoleCardLayout::kNextPoint, "0:00");
    return true;
}

void CSelf_RoleInfoLayer::onEnter() {
    CFilterLayer::onEnter();
    updateTiliChange(true);
}

void CSelf_RoleInfoLayer::onExit() {
    leaveInstance(g_pSelfRoleInfoLayer, this);
    CFilterLayer::onExit();
}

// Needs the layout that init() loads. It leaves the stamina lines to onEnter().
void CSelf_RoleInfoLayer::init_Self_RoleInfoLayer() {
    const GameNet::_SSCPlayerData& r = Data::g_player.GetPlayerData();
    setText(m_pLayoutRoot, RoleCardLayout::kName, RoleNameText());
    setText(m_pLayoutRoot, RoleCardLayout::kLevel, std::to_string(r.wLevel));
    setText(m_pLayoutRoot, RoleCardLayout::kDiamonds, std::to_string(r.dwDiamond));
    setText(m_pLayoutRoot, RoleCardLayout::kGold, std::to_string(r.dwGold));
    setText(m_pLayoutRoot, RoleCardLayout::kBattleValue, std::to_string(Data::g_player.GetWholeDeckHeroBattleVal()));
    if (auto* head = dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(m_pLayoutRoot, RoleCardLayout::kHead))) {
        head->loadTexture(r.byGender == 1 ? "json/texture/monster/a/m_a_0006.png" : "json/texture/monster/a/m_a_0005.png");
    }
    // Kept as a member because OnBtnVip() checks it again before acting.
    m_bVip = r.wVipLevel > 0;
    for (const char* path : {RoleCardLayout::kVipBtn, RoleCardLayout::kVipUnits, RoleCardLayout::kVipTens}) {
        if (eng::ui::Widget* image = LoginLayouts::FindWidget(m_pLayoutRoot, path)) image->setVisible(m_bVip);
    }
    if (m_bVip) {
        eng::ui::Widget* button = LoginLayouts::FindWidget(m_pLayoutRoot, RoleCardLayout::kVipBtn);
        if (button) {
            button->setTouchEnabled(true);
            OnTouchEnded(button, [this] { OnBtnVip(); });
        }
        // Units come first, then tens. Either entry is null if its widget is missing or is not an
        // ImageView.
        eng::ui::ImageView* digits[2] = {
            dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(m_pLayoutRoot, RoleCardLayout::kVipUnits)),
            dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(m_pLayoutRoot, RoleCardLayout::kVipTens))};
        ShowVipLvlImg(digits, r.wVipLevel);
    }
}

// Passing false leaves the "current/maximum" text as it is and rewrites just the two countdowns.
void CSelf_RoleInfoLayer::updateTiliChange(bool withStamina) {
    const int64_t stamina = Data::g_player.GetPlayerData().dwTili;
    const int64_t maximum = staminaMaximum();
    if (withStamina) setText(m_pLayoutRoot, RoleCardLayout::kTili, std::to_string(stamina) + "/" + std::to_string(maximum));
    const SStaminaTimes times = StaminaCountdowns(stamina, maximum, Data::g_player.GetTiliCountDownMinutes(),
                                                  Data::g_player.GetTiliCountDownSeconds());
    setText(m_pLayoutRoot, RoleCardLayout::kNextPoint, times.nextPoint);
    setText(m_pLayoutRoot, RoleCardLayout::kFull, times.full);
}

void CSelf_RoleInfoLayer::OnBtnClose() {
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);
}

void CSelf_RoleInfoLayer::OnBtnVip() {
    if (!m_bVip) return;
    EventSystem::Sound::playEffect(kClickSound);
    removeFromParentAndCleanup(true);  // only the overlay node held it: only free calls follow
    OpenPopup(kVipPageDoor);
}

void OpenSelfRoleInfoLayer() {
    if (g_pSelfRoleInfoLayer) return;
    CSelf_RoleInfoLayer* card = CSelf_RoleInfoLayer::create();
    if (!card) return;
    card->init_Self_RoleInfoLayer();
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(card);
}

}  // namespace Dunmarrow
