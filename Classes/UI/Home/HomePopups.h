#pragma once
// The home pop-ups join the game here: the system menu, the function-unlock notice and the
// award fly-in register their factories under their class names, and the host's stand-in for
// the end screens' unlock check is added (RegisterHomePopups, before the first frame).
//
// Doors the pop-ups open into screens of later issues, by name through the pop-up registration
// point (argument types below); until a screen registers, an open logs that it is missing.
#include <cstdint>
#include <functional>

#include "UI/Seams/HeroOpeners.h"

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

inline constexpr const char kMenuPopup[] = "CMenuLayer";
inline constexpr const char kGiftBoxDoor[] = "CGiftLayer";               // none
inline constexpr const char kAlbumDoor[] = "CTuJianLayer";               // none
inline constexpr const char kHeroPreviewDoor[] = "CCallOnePreviewLayer";  // std::vector<GameNet::SShowRaiseHero>
inline constexpr const char* kHeroTrainDoor = kHeroTrainPopup;         // SHeroTrainJump (UI/Seams/HeroOpeners.h)
inline constexpr const char kEventPageDoor[] = "CEventMainLayer::SkipToTheEventChildLayer";  // int page
inline constexpr const char kEquipFingerDoor[] = "CEquipListLayer::SetOpenFuncInimature";   // const SFunctionOpen*
inline constexpr const char kEventCopyDoor[] = "CEventCopyLayer";        // const SFunctionOpen*

// The host command "function-unlock": the check the battle-won and sweep screens run after a
// level-up, logging its answer.
inline constexpr const char kUnlockCommand[] = "function-unlock";

void RegisterHomePopups();

namespace HomePopupUi {
constexpr int kClickSound = 2;
// Runs action on a touch end of the widget (a null widget is skipped).
void OnTouchEnded(eng::ui::Widget* widget, std::function<void()> action);
// Hides the shared pointing finger, when it exists.
void HideIndicateArmature();
}  // namespace HomePopupUi

}  // namespace Dunmarrow
