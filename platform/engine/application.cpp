/*
 * Holds the pointer to the current application object and a table of named commands, which is
 * separate from that object and stays filled until clearCommands().
 */
#include "application.h"

#include <map>

#include "console.h"

namespace eng {

namespace {
Application* g_application = nullptr;

// Main thread only, like every application callback.
std::map<std::string, AppCommand>& commands() {
    // Built on the first call, so a command can be registered even while other source files'
    // static objects are still being set up.
    static std::map<std::string, AppCommand> table;
    return table;
}
}  // namespace

Application::Application() {
    if (g_application) Console::write("Application: a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    // A replaced object that dies late must not clear the pointer to its successor.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

}  // namespace eng

namespace eng {

bool Application::runCommand(const std::string& name, const std::vector<std::string>& args, std::string* error) {
    const auto it = commands().find(name);
    if (it == commands().end() || !it->second) {
        if (error) *error = "the application has no command " + name;
        return false;
    }
    // A local string gives the command a valid place for its reason even when the caller passes a
    // null error.
    std::string reason;
    if (it->second(args, &reason)) return true;
    if (error) *error = reason.empty() ? name + " refused its arguments" : reason;
    return false;
}

void Application::addCommand(const std::string& name, AppCommand command) { commands()[name] = std::move(command); }

bool Application::hasCommand(const std::string& name) { return commands().count(name) != 0; }

void Application::clearCommands() { commands().clear(); }

}  // namespace eng
