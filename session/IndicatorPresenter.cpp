/*
 * Passes the indicator calls on: sound start and stop go to the AlertSound, with the reporter
 * pointer that may be null, and overlay show and hide go to the angle indicator functions on the
 * scanner.
 */
#include "session/IndicatorPresenter.h"

#include "session/AngleIndicators.h"

namespace orvan {

void IndicatorPresenter::StartAlertSound(const std::string& path)
{
    sound_.Start(path, reporter_);
}

void IndicatorPresenter::StopAlertSound()
{
    sound_.Stop();
}

void IndicatorPresenter::ShowOverlay(int32_t overlay, std::optional<int32_t> top_px)
{
    ShowIndicatorOverlay(scanner_, overlay, top_px);
}

void IndicatorPresenter::HideOverlay(int32_t overlay)
{
    HideIndicatorOverlay(scanner_, overlay);
}

} // namespace orvan
