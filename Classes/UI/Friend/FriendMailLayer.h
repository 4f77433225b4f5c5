#pragma once
// The friend mail box, a modal pop-up of the friend list on the second overlay node: tab 0 the
// friends with unread private messages, tab 1 the pending friend requests (accept or refuse,
// one by one or all at once), tab 2 the stamina gifts (claim one or all within the daily
// limit). One accept-all carries at most kAcceptAllMax ids: the reply counts the accepted in
// 8 bits, so the rest stay listed for the next "All" after the answer.
#include <cstddef>
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/SocialSeams.h"

namespace Dunmarrow {
namespace Data {
class CFriend;
}

class CFriendMailLayer : public CFilterLayer,
                         public IFriendMailLayer,
                         public eng::TableViewDataSource,
                         public eng::TableViewDelegate {
public:
    static constexpr int kPriority = -100;
    static constexpr int kTablePriority = -200;
    static constexpr float kCellWidth = 768, kCellHeight = 135;
    static constexpr size_t kAcceptAllMax = 255;
    enum ETab { kUnreadTab = 0, kRequestTab = 1, kGiftTab = 2, kTabCount = 3 };

    static CFriendMailLayer* create() { return eng::createAutoreleased<CFriendMailLayer>(); }
    // The pop-up while it exists, or null.
    static CFriendMailLayer* Instance();
    CFriendMailLayer();
    ~CFriendMailLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool IsRunning() const override { return isRunning(); }
    void SetBtnState() override;
    void ReceiveMsgApplyFromServer() override;
    void ReceiveLingQuTiLiMsgFromServer() override;

    void OnTab(int tab);
    void OnAll();
    void OnClose();

    int tab() const { return m_iTab; }
    const std::vector<Data::CFriend*>& list(int tab) const { return m_Lists[tab]; }
    CTableViewEX* table() const { return m_pTable; }

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

private:
    void RebuildLists();
    void ReloadToTop();
    void SetTitleCount(int count);
    void SetTabDot(int tab, bool shown);
    bool HasClaimableGift() const;

    int m_iTab = kUnreadTab;
    std::vector<Data::CFriend*> m_Lists[kTabCount];  // the player's, not owned
    CTableViewEX* m_pTable = nullptr;
};

// What a tab shows: title picture, the "All" button's pictures (none on tab 0) and the rows'
// main button: x, normal and disabled picture, pressed picture.
struct SMailTabLook {
    const char* title;
    const char* allNormal;
    const char* allPressed;
    float rowX;
    const char* rowNormal;
    const char* rowPressed;
};
const SMailTabLook& MailTabLook(int tab);
inline constexpr const char kGiftClaimedPicture[] = "json/texture/btn/btn_lingqu_007.png";

// Opens the mail box on the second overlay node; nothing while it exists.
void OpenFriendMailLayer();

}  // namespace Dunmarrow
