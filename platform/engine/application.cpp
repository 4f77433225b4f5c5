#include "application.h"

#include "console.h"

namespace eng {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application) Console::write("Application: a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

}  // namespace eng
