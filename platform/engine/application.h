#pragma once
// The application object: the engine calls its callbacks on the main thread at launch, when the
// app goes to the background and when it comes back; destroying it is the fourth callback.
// The host creates exactly one through createApplication(), which the linked application
// library provides (the game's, or the host's empty-scene one), so the host never names the
// game's classes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A command the host's script hands to the application by name, with its words. The
// application's layers register what they answer (addCommand), so the host never names game
// code. A command returns false with a reason when its words do not fit; what it does in the
// game (and what it logs) is its own.
using AppCommand = std::function<bool(const std::vector<std::string>& args, std::string* error)>;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one live application, or nullptr.
    static Application* getInstance();

    // Returns false when the app cannot start; the host then exits.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The command channel: runs the command registered under `name`; false with a reason
    // when none is registered or the command refuses its words.
    virtual bool runCommand(const std::string& name, const std::vector<std::string>& args, std::string* error);
    static void addCommand(const std::string& name, AppCommand command);
    static bool hasCommand(const std::string& name);
    static void clearCommands();
};

// Provided by the application library that the host links.
std::unique_ptr<Application> createApplication();

}  // namespace eng
