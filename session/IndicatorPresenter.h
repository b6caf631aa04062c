#pragma once
// Where the frame event's indicator calls land: overlays go to the angle indicator state,
// the alert sound to AlertSound. The scan workflow forwards its IndicatorSignals here.

#include <cstdint>
#include <optional>
#include <string>

#include "acquire/IndicatorSignals.h"
#include "core/Reporter.h"
#include "session/AlertSound.h"
#include "session/Scanner.h"

namespace orvan {

class IndicatorPresenter : public IndicatorSignals {
public:
    IndicatorPresenter(Scanner& scanner, AlertSound& sound, Reporter* reporter = nullptr)
        : scanner_(scanner), sound_(sound), reporter_(reporter)
    {
    }

    void StartAlertSound(const std::string& path) override;
    void StopAlertSound() override;
    void ShowOverlay(int32_t overlay, std::optional<int32_t> top_px) override;
    void HideOverlay(int32_t overlay) override;

private:
    Scanner& scanner_;
    AlertSound& sound_;
    Reporter* reporter_;
};

} // namespace orvan
