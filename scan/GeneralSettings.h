#pragma once
// The general settings file: the user's preferences from one run to the next, read at start
// and written at close. Forty lines: the colour scheme, two video presets, view, scan, sound
// and motion values, and spare values that are carried unchanged. A line finder other than
// "Brightness" or a laser colour other than red adds lines 41 (LineFinder) and 42
// (LaserColour); a file without them, as every older file, reads as "Brightness" and red, and
// readers that take forty lines read such a file as before.
//
// Values that have a home elsewhere are read and written there (SettingsFileParts): the colour
// scheme, the view settings and the acquisition choices (sweep direction, scan mode, angle
// band). The rest is kept here as loaded (video presets, motion settings); their owners take
// them after the load and hand them back before the save.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvan {

struct AcquireState;
struct ColorScheme;
struct ViewSettings;
class Reporter;

struct VideoPreset {
    int32_t FlipHorz = -1; // switches: 1 on, -1 off
    int32_t FlipVert = -1;
    int32_t Invert = -1;
    int32_t BW = -1;
    int32_t Histogram = -1;
    int32_t Brightness = 0; // -255..255
    int32_t Contrast = 0;   // -127..127
    int32_t Exposure = 0;   // not stored in the file
    int32_t Gain = 0;       // not stored in the file
};

// Motion values as stored; the motion subsystem keeps the live copies.
struct StoredMotionSettings {
    int32_t MotorNumber = 1;
    int32_t MotorSelect = 1;
    bool Direction1 = true;
    int32_t TrainSize = 8;      // step commands per train, 1..256
    int32_t StepDelayMs = 10;   // 0..999
    int32_t InterfaceKind = 1;  // 1 "USB Interface"
    int32_t SettleTimeMs = 100; // 0..1000
    int32_t ControlMode = 2;    // 1 continuous run, 2 step-wise
    int32_t PositionMark = 0;
};

// Values of the spare lines, written back as they were read.
struct GeneralSettingsSpares {
    int32_t Line23 = 0;
    double Line25 = 0.0;
    int32_t Line26 = 0;
    int32_t Line27 = 0;
    double Line28 = 0.0;
    int32_t Line29 = 0;
    int32_t Line30 = 0;
    double Line31 = 0.0;
    int32_t Line39 = 0;
};

struct GeneralSettings {
    std::array<VideoPreset, 2> VideoPresets{};
    int32_t LanguageChoice = 2; // 2 English, 3 Nederlands
    bool SoundsMuted = false;
    bool UseDefaultSound = true;
    StoredMotionSettings Motion;
    int32_t FrameGrabInterval = 0; // 0..10
    GeneralSettingsSpares Spares;
};

// The file inside the data folder (which ends with "/"): "settings/gsf".
std::string GeneralSettingsPath(const std::string& dataFolder);

// Where the file's values live: the settings themselves, the colour scheme, the view settings
// and the acquisition choices (sweep direction, scan mode, angle band, line finder and laser
// colour of AcquireState).
struct SettingsFileParts {
    GeneralSettings& settings;
    ColorScheme& colors;
    ViewSettings& view;
    AcquireState& acquire;
};
struct ConstSettingsFileParts {
    const GeneralSettings& settings;
    const ColorScheme& colors;
    const ViewSettings& view;
    const AcquireState& acquire;
};

// The values a first run starts with, before (or without) a settings file: every value the
// file holds.
void SetDefaultGeneralSettings(const SettingsFileParts& parts);

// The forty lines of the file (forty-two with a line finder or laser colour not the default).
std::string FormatGeneralSettings(const ConstSettingsFileParts& parts);
// Reads text into the values, in file order; stops at the first bad value (see below).
// Every real must be a finite number.
bool ReadGeneralSettingsText(const SettingsFileParts& parts, std::string_view text, Reporter& reporter);

// Reads the file into the parts. When the file cannot be opened: error box, false, nothing
// changed. A damaged file changes nothing either: the values are taken only when all forty
// lines read; the status line says where and why.
bool LoadGeneralSettings(const SettingsFileParts& parts, const std::string& path, Reporter& reporter);
// Writes the forty lines through a temporary file that replaces the old one only when complete.
bool SaveGeneralSettings(const ConstSettingsFileParts& parts, const std::string& path, Reporter& reporter);

} // namespace orvan
