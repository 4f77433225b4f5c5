#pragma once
// The layout files of the chapter maps, the elite box and the mission list, and every widget
// the screens look up in them, in the paths of LoginLayouts::FindWidget. The screens and the
// layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace GatesLayout {
inline constexpr const char kFile[] = "json/GatesLayer.json";
inline constexpr const char kRightArrow[] = "2";
inline constexpr const char kTabList[] = "3";
inline constexpr const char kLeftArrow[] = "4";
inline constexpr const char kPageView[] = "6";
inline constexpr const char kFirstPagePicture[] = "6/Page/1";
inline constexpr const char kEliteBtn[] = "11";
inline constexpr const char kPlotBtn[] = "12";
inline constexpr const char kNodeTemplate[] = "14";
inline constexpr const char kNodeName[] = "14/2";
inline constexpr const char kNodeStar1[] = "14/3";
inline constexpr const char kNodeStar2[] = "14/4";
inline constexpr const char kNodeStar3[] = "14/5";
inline constexpr const char kRewardBtn[] = "15";
// Children by tag.
constexpr int kPagePictureTag = 1;
constexpr int kNodeNameTag = 2;
constexpr int kFirstStarTag = 3;
constexpr int kTabPictureTag = 2;
constexpr int kRedDotTag = 1501;
}  // namespace GatesLayout

// The elite box and the mission list share one layout file.
namespace Guanka2Layout {
inline constexpr const char kFile[] = "json/guanka2layer.json";
inline constexpr const char kPanel[] = "4";
inline constexpr const char kDropHeader[] = "4/4";
inline constexpr const char kCancelBtn[] = "4/3";
inline constexpr const char kBeginBtn[] = "4/2";
inline constexpr const char kSweepBtn[] = "4/5";
inline constexpr const char kBackBtn[] = "10";
inline constexpr const char kArrowA[] = "3";
inline constexpr const char kArrowB[] = "2";
inline constexpr const char kTitleImage[] = "9";
inline constexpr const char kTitle[] = "9/2";
inline constexpr const char kDropList[] = "11";
}  // namespace Guanka2Layout

namespace BoardLayout {
inline constexpr const char kFile[] = "json/guankaitemlayer.json";
inline constexpr const char kFrame[] = "1";
inline constexpr const char kNewMark[] = "1/5";
inline constexpr const char kTries[] = "1/6";
inline constexpr const char kName[] = "1/4";
inline constexpr const char kStamina[] = "1/3";
inline constexpr const char kStar1[] = "2";
inline constexpr const char kStar2[] = "3";
inline constexpr const char kStar3[] = "4";
}  // namespace BoardLayout

namespace StagePictures {
inline constexpr const char kMapPage[] = "json/texture/map/%03d.png";
inline constexpr const char kTab[] = "json/texture/pic/zhangjie/pic_zhangjie_%03d.png";
inline constexpr const char kBossNormal[] = "json/texture/btn/btn_guanka_004.png";
inline constexpr const char kBossPressed[] = "json/texture/btn/btn_guanka_005.png";
inline constexpr const char kBossDisabled[] = "json/texture/btn/btn_guanka_005b.png";
inline constexpr const char kEliteNormal[] = "json/texture/btn/btn_guanka_jy_001.png";
inline constexpr const char kElitePressed[] = "json/texture/btn/btn_guanka_jy_002.png";
inline constexpr const char kEliteDisabled[] = "json/texture/btn/btn_guanka_jy_003.png";
inline constexpr const char kRedDot[] = "json/texture/pic/pic_haoyou_008.png";
inline constexpr const char kNewMark[] = "json/texture/pic/pic_ditu_004.png";
}  // namespace StagePictures

namespace StageLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
