#pragma once
// Free functions every screen calls: newbie-guide tests and steps, battle-side tests, the lineup
// size by level, countdown texts, and the drawing of rewards and objects on a widget (picture,
// quality frame, stars, marks, name and count). The drawing functions add child widgets under
// fixed tags, so a second call on the same widget finds and reuses what the first one added.
#include <cstdint>
#include <functional>

#include "engine/geometry.h"

namespace eng::ui {
class ImageView;
class Label;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

// --- newbie guide ---------------------------------------------------------------------------
// The current guide step id (1000 after role creation, 65530 once the guide is over).
extern uint16_t g_GuideId;
constexpr uint16_t kGuideOverId = 65530;

// What opens the guide mask for the next step (the guide mask installs g_AddGrayLayer here).
void SetGuideMaskOpener(std::function<void()> opener);

// The tests answer false while the guide is off (g_iFreshmanGuideStatus not 1); the opening
// functions do not look at it. Lists end with 0.
bool IsNercomerGuideId(int id);
bool IsNercomerGuideIds(int id, ...);
bool IsTheSameGuideStepIds(int group, ...);
void OpenSameGuidesStep(int group, ...);
void OpenNercomerGuide(int id);
void OpenNercomerGuides(int id, ...);
void promoteNercomerGuide(int from, int to);
bool IsNumBelongToRanges(int number, int value, ...);

// --- battle side ----------------------------------------------------------------------------
// 1 a PvE battle, 2 a PvP battle (set by the battle entries).
extern int32_t g_iPVEOrPVP;
bool IsPvE();
bool IsPvP();
bool IsEliteMission(int id);

enum EDeckKind { kMainDeck = 0, kBenchDeck = 1 };
// Deck places open at a player level: main 5/7/9/11 from levels 0/5/20/30, bench 2/4/6 from
// 0/45/50; any other kind 3.
int GetAvailableDeckNum(int level, int kind);

// --- texts ----------------------------------------------------------------------------------
enum ETimeShowMode { kTimeShowMinSec = 1, kTimeShowHourMinSec = 2, kTimeShowDayHourMinSec = 3 };
// Mode 3 "%2d天%02d:%02d:%02d", mode 2 "%2d:%02d:%02d" (whole days dropped), else "%02d:%02d" (the
// part below one hour). The text lives in a rotating buffer (sprintf_sp).
const char* GetLeftTimeForStr(int seconds, int mode);
// Display name of a reward of a drop type (EDropItemType); rotating buffer.
const char* getItemName(int type, int id);

// --- drawing --------------------------------------------------------------------------------
enum EDropItemType {
    kDropNone = 0, kDropHero = 1, kDropItem = 2, kDropEquip = 3, kDropGold = 4, kDropType5 = 5,
    kDropDiamond = 6, kDropHeroSoul = 7, kDropEquipDebris = 8, kDropType9 = 9, kDropType10 = 10,
    kDropType11 = 11, kDropType12 = 12, kDropType13 = 13
};

// Child tags the drawing functions use.
constexpr int kQualityPicTag = 501;
constexpr int kEvoLevelTag = 502;
constexpr int kSoulTypeTag = 201;
constexpr int kHunPicTag = 1;
constexpr int kItemNumTag = 2;
constexpr int kStarPicTag = 503;
constexpr int kGiftFrameTag = 1;
constexpr int kGiftNameTag = 2;
constexpr int kGiftCountTag = 3;

// The name colour of a quality 0..6 (white outside).
eng::Color3B GetQualityColor(int quality);

void AddQualityPic(eng::ui::Widget* widget, int quality);
// `count` stars centred on x = 0 at y = -50, 20 points apart; the stars of an earlier call are
// replaced.
void AddStarPic(eng::ui::Widget* widget, int count);
void AddEvoLvlPic(eng::ui::Widget* widget, int level);
void AddPicSoulType(eng::ui::Widget* widget, int type);
void AddHunPic(eng::ui::Widget* widget, const char* picture);
void RemoveHunPic(eng::ui::Widget* widget);
void AddItemNum(eng::ui::Widget* widget, int count);
void ShowMoneyType(eng::ui::ImageView* image, int type);
// A new image of the number's first digit with one child per further digit, `spacing` apart.
eng::ui::ImageView* addNumImage(int number, float spacing, int style);

void ShowItemPic(eng::ui::ImageView* image, eng::ui::Label* label, int type, int id, int count);
void ShowGiftImage(eng::ui::ImageView* image, int type, int id, int count, const eng::Color3B& colour);

}  // namespace Dunmarrow
