#include "app/shell/WindowEvents.h"

#include <malloc.h>

#include <QCoreApplication>

namespace orvan {

void WindowEvents::StartAlertSound(const std::string& path)
{
    sound_.Start(path.empty() ? defaultSoundPath : path);
}

void WindowEvents::StopAlertSound()
{
    sound_.Stop();
}

void WindowEvents::Relayout()
{
    if (relayout)
        relayout();
}

void WindowEvents::TrimWorkingSet()
{
    // Free heap pages go back to the system; then the window catches up with its events.
    malloc_trim(0);
    QCoreApplication::processEvents();
}

void WindowEvents::SaveScan()
{
    if (saveScan)
        saveScan();
}

void WindowEvents::StopVideoSources() {}
void WindowEvents::ShowOverlay(int32_t, std::optional<int32_t>) {}
void WindowEvents::HideOverlay(int32_t) {}
void WindowEvents::DrawAngleIndicators() {}
void WindowEvents::FreeAngleIndicators() {}
void WindowEvents::StopFrameStepping() {}
void WindowEvents::ResetClipLimits() {}
void WindowEvents::RenderPoints() {}
void WindowEvents::ResizeLineWork(int32_t) {}

} // namespace orvan
