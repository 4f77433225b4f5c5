/*
 * Fills one row of a private chat with the sender's name, level and portrait, the message and its
 * age. The first character of the stored text is a mark, not content: 's' means the player's own
 * message. The layout is picked in create, while SetChatMsg decides the sender from the mark, so
 * the caller must pass an own flag that agrees with it.
 */
#include "UI/Chat/Private/FriendMessageItemLayer.h"

#include <cstdio>

#include "Data/role/Friend.h"
#include "Data/role/Player.h"
#include "UI/Chat/Private/PrivateChatLayouts.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Home/MainBottomLayer2.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr char kPortraitFormat[] = "json/texture/monster/a/m_a_%04d.png";
constexpr int64_t kDay = 86400, kHour = 3600, kMinute = 60;

using LoginLayouts::Find;
using LoginLayouts::FindWidget;
using namespace FriendMessageRowLayout;

void setText(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = Find<eng::ui::Label>(root, path)) label->setText(text);
}

}  // namespace

// Gives the largest whole unit, rounded down: 90000 seconds is 1 day, 7199 is 1 hour and 150 is 2
// minutes. A negative age, from a message stamped ahead of now, counts as under a minute.
std::string MessageAgeText(int64_t a) {
    if (a >= kDay) return Game::FormatGameString(54, {static_cast<long long>(a / kDay)});
    if (a >= kHour) return Game::FormatGameString(55, {static_cast<long long>(a / kHour)});
    if (a < kMinute) return Game::FormatGameString(57, {0});
    return Game::FormatGameString(56, {static_cast<long long>(a / kMinute)});
}

// The row comes back autoreleased, so the caller must add or retain it. A failed one is not in the
// pool yet and is deleted directly.
CFriendMessageItemLayer* CFriendMessageItemLayer::create(bool own) {
    auto* row = new CFriendMessageItemLayer();
    if (row->initWith(own)) {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool CFriendMessageItemLayer::initWith(bool own) {
    // The window answers the back key; a row per message need not.
    setKeypadEnabled(false);
    return initializeLayerFromJsonFile(own ? kOwnFile : kFriendFile, kPriority);
}

void CFriendMessageItemLayer::SetChatMsg(const Data::CFriend* f, const GameNet::SRecordChatMsg& message, int64_t now) {
    eng::ui::Widget* root = m_pLayoutRoot;
    if (!root) return;
    setText(root, kAge, MessageAgeText(now - static_cast<int32_t>(message.dwTime)));
    // The empty check guards the index; an empty message counts as the friend's.
    const bool own = !message.strText.empty() && message.strText[0] == 's';
    std::string name;
    int level = 0, gender = 0;
    if (own) {
        const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
        name = FieldText(role.szRoleName, sizeof role.szRoleName);
        level = role.wLevel;
        gender = role.byGender;
    } else if (f) {
        name = FieldText(f->GetRecord().szName, sizeof f->GetRecord().szName);
        level = f->GetRecord().wLevel;
        gender = f->GetRecord().byGender;
    }
    setText(root, kName, name);
    char levelText[16];
    std::snprintf(levelText, sizeof levelText, "Lv.%d", level);
    // With no friend record the level stays blank instead of reading "Lv.0".
    setText(root, kLevel, (own || f) ? levelText : "");
    // Gender 0 loads m_a_0005.png and 1 loads m_a_0006.png; an unknown sender gets the first.
    LoadNumberedPicture(FindWidget(root, kPortrait), kPortraitFormat, 5 + gender);
    // Drops the mark, so "shello" shows "hello". The size test matters because substr(1) throws on
    // an empty string.
    setText(root, kMessage, message.strText.size() > 1 ? message.strText.substr(1) : std::string());
}

}  // namespace Dunmarrow
