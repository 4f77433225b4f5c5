#pragma once
// One message of the private chat: the player's own (tag 1501) or the friend's (tag 1502) row
// with the sender's portrait, name and level, the message's age and its text.
#include <cstdint>
#include <string>

#include "Engine/GameLayer.h"
#include "GameLogic/Net/ChatHandlers.h"

namespace Dunmarrow {
namespace Data {
class CFriend;
}

class CFriendMessageItemLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -200;
    static constexpr int kOwnTag = 1501;
    static constexpr int kFriendTag = 1502;

    // `own`: the player's row layout, else the friend's.
    static CFriendMessageItemLayer* create(bool own);
    bool initWith(bool own);

    // The friend may be null (a friend gone): its name and level stay empty.
    void SetChatMsg(const Data::CFriend* f, const GameNet::SRecordChatMsg& message, int64_t now);
};

// The age text: string 54 days, 55 hours, 56 minutes, 57 with 0 under a minute.
std::string MessageAgeText(int64_t ageSeconds);

}  // namespace Dunmarrow
