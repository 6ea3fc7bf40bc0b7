#pragma once
// Closing the app. The game asks to quit; the game loop sees the request, runs the quit
// handlers (the career save) once, and stops.

#include <functional>
#include <utility>
#include <vector>

namespace quillor {

class AppLifecycle {
public:
    // Ask the app to close at the end of the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Handlers that run when the app closes, in the order they were added. An object that
    // goes away before the app closes takes its handler back with the number it was given.
    int OnQuit(std::function<void()> handler) {
        handlers_.push_back(std::move(handler));
        return static_cast<int>(handlers_.size()) - 1;
    }
    void RemoveQuitHandler(int handler) {
        if (handler >= 0 && handler < static_cast<int>(handlers_.size())) handlers_[static_cast<std::size_t>(handler)] = nullptr;
    }

    // Called by the game loop when it stops (a quit request, a closed window, end of a tool's
    // run); the handlers run only the first time.
    void RunQuitHandlers() {
        if (closed_) return;
        closed_ = true;
        for (auto& handler : handlers_) {
            if (handler) handler();
        }
    }
    bool Closed() const { return closed_; }

private:
    bool quitRequested_ = false;
    bool closed_ = false;
    std::vector<std::function<void()>> handlers_;
};

}  // namespace quillor
