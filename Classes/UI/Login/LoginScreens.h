#pragma once
// The login road's screens join the root scene here: interfaces 24, 1, 7, 2, 6 and 3, and the
// notice board and picture notice as pop-ups ("CNoticeLayer", "CImageNoticeLayer"; the board
// takes the screen it opens over as an optional CGameBaseLayer*). Called at start-up before
// the first frame handles ShowLogo.
namespace Dunmarrow {

inline constexpr const char kNoticePopup[] = "CNoticeLayer";
inline constexpr const char kImageNoticePopup[] = "CImageNoticeLayer";

void RegisterLoginScreens();

}  // namespace Dunmarrow
