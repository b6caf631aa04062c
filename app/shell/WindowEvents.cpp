#include "app/shell/WindowEvents.h"

#include <malloc.h>

#include "surface/ClipLimits.h"

namespace orvan {

void WindowEvents::StartAlertSound(const std::string& path)
{
    if (acquisition != nullptr)
        acquisition->StartAlertSound(path);
    else
        sound_.Start(path.empty() ? defaultSoundPath : path);
}

void WindowEvents::StopAlertSound()
{
    if (acquisition != nullptr)
        acquisition->StopAlertSound();
    sound_.Stop();
}

void WindowEvents::Relayout()
{
    if (acquisition != nullptr)
        acquisition->Relayout();
    if (relayout)
        relayout();
}

void WindowEvents::TrimWorkingSet()
{
    // Free heap pages go back to the system. The window catches up with its events when the
    // command returns to the event loop: a pass here drew the whole window once more, before the
    // model it was waiting for was ready.
    malloc_trim(0);
}

void WindowEvents::SaveScan()
{
    // The acquisition pages save a scripted scan to its own path and hand the rest back to the
    // window's "Save Scan".
    if (acquisition != nullptr)
        acquisition->SaveScan();
    else if (saveScan)
        saveScan();
}

void WindowEvents::ShowOverlay(int32_t overlay, std::optional<int32_t> top_px)
{
    if (acquisition != nullptr)
        acquisition->ShowOverlay(overlay, top_px);
}

void WindowEvents::HideOverlay(int32_t overlay)
{
    if (acquisition != nullptr)
        acquisition->HideOverlay(overlay);
}

void WindowEvents::DrawAngleIndicators()
{
    if (acquisition != nullptr)
        acquisition->DrawAngleIndicators();
}

void WindowEvents::FreeAngleIndicators()
{
    if (acquisition != nullptr)
        acquisition->FreeAngleIndicators();
}

void WindowEvents::StopFrameStepping()
{
    if (acquisition != nullptr)
        acquisition->StopFrameStepping();
}

void WindowEvents::ResetClipLimits()
{
    if (scanner == nullptr)
        return;
    scanner->surfaceEdit.Clip = orvan::ResetClipLimits(scanner->scan.FrameWidth, scanner->scan.FrameHeight);
    ++scanner->revisions.page;
}

void WindowEvents::RenderPoints()
{
    if (scanner == nullptr)
        return;
    scanner->view.RenderMode = 2;
    scanner->view.ViewDirty = true;
    ++scanner->revisions.page;
}
void WindowEvents::ResizeLineWork(int32_t) {}

} // namespace orvan
