#pragma once
// The one registration point of pop-ups and boxes: the issue that builds a pop-up registers a
// factory under the pop-up's name; callers open it by name. Until a factory is registered an
// open only logs "Popup{<name>} is not available", so callers never test for the pop-up.
//
// The argument travels as std::any: each pop-up documents the one type it takes (the award
// pop-ups a list of GameNet::SShowRaiseHero), and a factory given another type logs and opens
// nothing. Main thread only.
#include <any>
#include <functional>
#include <string>

namespace Dunmarrow {

// Builds the pop-up and adds it where it belongs (an overlay node of the root scene).
using PopupFactory = std::function<void(const std::any& argument)>;

// Names the award code opens.
inline constexpr const char kRewardAnimationPopup[] = "CRewardAnimationLayer";
inline constexpr const char kDropItemFlyPopup[] = "CDropItemFlyLayer";

// A second registration under the same name replaces the first; an empty factory removes it.
void RegisterPopupFactory(const std::string& name, PopupFactory factory);
bool IsPopupAvailable(const std::string& name);
// Runs the factory; false (and the log line) when none is registered.
bool OpenPopup(const std::string& name, const std::any& argument = std::any());
void ClearPopupFactories();

}  // namespace Dunmarrow
