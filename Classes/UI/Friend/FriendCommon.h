#pragma once
// What the friend list, the mail box and the search share: the click sound, the portrait, the
// three labels of a friend row, the connection test every request makes first, the tips and the
// two bands above and below the pop-up tables where hidden rows still receive touches, with the
// rows' touch rule over them.
#include <cstdint>
#include <string>

#include "engine/geometry.h"

namespace eng::ui {
class Widget;
enum class TouchEventType;
}

namespace Dunmarrow {
namespace Data {
class CFriend;
}

namespace FriendUi {

constexpr int kClickSound = 2;
constexpr float kDragDistance = 35;
constexpr int kRowTag = 1501;
inline constexpr const char kPortraitFormat[] = "json/texture/monster/a/m_a_%04d.png";
inline constexpr const char kRequestSentPicture[] = "json/texture/btn/btn_haoyou_027.png";
constexpr unsigned kBattleValueString = 90;

void PlayClick();
// The friend's name as shown: the bytes inside its field, up to the valid UTF-8 prefix.
std::string NameOf(const Data::CFriend& f);
// Portrait 5 + gender, level ("Lv.%d" or "lv.%d" as `levelFormat`), name and battle value.
void FillFriendRow(eng::ui::Widget* root, const Data::CFriend& f, const char* portrait, const char* name,
                   const char* level, const char* levelFormat, const char* battleValue);
// True when the game connection is up; otherwise the disconnect event is raised.
bool TestConnection();
void ShowTip(unsigned stringId);
// The strips just below and above the pop-up tables, in world points.
bool InPopupBands(const eng::Vec2& worldPoint);
// The daily gift claims left: the limit minus the claims made today, never below 0.
int GiftClaimsLeft();
int FriendLimit();
// "%d/%d": the player's friend count and the friend limit.
std::string FriendCountText();
// Shows the button untouchable with the request-sent picture.
void ShowRequestSent(eng::ui::Widget* button);

// The touch rule of the mail box's and the search's rows: a touch dragged more than kDragDistance
// along x, or ending in the bands, does nothing; every ending touch still plays the click.
class CRowTouch {
public:
    // True only at the end of a touch that counts.
    bool Tapped(eng::ui::Widget* sender, eng::ui::TouchEventType type);

private:
    bool m_bIgnore = false;
    bool m_bDragged = false;
};

}  // namespace FriendUi
}  // namespace Dunmarrow
