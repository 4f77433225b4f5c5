#pragma once
// The chat screen: a pop-up sliding in from the left edge with the world, guild and notice
// channels, each showing the last 20 lines the client holds; the player writes in the world and
// guild channels, each line passing the chat limits first. One at most, in g_pChatMsgInstance.
#include <string>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/SocialSeams.h"

namespace eng::ui {
class Label;
}

namespace Dunmarrow {

enum ChatChannelType { CHAT_CHANNEL_WORLD = 0, CHAT_CHANNEL_GUILD = 1, CHAT_CHANNEL_NOTICE = 2 };

class ChatMsgLayer : public CFilterLayer,
                     public IChatMsgLayer,
                     public eng::TableViewDataSource,
                     public eng::TableViewDelegate {
public:
    static constexpr int kPriority = -200;
    static constexpr int kTablePriority = -300;
    static constexpr int kRowTag = 1501;
    // The pop-up starts this far left and slides in by kSlideIn, resting at x = -10.
    static constexpr float kStartX = -720;
    static constexpr float kSlideIn = 710;
    static constexpr float kSlideOut = -720;
    static constexpr float kSlideSeconds = 0.15f;
    static constexpr size_t kMaxTextBytes = 120;

    static ChatMsgLayer* create() { return eng::createAutoreleased<ChatMsgLayer>(); }
    ChatMsgLayer();
    ~ChatMsgLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void UpdateTableViewByServer(int channel) override;

    void ChannelBtn(int channel);
    void InputBtn();
    void SendBtn();
    void CloseBtn();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    int shownChannel() const { return m_iChannel; }
    const std::string& typedText() const { return m_strInput; }
    CTableViewEX* table() const { return m_pTable; }
    bool isClosing() const { return m_bClosing; }

private:
    void showChannel(int channel);
    void takeInput();

    int m_iChannel = CHAT_CHANNEL_WORLD;
    std::string m_strInput;
    uint8_t m_bNewInput = 0;
    bool m_bClosing = false;
    eng::ui::Label* m_pInputLabel = nullptr;
    CTableViewEX* m_pTable = nullptr;  // a child of the pop-up
};

// The open chat screen (null from its removal on).
extern ChatMsgLayer* g_pChatMsgInstance;

// The side bar's chat button opens the screen through the pop-up registration point; installs
// ClearChatLimit as the shell's hook too.
void RegisterChatScreen();

}  // namespace Dunmarrow
