#pragma once
// What the update checker's flows change on its window. Each change is shown at once; the
// flows run on the window's thread (their downloads may run elsewhere while the window goes on
// handling its events).

#include <string>

namespace orvan::update {

class ScoutView {
public:
    virtual ~ScoutView() = default;
    virtual void SetNotice(const std::string& text) = 0;
    virtual void SetRelease(const std::string& text) = 0;
    virtual void SetProgress(int percent) = 0;
    virtual void ShowProgressBar() = 0;
    // A plain sleep of the flow.
    virtual void Wait(int duration_ms) = 0;
    // Closes the window, which ends the program once the flow returns.
    virtual void Close() = 0;
    // True once the user asked to stop the running download ("Cancel", or closing the window).
    // Asked from the downloading thread too, so it must be safe to call from any thread.
    virtual bool CancelRequested() const { return false; }
};

} // namespace orvan::update
