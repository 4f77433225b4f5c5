#pragma once
// The achievements page's layout and its row, and the achievement detail pop-up's layout, with
// the widgets the code looks up in them (EventLayouts.cpp lists their paths for the layout test).
namespace Dunmarrow {

namespace AchievePageLayout {
inline constexpr const char kFile[] = "json/eventlayer_main4.json";
inline constexpr const char kList[] = "2";
// Children of a row.
inline constexpr int kPicture = 2;
inline constexpr int kName = 5;
inline constexpr int kDescription = 6;
inline constexpr int kBarBack = 7;
inline constexpr int kBar = 1;  // child of the bar's back
inline constexpr int kProgress = 8;
inline constexpr int kFirstReward = 9;
inline constexpr int kRewardCount = 4;
inline constexpr int kRewardLabel = 2;  // child of a reward image, hidden on the row
inline constexpr const char kObtainBtn[] = "Button_obtain";
inline constexpr int kObtainTagBase = 100;
inline constexpr const char kPictureFormat[] = "json/texture/pic/%s.png";
// The button's pictures (normal, pressed, disabled) for a claimable, an open and a received row.
inline constexpr const char kClaimableNormal[] = "json/texture/btn/btn_fenxiang_004.png";
inline constexpr const char kClaimablePressed[] = "json/texture/btn/btn_fenxiang_005.png";
inline constexpr const char kClaimableDisabled[] = "json/texture/btn/btn_fenxiang_006.png";
inline constexpr const char kButtonFormat[] = "json/texture/btn/btn_lingqu_%03d.png";
inline constexpr int kOpenPicture = 8;
inline constexpr int kReceivedPicture = 7;
inline constexpr int kPressedPicture = 5;
inline constexpr int kDisabledPicture = 6;
}  // namespace AchievePageLayout

namespace AchieveViewLayout {
inline constexpr const char kFile[] = "json/chengjiuitemlayer_01.json";
inline constexpr int kPriority = -100;
inline constexpr const char kTitle[] = "1";
inline constexpr const char kCloseBtn[] = "3";
inline constexpr const char kPageView[] = "4";
inline constexpr const char kTitlePicture[] = "json/texture/pic/pic_paihangbang_007.png";
// Reward images of a page, tags 1 to 4.
inline constexpr int kFirstImage = 1;
inline constexpr int kImagesPerPage = 4;
}  // namespace AchieveViewLayout

}  // namespace Dunmarrow
