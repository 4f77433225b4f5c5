#pragma once
// The chat screen, the private chat window, the friend list, the friend mail box, the friend's
// lineup view, as the chat and friend handlers call them. Null while the object does not exist.
#include <cstdint>

namespace Dunmarrow {

class IChatMsgLayer {
public:
    virtual ~IChatMsgLayer() = default;
    // Reloads the chat table when it shows that channel (0 world, 1 guild, 2 notices).
    virtual void UpdateTableViewByServer(int channel) = 0;
};
extern IChatMsgLayer* g_pChatMsgLayer;

class IFriendMessageLayer {
public:
    virtual ~IFriendMessageLayer() = default;
    // Shows the new line when the window shows that friend.
    virtual void RefreshFriendMessageLayer(uint64_t roleId) = 0;
};
extern IFriendMessageLayer* g_pFriendMessageLayer;

class IFriendRankLayer {
public:
    virtual ~IFriendRankLayer() = default;
    virtual void UpdateTableView() = 0;
    // On: the mail mark shows; off: it shows only while some friend still has news.
    virtual void UpdateMailFlag(bool on) = 0;
};
extern IFriendRankLayer* g_pFriendRankLayer;

class IFriendMailLayer {
public:
    virtual ~IFriendMailLayer() = default;
    // The box is attached to the running scene (it may exist detached).
    virtual bool IsRunning() const = 0;
    virtual void SetBtnState() = 0;
    virtual void ReceiveLingQuTiLiMsgFromServer() = 0;
    virtual void ReceiveMsgApplyFromServer() = 0;
};
extern IFriendMailLayer* g_pFriendMailLayer;

class IDeckHeroesLayer {
public:
    virtual ~IDeckHeroesLayer() = default;
    // Closes the view (its destructor then clears the pointer).
    virtual void CloseLayer() = 0;
};
extern IDeckHeroesLayer* g_pDeckHeroesLayer;

// The friend search box: refreshed when open, else opened on the second overlay node; through
// the pop-up registration point (no argument).
inline constexpr const char kFriendSearchPopup[] = "CFriendSearchLayer";

// The private chat window (`OpenFriendMessageLayer(opener, friend)`), through the pop-up
// registration point: opener 1 the friend list, 2 the mail box. The window keeps the friend's
// id and looks the friend up each time, so no window holds a freed friend.
inline constexpr const char kFriendMessagePopup[] = "CFriendMessageLayer";
struct SFriendMessageOpen {
    int iOpener = 1;
    uint64_t qwFriendId = 0;
};

}  // namespace Dunmarrow
