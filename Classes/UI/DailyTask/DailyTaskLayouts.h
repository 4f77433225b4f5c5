#pragma once
// The daily-task pop-up, its task row and its score-box preview: layout files, the widgets
// their code looks up (paths of LoginLayouts::FindWidget) and the pictures they show. The
// code and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace DailyTaskLayout {
inline constexpr const char kFile[] = "json/everdayevent_layer.json";
inline constexpr const char kExitBtn[] = "1";
inline constexpr const char kScoreLabel[] = "2";
inline constexpr const char* const kBoxBtns[3] = {"3", "4", "5"};
inline constexpr const char* const kBoxGlows[3] = {"3/1", "4/1", "5/1"};
inline constexpr const char kScoreBar[] = "6";
}  // namespace DailyTaskLayout

namespace DailyTaskItemLayout {
inline constexpr const char kFile[] = "json/everdayeventitem_layer.json";
inline constexpr const char kIcon[] = "1";
inline constexpr const char kName[] = "2";
inline constexpr const char kDescription[] = "4";
inline constexpr const char kProgress[] = "5";
inline constexpr const char kButton[] = "6";
}  // namespace DailyTaskItemLayout

namespace DailyBoxLayout {
inline constexpr const char kFile[] = "json/dailyboxshow.json";
inline constexpr const char kCloseBtn[] = "5";
inline constexpr const char* const kImages[3] = {"1", "2", "3"};
inline constexpr const char* const kLabels[3] = {"1/1", "2/1", "3/1"};
}  // namespace DailyBoxLayout

namespace DailyTaskPictures {
inline constexpr const char kBoxLocked[] = "json/texture/pic/pic_ditu_011.png";
inline constexpr const char kBoxReady[] = "json/texture/pic/pic_ditu_011_001.png";
inline constexpr const char kBoxOpened[] = "json/texture/pic/pic_ditu_011_002.png";
inline constexpr const char kTaskGo[] = "json/texture/btn/btn_chenghao_007_001.png";
inline constexpr const char kTaskClaim[] = "json/texture/btn/btn_chenghao_008.png";
inline constexpr const char kTaskReceived[] = "json/texture/btn/btn_chenghao_009.png";
// Task icons: type 15 takes its picture from the picture folder, the others from the buttons'.
inline constexpr const char kIconPic[] = "json/texture/pic/%s";
inline constexpr const char kIconBtn[] = "json/texture/btn/%s";
}  // namespace DailyTaskPictures

namespace DailyTaskLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
