#pragma once
// The card of a chat line's sender, with a friend request button. It keeps its own copy of the
// line, so it goes on showing (and asking for) that sender after the line left the history.
#include "Engine/GameLayer.h"
#include "GameLogic/Net/ChatMessages.h"

namespace Dunmarrow {

class ChatTipsLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -400;

    static ChatTipsLayer* create() { return eng::createAutoreleased<ChatTipsLayer>(); }
    bool init() override;

    void SetChatTipsMsg(const GameNet::SChatWorld& line);
    void AddFriendBtn();
    void CloseBtn();

    const GameNet::SChatWorld& shownLine() const { return m_sChat; }

private:
    void close();

    GameNet::SChatWorld m_sChat;
    bool m_bClosed = false;
};

}  // namespace Dunmarrow
