/*
 * Applies the "Adjust Video" controls to the video source and keeps scanner.video.controls in step
 * with it. Brightness, contrast, flips, invert, grey and deinterlace each read the source's
 * VideoAdjust, change one field and write it back, so the other fields pass back as read. Exposure
 * and gain go to the source's own manual controls, and only while AdjustmentsReady is set. Two
 * presets in scanner.settings store the control positions; loading one replays only the controls
 * that differ, through the same setters.
 */
#include "session/VideoPresets.h"

#include <string>

namespace orvan {

namespace {

// Moves a slider and rewrites its label as name and value, e.g. "Brightness -12".
void SetSlider(SliderState& slider, const char* name, int32_t position)
{
    slider.position = position;
    slider.label = std::string(name) + " " + std::to_string(position);
}

// Presets store a check box as 1 for checked and -1 for clear; loading treats any value but 1 as
// clear.
int32_t Stored(bool checked) { return checked ? 1 : -1; }

} // namespace

void SetBrightness(Scanner& scanner, VideoSource& source, int32_t position)
{
    SetSlider(scanner.video.controls.Brightness, "Brightness", position);
    // Only the brightness field changes; the rest of the VideoAdjust goes back as it was read.
    VideoAdjust adjust = source.Adjust();
    adjust.Brightness = position;
    source.SetAdjust(adjust);
}

void SetContrast(Scanner& scanner, VideoSource& source, int32_t position)
{
    SetSlider(scanner.video.controls.Contrast, "Contrast", position);
    VideoAdjust adjust = source.Adjust();
    adjust.Contrast = position;
    source.SetAdjust(adjust);
}

void ToggleFlipHorz(Scanner& scanner, VideoSource& source)
{
    // The box takes the source's new flag rather than flipping itself, so a box out of step with
    // the source comes back into step.
    VideoAdjust adjust = source.Adjust();
    adjust.FlipHorz = !adjust.FlipHorz;
    source.SetAdjust(adjust);
    scanner.video.controls.FlipHorzChecked = adjust.FlipHorz;
}

void ToggleFlipVert(Scanner& scanner, VideoSource& source)
{
    VideoAdjust adjust = source.Adjust();
    adjust.FlipVert = !adjust.FlipVert;
    source.SetAdjust(adjust);
    scanner.video.controls.FlipVertChecked = adjust.FlipVert;
}

void ToggleInvert(Scanner& scanner, VideoSource& source)
{
    VideoAdjust adjust = source.Adjust();
    adjust.Invert = !adjust.Invert;
    source.SetAdjust(adjust);
    scanner.video.controls.InvertChecked = adjust.Invert;
}

void ToggleGrey(Scanner& scanner, VideoSource& source)
{
    VideoAdjust adjust = source.Adjust();
    adjust.Grey = !adjust.Grey;
    source.SetAdjust(adjust);
    scanner.video.controls.BWChecked = adjust.Grey;
}

void SetDeinterlace(Scanner& scanner, VideoSource& source, bool cameraBox, bool playerBox)
{
    scanner.video.controls.CameraDeinterlaceChecked = cameraBox;
    scanner.video.controls.PlayerDeinterlaceChecked = playerBox;
    VideoAdjust adjust = source.Adjust();
    // Only both boxes clear give Off; either one checked gives Blend.
    adjust.Deinterlace = cameraBox || playerBox ? DeinterlaceMode::Blend : DeinterlaceMode::Off;
    source.SetAdjust(adjust);
}

void SetExposureSlider(Scanner& scanner, VideoSource& source, int32_t position)
{
    // Ignored until AdjustmentsReady, which ResetVideoAdjustments clears while it writes the
    // automatic values to the sliders.
    if (!scanner.video.AdjustmentsReady)
        return;
    SetSlider(scanner.video.controls.Exposure, "Exposure", position);
    scanner.video.CameraExposure = position;
    // Kept in CameraExposure as well, so SetGainSlider can send it again.
    source.SetExposure(ControlMode::Manual, position);
}

void SetGainSlider(Scanner& scanner, VideoSource& source, int32_t position)
{
    if (!scanner.video.AdjustmentsReady)
        return;
    // Some drivers drop manual exposure when the gain changes: send it again first.
    source.SetExposure(ControlMode::Manual, scanner.video.CameraExposure);
    SetSlider(scanner.video.controls.Gain, "Gain", position);
    scanner.video.CameraGain = position;
    source.SetGain(ControlMode::Manual, position);
}

void ResetVideoAdjustments(Scanner& scanner, VideoSource& source)
{
    VideoState& video = scanner.video;
    VideoControls& c = video.controls;
    SetSlider(c.Brightness, "Brightness", 0);
    SetSlider(c.Contrast, "Contrast", 0);
    c.FlipHorzChecked = c.FlipVertChecked = c.InvertChecked = c.BWChecked = c.HistogramChecked = false;
    // The boxes and the source must agree after a reset, whatever the source kept from before.
    VideoAdjust adjust = source.Adjust();
    adjust.Brightness = 0;
    adjust.Contrast = 0;
    adjust.FlipHorz = adjust.FlipVert = adjust.Invert = adjust.Grey = false;
    source.SetAdjust(adjust);

    // AdjustmentsReady is saved and restored around the automatic reset, so a call made before the
    // controls were ready leaves them not ready.
    const bool ready = video.AdjustmentsReady;
    video.AdjustmentsReady = false; // moving the sliders here must not set manual values
    // A control the source lacks keeps its slider and stored value; an available one goes to
    // automatic and its slider shows the value the source then reports.
    if (source.ExposureRange().available) {
        source.SetExposure(ControlMode::Automatic, video.CameraExposure);
        video.CameraExposure = source.Exposure();
        SetSlider(c.Exposure, "Exposure", video.CameraExposure);
    }
    if (source.GainRange().available) {
        source.SetGain(ControlMode::Automatic, video.CameraGain);
        video.CameraGain = source.Gain();
        SetSlider(c.Gain, "Gain", video.CameraGain);
    }
    video.AdjustmentsReady = ready;
}

void ApplyPresetAction(Scanner& scanner, VideoSource& source, PresetAction action)
{
    if (action == PresetAction::ResetAll) {
        ResetVideoAdjustments(scanner, source);
        return;
    }
    const VideoControls& c = scanner.video.controls;
    // Save1 writes preset 0; Save2, the only other action left after ResetAll returned, writes
    // preset 1.
    VideoPreset& preset = scanner.settings.VideoPresets[action == PresetAction::Save1 ? 0 : 1];
    preset.FlipHorz = Stored(c.FlipHorzChecked);
    preset.FlipVert = Stored(c.FlipVertChecked);
    preset.Invert = Stored(c.InvertChecked);
    preset.BW = Stored(c.BWChecked);
    preset.Histogram = Stored(c.HistogramChecked);
    preset.Brightness = c.Brightness.position;
    preset.Contrast = c.Contrast.position;
    preset.Exposure = c.Exposure.position;
    preset.Gain = c.Gain.position;
}

void LoadVideoPreset(Scanner& scanner, VideoSource& source, int32_t index)
{
    // Only presets 0 and 1 exist; any other index does nothing.
    if (index < 0 || index > 1)
        return;
    const VideoPreset preset = scanner.settings.VideoPresets[static_cast<size_t>(index)];
    VideoControls& c = scanner.video.controls;
    // Setting a box or a slider runs its change handler only when the value changes.
    if (c.FlipHorzChecked != (preset.FlipHorz == 1))
        ToggleFlipHorz(scanner, source);
    if (c.FlipVertChecked != (preset.FlipVert == 1))
        ToggleFlipVert(scanner, source);
    if (c.InvertChecked != (preset.Invert == 1))
        ToggleInvert(scanner, source);
    if (c.BWChecked != (preset.BW == 1))
        ToggleGrey(scanner, source);
    // Set directly, and checked only when the histogram control is enabled, so a preset cannot
    // check a disabled box.
    c.HistogramChecked = preset.Histogram == 1 && c.HistogramEnabled;
    if (c.Brightness.position != preset.Brightness)
        SetBrightness(scanner, source, preset.Brightness);
    if (c.Contrast.position != preset.Contrast)
        SetContrast(scanner, source, preset.Contrast);
    // These go through the slider setters, so nothing changes before AdjustmentsReady; exposure
    // goes first, and the gain setter then resends it.
    if (c.Exposure.position != preset.Exposure)
        SetExposureSlider(scanner, source, preset.Exposure);
    if (c.Gain.position != preset.Gain)
        SetGainSlider(scanner, source, preset.Gain);
}

} // namespace orvan
