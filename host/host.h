#pragma once
// The desktop host: plays the phone around the application. It sets the engine up (writable
// directory, search path, GL view), answers the Java side, creates the application through
// eng::createApplication(), calls launch, then runs frames until a limit, the script's end, or
// the game's exit.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "options.h"

namespace eng {
class Application;
}

namespace host {

class Host {
public:
    explicit Host(Options options);
    ~Host();

    // Runs the whole session; returns the process exit code.
    int run();

    long framesRun() const { return frames_; }
    double timeRun() const { return time_; }

private:
    class Input;
    void installJavaAnswers();
    bool prepareWritable(std::string* error);

    Options options_;
    long frames_ = 0;
    double time_ = 0;
    bool exitRequested_ = false;
    int pendingInputAnswer_ = -1;  // flag to deliver to GetInput after the dialog opened
    std::string currentInput_;
    // Console lines for the script's `until` (the game writes from several threads).
    std::mutex consoleMutex_;
    std::vector<std::string> consoleLines_;
    size_t consoleCursor_ = 0;
};

}  // namespace host
