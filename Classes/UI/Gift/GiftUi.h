#pragma once
// Small pieces the present pop-ups share: the click sound, texts on labels, tips and the touch
// switch of a widget.
#include <string>

#include "Config/GameString.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {
namespace GiftUi {

constexpr int kClickSound = 2;

inline void Click() { EventSystem::Sound::playEffect(kClickSound); }

inline void SetText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

inline std::string GetText(eng::ui::Widget* widget) {
    auto* label = dynamic_cast<eng::ui::Label*>(widget);
    return label ? label->getStringValue() : std::string();
}

inline void ShowTip(unsigned n) { Game::CRootScene::ShowSystemTips(Game::GameString(n)); }

}  // namespace GiftUi
}  // namespace Dunmarrow
