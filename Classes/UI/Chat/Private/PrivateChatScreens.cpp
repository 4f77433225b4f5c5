/*
 * Connects the private chat to the rest of the game through registered hooks: a refresh interface,
 * a pop-up factory, a history saver and a dump section. The callers then need no direct link to
 * the window or the store.
 */
#include "UI/Chat/Private/PrivateChatScreens.h"

#include <cinttypes>
#include <cstdio>

#include "Core/Logger.h"
#include "Engine/PlayerDump.h"
#include "Engine/ShellHooks.h"
#include "UI/Chat/Private/FriendMessageLayer.h"
#include "UI/Chat/Private/PrivateChatHistory.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/SocialSeams.h"

namespace Dunmarrow {

namespace {

class CPrivateChatSeam : public IFriendMessageLayer {
public:
    void RefreshFriendMessageLayer(uint64_t friendId) override {
        ReadChatMsg();
        if (CFriendMessageLayer* window = CFriendMessageLayer::Instance()) window->RefreshFor(friendId);
    }
};

}  // namespace

void RegisterPrivateChatScreens() {
    // Static because the global pointer still refers to it after this function returns.
    static CPrivateChatSeam seam;
    g_pFriendMessageLayer = &seam;
    RegisterPopupFactory(kFriendMessagePopup, [](const std::any& argument) {
        // The pointer form of any_cast gives null for a wrong type instead of throwing.
        const auto* open = std::any_cast<SFriendMessageOpen>(&argument);
        if (!open) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "Popup{%s} takes the opener and the friend's id", kFriendMessagePopup);
            return;
        }
        OpenFriendMessageLayer(open->iOpener, open->qwFriendId);
    });
    Engine::setChatHistorySaver(&RecordChatMsg);
    // The private store: per friend in id order, the number of messages held.
    Engine::SetPlayerDumpSection("private chat", [](std::vector<std::string>& out) {
        for (const auto& entry : GameNet::g_chatMap) {
            char line[96];
            // The longest line has 19 + 20 + 10 + 20 = 69 characters, so 96 bytes hold it.
            std::snprintf(line, sizeof line, "player chat friend %" PRIu64 " messages %zu", entry.first, entry.second.size());
            out.emplace_back(line);
        }
    });
}

}  // namespace Dunmarrow
