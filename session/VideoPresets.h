#pragma once
// The "Adjust Video" group: brightness, contrast, exposure, gain, flips, invert, grey,
// deinterlace and the two stored presets.

#include <cstdint>

#include "acquire/VideoSource.h"
#include "session/Scanner.h"

namespace orvan {

enum class PresetAction { Save1 = 0, Save2 = 1, ResetAll = 2 }; // "Save 1", "Save 2", "Reset All"

void SetBrightness(Scanner& scanner, VideoSource& source, int32_t position);
void SetContrast(Scanner& scanner, VideoSource& source, int32_t position);
// Each toggles the source's option (the check box follows; it is not consulted).
void ToggleFlipHorz(Scanner& scanner, VideoSource& source);
void ToggleFlipVert(Scanner& scanner, VideoSource& source);
void ToggleInvert(Scanner& scanner, VideoSource& source);
void ToggleGrey(Scanner& scanner, VideoSource& source);
// Either "Deinterlace" box (camera or player).
void SetDeinterlace(Scanner& scanner, VideoSource& source, bool cameraBox, bool playerBox);
void SetExposureSlider(Scanner& scanner, VideoSource& source, int32_t position);
void SetGainSlider(Scanner& scanner, VideoSource& source, int32_t position);

void ApplyPresetAction(Scanner& scanner, VideoSource& source, PresetAction action);
// "Load 1" (0) / "Load 2" (1).
void LoadVideoPreset(Scanner& scanner, VideoSource& source, int32_t preset);
void ResetVideoAdjustments(Scanner& scanner, VideoSource& source);

} // namespace orvan
