#pragma once
// The home side bar (`CMainBottomLayer2`, retained while a login lasts): what the receive
// handlers call on it. Null until the home screens exist, then set while the bar exists.
namespace Dunmarrow {
namespace GameNet {
struct SChatWorld;
struct S_Net_WorldNotice;
struct SGMNoticeInfo;
}

class IMainBottomLayer2 {
public:
    virtual ~IMainBottomLayer2() = default;
    // Mail mark, from whether a gift can be read.
    virtual void updateSetRedLabel() = 0;
    // Daily-gift mark.
    virtual void RefreshActivityFlag() = 0;
    virtual void RefreshBattleValueActivity() = 0;
    virtual void RefreshLimitActivity() = 0;
    // Adds a copy of the line to the bar's ticker.
    virtual void PushOneChatMsg(const GameNet::SChatWorld& line) = 0;
    // Growth-fund mark, after a growth-fund award.
    virtual void EnableGrowUpRedImage() {}
    // The chat and friend handlers' calls (empty until the bar implements them).
    virtual void PushOneNoticeMsg(const GameNet::S_Net_WorldNotice& /*notice*/) {}
    virtual void ShowGmMsg(const GameNet::SGMNoticeInfo& /*notice*/) {}
    // Ends the GM notice's scrolling (the frame loop, when its display time is over).
    virtual void HideGmMsg() {}
    // The friend mark: a private message, an application or a stamina gift waits.
    virtual void ShowFriendRedLabel() {}
    // The unlock notice's Go into the bar's equipment list and daily tasks.
    virtual void OpenEquip() {}
    virtual void OpenTask() {}
};
extern IMainBottomLayer2* g_pMainBottomLayer2;

}  // namespace Dunmarrow
