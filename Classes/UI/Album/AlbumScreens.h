#pragma once
// The album joins the game: the pop-up "CTuJianLayer" (the system menu's album button) is
// registered before the first frame.
namespace Dunmarrow {

void RegisterAlbumScreens();

}  // namespace Dunmarrow
