#pragma once
// Closing the app, and its going to the background. The game asks to quit; the game loop sees
// the request and runs the quit handlers (the career save). A handler may keep the app open —
// the save failed and the player has been told — and then the app goes on as if no quit had
// been asked. The front end reports the app going to the background (a phone switching apps),
// which runs the background handlers each time.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace quillor {

class AppLifecycle {
public:
    // Ask the app to close at the end of the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Handlers that run when the app closes, in the order they were added; each answers
    // whether the app may close. An object that goes away before the app closes takes its
    // handler back with the number it was given.
    int OnQuit(std::function<bool()> handler) {
        quitHandlers_.push_back(std::move(handler));
        return static_cast<int>(quitHandlers_.size()) - 1;
    }
    void RemoveQuitHandler(int handler) { Remove(quitHandlers_, handler); }

    // Called by the game loop when it would stop (a quit request, a closed window, the end of a
    // tool's run). Runs the handlers until one keeps the app open; answers whether the app may
    // close. Once it has said yes the app is closed and later calls do nothing. A refusal
    // withdraws the quit request, so the game loop carries on.
    bool RunQuitHandlers() {
        if (closed_) return true;
        for (auto& handler : quitHandlers_) {
            if (handler && !handler()) {
                quitRequested_ = false;
                return false;
            }
        }
        closed_ = true;
        return true;
    }
    bool Closed() const { return closed_; }

    // Going to the background: the handlers run, in order, every time the front end reports it.
    int OnBackground(std::function<void()> handler) {
        backgroundHandlers_.push_back(std::move(handler));
        return static_cast<int>(backgroundHandlers_.size()) - 1;
    }
    void RemoveBackgroundHandler(int handler) { Remove(backgroundHandlers_, handler); }
    void EnterBackground() {
        for (auto& handler : backgroundHandlers_) {
            if (handler) handler();
        }
    }

private:
    template <class Handler>
    static void Remove(std::vector<Handler>& handlers, int handler) {
        if (handler >= 0 && static_cast<std::size_t>(handler) < handlers.size()) {
            handlers[static_cast<std::size_t>(handler)] = nullptr;
        }
    }

    bool quitRequested_ = false;
    bool closed_ = false;
    std::vector<std::function<bool()>> quitHandlers_;
    std::vector<std::function<void()>> backgroundHandlers_;
};

}  // namespace quillor
