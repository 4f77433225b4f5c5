#pragma once
// The private chat window: one conversation with one friend, a modal box on the second overlay
// node. It keeps the friend's id and looks the friend up each time, and closes itself once the
// friend is gone (deleted by the server), so it never reaches a freed friend. The typed text
// stays out of the log: only its length is logged.
#include <cstdint>
#include <string>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"

namespace Dunmarrow {
namespace Data {
class CFriend;
}

class CFriendMessageLayer : public CFilterLayer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kPriority = -200;
    static constexpr int kTablePriority = -300;
    static constexpr float kCellWidth = 768, kCellHeight = 155;
    // The text field of (10,1) holds 119 bytes and its zero.
    static constexpr size_t kMaxTextBytes = 119;
    enum EOpener { kFromFriendList = 1, kFromMailBox = 2 };

    static CFriendMessageLayer* create() { return eng::createAutoreleased<CFriendMessageLayer>(); }
    // The window while it exists, or null.
    static CFriendMessageLayer* Instance();
    CFriendMessageLayer();
    ~CFriendMessageLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Stores the friend and the opener, clears the friend's unread-chat flag.
    void SetFrienInfo(int opener, uint64_t friendId);
    // A message of that friend arrived: the table reloads (without scrolling) when it shows it.
    void RefreshFor(uint64_t friendId);
    void OnInputBtn();
    void OnSend();
    void OnClose();

    uint64_t friendId() const { return m_qwFriendId; }
    int opener() const { return m_iOpener; }
    Data::CFriend* shownFriend() const;
    std::string InputText() const;
    void SetInputText(const std::string& text);
    CTableViewEX* table() const { return m_pTable; }

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

private:
    void SortAndReload();
    void Close(bool withSound);

    uint64_t m_qwFriendId = 0;
    int m_iOpener = kFromFriendList;
    std::string m_sTyped;  // the input dialog's text, taken over by the next frame
    bool m_bNewTyped = false;
    CTableViewEX* m_pTable = nullptr;
};

// Creates the window when none exists, shows the friend in it and adds it to the second overlay
// node when it has no parent; a friend not in the list opens nothing (one log line).
void OpenFriendMessageLayer(int opener, uint64_t friendId);

}  // namespace Dunmarrow
