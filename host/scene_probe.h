#pragma once
// What the script's `press`, `type` and `dump screen` see of the running scene: its widgets,
// searched from the topmost drawn node down. Engine nodes only; no game code.
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace eng {
class Node;
}
namespace eng::ui {
class TextField;
class Widget;
}  // namespace eng::ui

namespace host {

// "name=N", "tag=T1/T2/..." (a widget of tag Tn whose widget parents carry the tags before it)
// or "text=T". False for anything else.
bool validSelector(const std::string& selector);

// The first visible widget that matches, topmost first, or null.
eng::ui::Widget* findWidget(eng::Node* root, const std::string& selector);
// Where a tap on the widget lands: its centre in world points.
eng::Vec2 widgetCentre(const eng::ui::Widget* widget);
// The text field that has the keyboard, or null.
eng::ui::TextField* attachedTextField(eng::Node* root);
// One line per visible widget, topmost first: path, type, tag, name, text (a password field
// gives its masked display text).
std::vector<std::string> describeWidgets(eng::Node* root);

}  // namespace host
