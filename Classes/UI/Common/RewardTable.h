#pragma once
// The fixed pictures and text numbers of the reward types, shared by the drawing and naming
// functions.
namespace Dunmarrow {
namespace RewardTable {

struct SFixedReward {
    int type;
    const char* picture;
    int itemPicText;   // the name ShowItemPic and getItemName give
    int giftText;      // the name ShowGiftImage gives (-1: not drawn by it)
};

// Types 4, 5, 6 and 9 to 13; null for any other type.
const SFixedReward* FindFixedReward(int type);

constexpr const char* kHeroPicFormat = "json/texture/monster/a/m_a_%04d.png";
constexpr const char* kItemPicFormat = "json/texture/daoju/daoju_%03d.png";
constexpr const char* kEquipPicFormat = "json/texture/zhuangbei/a/zb_a_%03d.png";
constexpr const char* kQualityFrameFormat = "json/texture/pic/pic_biankuang_Q_%d.png";
constexpr const char* kSoulMark = "json/texture/pic/pic_chenghao2_013.png";
constexpr const char* kDebrisMark = "json/texture/pic/pic_chenghao2_013_02.png";
constexpr const char* kStarPicture = "json/texture/pic/pic_wuxing_001.png";
constexpr int kHeroQuality = 1;      // heroes take the colour and frame of quality 1
constexpr int kHeroSoulQuality = 4;  // hero souls those of quality 4
constexpr int kHeroSoulNameText = 50;
constexpr int kEquipDebrisNameText = 206;

}  // namespace RewardTable
}  // namespace Dunmarrow
