/*
 * Holds the helpers that friend screens build their rows and requests from. Row filling goes
 * through setLabel, which passes over widgets a layout lacks, so one function serves layouts with
 * different paths. Both daily gift claims and the friend limit come from the player's level row.
 * CRowTouch keeps state between touch events, so it has to see the whole touch, from Began to
 * Ended.
 */
#include "UI/Friend/FriendCommon.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Config/GameString.h"
#include "Data/doc/PlayerLevelData.h"
#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/ConnectionCheck.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace FriendUi {

namespace {

// The bands cover heights 190 to 270 and 920 to 1000 over a width of 768.
const eng::Rect kBands[] = {eng::Rect(0, 190, 768, 80), eng::Rect(0, 920, 768, 80)};

void setLabel(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = LoginLayouts::Find<eng::ui::Label>(root, path)) label->setText(text);
}

int levelRowValue(int column) {
    const SPlayerBaseData* row = Data::g_player.GetPlayerLevelRow();
    // Without a level row the value is 0, so no claims are left and the friend limit reads 0.
    return row ? row->Get(column) : 0;
}

}  // namespace

void PlayClick() { EventSystem::Sound::playEffect(kClickSound); }

std::string NameOf(const Data::CFriend& f) { return FieldText(f.GetRecord().szName, sizeof f.GetRecord().szName); }

void FillFriendRow(eng::ui::Widget* root, const Data::CFriend& f, const char* portrait, const char* name,
                   const char* level, const char* levelFormat, const char* battleValue) {
    if (!root) return;
    // The gender picks the portrait number: 0 gives 5, which the format pads to 0005, and 1 gives
    // 6.
    LoadNumberedPicture(LoginLayouts::FindWidget(root, portrait), kPortraitFormat, 5 + f.GetRecord().byGender);
    char levelText[32];
    // snprintf cuts a text that is too long for the buffer and still ends it with a null.
    std::snprintf(levelText, sizeof levelText, levelFormat, static_cast<int>(f.GetRecord().wLevel));
    setLabel(root, level, levelText);
    setLabel(root, battleValue, Game::FormatGameString(kBattleValueString, {f.GetTotalBattleVal()}));
    setLabel(root, name, NameOf(f));
}

bool TestConnection() {
    return UiCommon::TestGameConnection();
}

void ShowTip(unsigned stringId) { Game::CRootScene::ShowSystemTips(Game::GameString(stringId)); }

bool InPopupBands(const eng::Vec2& worldPoint) {
    return std::any_of(std::begin(kBands), std::end(kBands), [&](const eng::Rect& r) { return r.containsPoint(worldPoint); });
}

// Began clears the state of the previous touch, Moved can only mark a drag, and Ended decides.
bool CRowTouch::Tapped(eng::ui::Widget* sender, eng::ui::TouchEventType type) {
    if (!sender) return false;
    if (type == eng::ui::TouchEventType::Began) {
        m_bIgnore = InPopupBands(sender->getTouchStartPos());
        m_bDragged = false;
        return false;
    }
    if (type == eng::ui::TouchEventType::Moved) {
        // Once set, the drag mark lasts until the next Began, so moving the finger back does not
        // turn a drag into a tap.
        if (sender->isTouchMovedBeyondX(kDragDistance)) m_bIgnore = m_bDragged = true;
        return false;
    }
    // A cancelled touch stops here, without click or tap.
    if (type != eng::ui::TouchEventType::Ended) return false;
    PlayClick();  // also for a touch that does nothing
    if (m_bDragged) return false;
    // The end point replaces what Began and Moved stored in m_bIgnore, which is why the drag has
    // its own flag, tested just before.
    m_bIgnore = InPopupBands(sender->getTouchEndPos());
    return !m_bIgnore;
}

int GiftClaimsLeft() {
    const int limit = levelRowValue(SPlayerBaseData::kGiftsReceivedPerDay);
    // With a limit of 10 and 12 gifts received the difference is -2, and 0 is returned; this can
    // happen when the level row is absent.
    return std::max(0, limit - static_cast<int>(Data::g_player.GetPlayerData().byTiliGiftReceived));
}

int FriendLimit() { return levelRowValue(SPlayerBaseData::kFriendLimit); }

std::string FriendCountText() {
    // Room enough for two ints of full length with sign, the slash and the closing null: 24 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", Data::g_player.GetFriendCount(), FriendLimit());
    return text;
}

void ShowRequestSent(eng::ui::Widget* button) {
    auto* b = dynamic_cast<eng::ui::Button*>(button);
    if (!b) return;
    b->setTouchEnabled(false);
    // One picture serves all three button states, so the look stays the same whichever state is
    // drawn.
    b->loadTextures(kRequestSentPicture, kRequestSentPicture, kRequestSentPicture);
}

}  // namespace FriendUi
}  // namespace Dunmarrow
