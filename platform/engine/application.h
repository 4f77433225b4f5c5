#pragma once
// The application object: the engine calls its callbacks on the main thread at launch, when the
// app goes to the background and when it comes back; destroying it is the fourth callback.
// The host creates exactly one through createApplication(), which the linked application
// library provides (the game's, or the host's empty-scene one), so the host never names the
// game's classes.
#include <memory>

namespace eng {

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
};

// Provided by the application library that the host links.
std::unique_ptr<Application> createApplication();

}  // namespace eng
