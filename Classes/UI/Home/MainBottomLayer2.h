#pragma once
// The home side bar: one bar for the run, retained and moved in and out of the home screen. Its
// queues of world notices and chat lines keep filling while it is off screen and play when it
// comes back. It is what the receive handlers reach through the side-bar seam, and the daily-task
// data's red-dot hook, while it exists.
#include <deque>
#include <string>

#include "Data/doc/ActivityUIHooks.h"
#include "Engine/GameLayer.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/ChatMessages.h"
#include "UI/Seams/HomeBarSeam.h"

namespace eng::ui {
class Label;
class RichText;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

namespace SideBarLayout {
inline constexpr const char kFile[] = "json/mainbottomlayer_01.json";
// Buttons by tag on the layout root; each red dot is the button's child tag 1.
inline constexpr const char kHeroBtn[] = "1";
inline constexpr const char kHeroDot[] = "1/1";
inline constexpr const char kEquipBtn[] = "2";
inline constexpr const char kEquipDot[] = "2/1";
inline constexpr const char kItemBtn[] = "3";
inline constexpr const char kFriendsBtn[] = "4";
inline constexpr const char kFriendsDot[] = "4/1";
inline constexpr const char kTaskBtn[] = "5";
inline constexpr const char kTaskDot[] = "5/1";
inline constexpr const char kMenuBtn[] = "6";
inline constexpr const char kMenuDot[] = "6/1";
inline constexpr const char kChatBtn[] = "7";
inline constexpr const char kChatPanel[] = "7/1";
inline constexpr const char kChatLabel[] = "7/1/1";
inline constexpr const char kChatImage[] = "7/1/2";
inline constexpr const char kShopBtn[] = "8";
inline constexpr const char kQQBtn[] = "9";
inline constexpr const char kRankBtn[] = "10";
inline constexpr const char kGrowUpBtn[] = "11";
inline constexpr const char kGrowUpDot[] = "11/1";
inline constexpr const char kGiftsBtn[] = "12";
inline constexpr const char kGiftsDot[] = "12/1";
inline constexpr const char kNoticeStrip[] = "13";
inline constexpr const char kNoticeLabel[] = "13/1";
inline constexpr const char kChristmasBtn[] = "14";
inline constexpr const char kFirstChargeBtn[] = "15";
inline constexpr const char kSevenDayBtn[] = "16";
inline constexpr const char kSevenDayDot[] = "16/1";
inline constexpr const char kAllianceBtn[] = "17";
inline constexpr const char kAllianceDot[] = "17/1";
inline constexpr const char kValueActivityBtn[] = "18";
inline constexpr const char kValueActivityDot[] = "18/1";
inline constexpr const char kGmStrip[] = "19";
inline constexpr const char kGmLabel[] = "19/1";
inline constexpr const char kLimitActivityBtn[] = "20";
inline constexpr const char kLimitActivityDot[] = "20/1";
}  // namespace SideBarLayout

// Pop-ups of later screens, opened through the pop-up registry. The ones that take the bar as
// their top level get it as a CGameBaseLayer*; the events hub's page jump gets the page number.
namespace SideBarDoors {
inline constexpr const char kDailyTask[] = "CEveryDayTaskLayer";
inline constexpr const char kGrowUp[] = "CGrowUpLayer";
inline constexpr const char kChristmas[] = "CChristmasLayer";
inline constexpr const char kSevenDay[] = "CSevenDayCarnivalLayer";
inline constexpr const char kLimitActivity[] = "CLimiteActivityLayer";
inline constexpr const char kChat[] = "ChatMsgLayer";
inline constexpr const char kMenu[] = "CMenuLayer";
inline constexpr const char kEventPageJump[] = "CEventMainLayer::SkipToTheEventChildLayer";
inline constexpr const char kQQGroups[] = "CJoinQQGroupsTipsLayer";
}  // namespace SideBarDoors

namespace SideBarTiming {
constexpr float kNoticeStartX = 500;
constexpr float kNoticeExtra = 400;
constexpr float kGmStartX = 620;
constexpr float kGmExtra = 520;
constexpr float kStripSpeed = 100;  // points per second
constexpr float kChatLowY = -11;
constexpr float kChatRestY = 22;
constexpr float kChatStep = 33;
constexpr float kChatStepSeconds = 0.66f;
constexpr float kChatHoldSeconds = 2;
constexpr int kChatActionTag = 2502;
constexpr size_t kMaxQueued = 20;
}  // namespace SideBarTiming

// The text of a fixed-size field as shown: its valid UTF-8 prefix before the first zero byte.
std::string FieldText(const char* field, size_t size);

class CMainBottomLayer2 : public CGameBaseLayer, public IMainBottomLayer2, public IDailyTaskRedLabel {
public:
    static CMainBottomLayer2* create() { return eng::createAutoreleased<CMainBottomLayer2>(); }
    CMainBottomLayer2();
    ~CMainBottomLayer2() override;
    bool init() override;
    void onEnter() override;
    void setLevelTouchEnabled(bool enabled) override;

