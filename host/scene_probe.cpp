/*
 * Finds and describes the visible, enabled widgets of a scene, for commands that name a widget
 * instead of a point. One recursive walk sets the order and leaves out hidden or disabled
 * branches; forEachVisibleWidget narrows it to widgets and adds an early stop, and the lookups and
 * the dump are callbacks on top of that. Results are pointers into the live node tree, so they are
 * good only as long as their node exists.
 */
#include "scene_probe.h"

#include <cstdlib>
#include <functional>

#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"

namespace host {

namespace {

using eng::ui::Widget;

// Every node under root, topmost first: later siblings and children draw over earlier ones.
void visitTopmostFirst(eng::Node* node, const std::function<void(eng::Node*)>& visit) {
    // Returning here drops the whole branch, so a visible child of a hidden parent is not visited.
    if (!node || !node->isVisible()) return;
    if (const Widget* w = Widget::asWidget(node); w && !w->isEnabled()) return;
    const auto& children = node->getChildren();
    // A root with children A and B, where B holds C, is visited as C, B, A, root.
    for (auto it = children.rbegin(); it != children.rend(); ++it) visitTopmostFirst(*it, visit);
    visit(node);
}

// Plain nodes are not handed to f, but their children are still searched.
template <class F>
void forEachVisibleWidget(eng::Node* root, F&& f) {
    // f answers true to stop; the walk then only skips what is left.
    bool stop = false;
    visitTopmostFirst(root, [&](eng::Node* node) {
        if (stop) return;
        if (Widget* w = Widget::asWidget(node)) stop = f(w);
    });
}

std::string widgetText(const Widget* w) {
    if (const auto* field = dynamic_cast<const eng::ui::TextField*>(w)) return field->getDisplayText();
    if (const auto* label = dynamic_cast<const eng::ui::Label*>(w)) return label->getStringValue();
    if (const auto* label = dynamic_cast<const eng::ui::LabelBMFont*>(w)) return label->getStringValue();
    if (const auto* label = dynamic_cast<const eng::ui::LabelAtlas*>(w)) return label->getStringValue();
    if (const auto* button = dynamic_cast<const eng::ui::Button*>(w)) return button->getTitleText();
    return std::string();
}

// Splits 2/3 into 2 and 3. An empty step, as in 2//3 or after a trailing slash, refuses the whole
// path.
std::vector<int> tagPath(const std::string& text, bool* ok) {
    std::vector<int> tags;
    *ok = false;
    size_t from = 0;
    while (true) {
        const size_t slash = text.find('/', from);
        const std::string step = text.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // The limit of nine characters keeps each step within a 32-bit int for atoi. A minus is
        // accepted only in front.
        if (step.empty() || step.size() > 9 || step.find_first_not_of("0123456789-") != std::string::npos ||
            step.find('-', 1) != std::string::npos || step == "-")
            return {};
        tags.push_back(std::atoi(step.c_str()));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    *ok = true;
    return tags;
}

// Compares from the last tag upward: for 2/3 the widget needs tag 3 and its widget parent tag 2.
// Ancestors beyond that are ignored, so a path need not start at the root.
bool matchesTags(const Widget* w, const std::vector<int>& tags) {
    const Widget* at = w;
    for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
        if (!at || at->getTag() != *it) return false;
        at = at->getWidgetParent();
    }
    return true;
}

}  // namespace

// Looks at the text alone, so a script can be checked before any scene exists.
bool validSelector(const std::string& selector) {
    if (selector.rfind("name=", 0) == 0) return selector.size() > 5;
    if (selector.rfind("text=", 0) == 0) return selector.size() > 5;
    if (selector.rfind("tag=", 0) == 0) {
        bool ok = false;
        tagPath(selector.substr(4), &ok);
        return ok;
    }
    return false;
}

Widget* findWidget(eng::Node* root, const std::string& selector) {
    Widget* found = nullptr;
    if (selector.rfind("name=", 0) == 0) {
        const std::string name = selector.substr(5);
        // The callback sets found for each widget it sees and answers true on a match. It is not
        // called after that, so a later widget cannot reset found to null.
        forEachVisibleWidget(root, [&](Widget* w) { return (found = w->getName() == name ? w : nullptr) != nullptr; });
    } else if (selector.rfind("text=", 0) == 0) {
        const std::string text = selector.substr(5);
        forEachVisibleWidget(root, [&](Widget* w) { return (found = widgetText(w) == text ? w : nullptr) != nullptr; });
    } else if (selector.rfind("tag=", 0) == 0) {
        bool ok = false;
        const std::vector<int> tags = tagPath(selector.substr(4), &ok);
        if (!ok) return nullptr;
        forEachVisibleWidget(root, [&](Widget* w) { return (found = matchesTags(w, tags) ? w : nullptr) != nullptr; });
    }
    return found;
}

eng::Vec2 widgetCentre(const Widget* widget) {
    const eng::Size& size = widget->getSize();
    return widget->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

eng::ui::TextField* attachedTextField(eng::Node* root) {
    eng::ui::TextField* found = nullptr;
    forEachVisibleWidget(root, [&](Widget* w) {
        auto* field = dynamic_cast<eng::ui::TextField*>(w);
        if (field && field->isAttached()) found = field;
        return found != nullptr;
    });
    return found;
}

std::vector<std::string> describeWidgets(eng::Node* root) {
    std::vector<std::string> lines;
    forEachVisibleWidget(root, [&](Widget* w) {
        std::string path;
        // Each ancestor is put in front of the path, so a button named ok inside an unnamed
        // outermost panel with tag 7 reads 7/ok.
        for (const Widget* at = w; at; at = at->getWidgetParent()) {
            const std::string step = at->getName().empty() ? std::to_string(at->getTag()) : at->getName();
            path = path.empty() ? step : step + "/" + path;
        }
        lines.push_back("widget " + path + " | " + w->getDescription() + " | tag " + std::to_string(w->getTag()) +
                        " | name " + w->getName() + " | text " + widgetText(w));
        // Answering false keeps the walk going through the remaining widgets.
        return false;
    });
    return lines;
}

}  // namespace host
