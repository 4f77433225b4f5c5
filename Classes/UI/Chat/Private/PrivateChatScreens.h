#pragma once
// The private chat joins the game here (application delegate, before the first frame): the
// window under the pop-up name kFriendMessagePopup, the handlers' seam for the whole run (a new
// message reads the history before it looks for the window), and the history's save at the
// release of each login's data and at exit.
namespace Dunmarrow {

void RegisterPrivateChatScreens();

}  // namespace Dunmarrow
