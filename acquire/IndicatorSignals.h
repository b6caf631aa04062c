#pragma once
// What reading the sweep angle of a frame shows and sounds: the indicator overlays of the video
// display and the looping alert sound. Frame analysis calls these; the session forwards them to
// the overlay state and the sound player. Every method does nothing by default.

#include <cstdint>
#include <optional>
#include <string>

namespace orvan {

class IndicatorSignals {
public:
    virtual ~IndicatorSignals() = default;

    // Starts the looping alert sound from a file (while the sweep angle is in band).
    virtual void StartAlertSound(const std::string& /*path*/) {}
    virtual void StopAlertSound() {}
    // Indicator overlays 1..10 of the video display; top_px places a pointer overlay
    // (5, 8, 9) vertically, std::nullopt keeps the overlay where it is.
    virtual void ShowOverlay(int32_t /*overlay*/, std::optional<int32_t> /*top_px*/) {}
    virtual void HideOverlay(int32_t /*overlay*/) {}
};

} // namespace orvan
