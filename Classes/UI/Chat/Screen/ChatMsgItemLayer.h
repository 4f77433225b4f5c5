#pragma once
// One line of the chat table: a chat line (portrait, name, level, time, text) or a system notice
// (the notice picture and a rich text built from the notice table's segments).
#include <string>

#include "Engine/GameLayer.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/ChatMessages.h"

namespace eng::ui {
class RichText;
}

namespace Dunmarrow {

class ChatMsgItemLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -100;
    // The notice rich text, on the portrait.
    static constexpr int kRichTextTag = 100;

    static ChatMsgItemLayer* create() { return eng::createAutoreleased<ChatMsgItemLayer>(); }
    bool init() override;

    void SetChatItemMsg(const GameNet::SChatWorld& line);
    void SetNoticeItemMsg(const GameNet::S_Net_WorldNotice& notice);
    // A world point inside the portrait's touch rectangle (-55, -55, 110, 110 around its centre).
    bool IsPortraitHit(const eng::Vec2& world) const;
    // Opens the card of the shown line's sender.
    void PicBtn();

    const GameNet::SChatWorld& shownLine() const { return m_sChat; }
    eng::ui::RichText* noticeText() const { return m_pRichText; }

private:
    GameNet::SChatWorld m_sChat;
    eng::ui::RichText* m_pRichText = nullptr;  // owned by the portrait
};

// "%02d:%02d" of a time in seconds since 1970, in local time.
std::string ChatTimeText(uint32_t seconds);

}  // namespace Dunmarrow
