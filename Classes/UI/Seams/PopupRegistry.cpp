/*
 * Maps pop-up names to factories in one shared table, which registration fills and opening
 * searches by exact name.
 */
#include "UI/Seams/PopupRegistry.h"

#include <map>
#include <utility>

#include "Core/Logger.h"

namespace Dunmarrow {
namespace {

// Built on first use, so registrations made during another file's static initialisation already
// find it constructed.
std::map<std::string, PopupFactory>& factories() {
    static std::map<std::string, PopupFactory> table;
    return table;
}

}  // namespace

void RegisterPopupFactory(const std::string& name, PopupFactory factory) {
    // An empty factory kept in the table would make OpenPopup throw std::bad_function_call.
    if (factory) {
        factories()[name] = std::move(factory);
    } else {
        factories().erase(name);
    }
}

bool IsPopupAvailable(const std::string& name) { return factories().count(name) != 0; }

bool OpenPopup(const std::string& name, const std::any& argument) {
    auto it = factories().find(name);
    if (it == factories().end()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Popup{%s} is not available", name.c_str());
        return false;
    }
    // A copy: the factory may register or clear pop-ups while it runs.
    PopupFactory factory = it->second;
    factory(argument);
    // True means a factory ran, even if it rejected the argument and opened nothing.
    return true;
}

void ClearPopupFactories() { factories().clear(); }

}  // namespace Dunmarrow