    // Red dots and buttons.
    void updateRedLabel();
    void updateSetRedLabel() override;
    void updateDailyTaskRedLabel() override;
    void EnableGrowUpRedImage() override;
    void RefreshActivityFlag() override;
    void RefreshChristmasBtn();
    void RefreshSevenDayBtn();
    void RefreshLimitActivity() override;
    void RefreshBattleValueActivity() override;
    void RefreshFirstChargeState();
    void ShowFriendRedLabel() override;
    void OpenEquip() override;
    void OpenTask() override;

    // Button handlers (touch end).
    void Btn_HeroList();
    void Btn_EquipList();
    void Btn_Item();
    void Btn_Friends();
    void Btn_Task();
    void Btn_Set();
    void Btn_Chat();
    void Btn_Shop();
    void JoinQQGroupBtn();
    void RankBtn();
    void GrowUpBtn();
    void GiftsBtn();
    void ChristmasBtn();
    void FirstChargeBtn();
    void SevenDayBtn();
    void Btn_Alliance();
    void Btn_ValueActivity();
    void Btn_LimitActivity();

    // World notices.
    void PushOneNoticeMsg(const GameNet::S_Net_WorldNotice& notice) override;
    void RefreshSystemMsg();
    void NoticeMsgRunOutCallBack();
    // Builds the rich text of one notice; false when its template or its table row is missing.
    bool SetRichtNoticeMsg(const GameNet::S_Net_WorldNotice& notice);
    // GM notice: a record starts it, a call without one scrolls the same text again.
    void ShowGmMsg(const GameNet::SGMNoticeInfo& info) override;
    void ShowGmMsg();
    void GmMsgRunOutCallBack();
    void HideGmMsg() override;
    // Chat ticker.
    void PushOneChatMsg(const GameNet::SChatWorld& line) override;
    void RefreshChatMsg();
    void ChatMsgRunOutCallBack();
    void InitChatState();

    size_t queuedNotices() const { return m_notices.size(); }
    size_t queuedChatLines() const { return m_chatLines.size(); }
    bool isChatOpen() const { return m_bChatOpen != 0; }
    eng::ui::RichText* noticeText() const { return m_pNoticeText; }
    eng::ui::Widget* find(const char* path) const;

private:
    // The shared steps of a press: the click, then the guide group's step when it is current.
    void click(int guideGroup = 0);
    void openRankList(int purpose, unsigned interfaceId);

    std::deque<GameNet::S_Net_WorldNotice> m_notices;
    std::deque<GameNet::SChatWorld> m_chatLines;
    eng::ui::RichText* m_pNoticeText = nullptr;  // child of the notice strip once made
    eng::ui::Label* m_pGmLabel = nullptr;
    eng::ui::Label* m_pChatLabel = nullptr;
    eng::ui::Widget* m_pChatPanel = nullptr;
    uint8_t m_bChatOpen = 0;
    uint8_t m_bChatIdle = 1;
};

// The bar as a layer while it exists (g_pMainBottomLayer2 is the same object as the handlers see it).
extern CMainBottomLayer2* g_pSideBar;

void ShowMainBottomLayer2(eng::Node* parent);
void HidMainBottomLayer2();
// Registers the per-login release of the retained bar (start-up, once).
void RegisterSideBar();

}  // namespace Dunmarrow
