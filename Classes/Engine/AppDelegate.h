#pragma once
// The application delegate: the engine's launch, background and foreground callbacks for the
// game. The host creates it through eng::createApplication().
#include <memory>

#include "engine/application.h"
#include "engine/gl_view.h"

class AppDelegate : public eng::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::unique_ptr<eng::GLView> m_view;  // only when the host attached none
};
