/*
 * Reads and writes the general settings file. The file is line-oriented text: colour scheme rows,
 * video preset rows, then one value per line for language, view, acquisition, motion and spare
 * fields, with two optional trailing lines for the line finder and laser colour.
 * FormatGeneralSettings and ReadGeneralSettingsText walk the fields in the same order, so they
 * must change together. Reading goes through SettingsReader into copies, which are put into the
 * parts only when every value reads. Load and save failures are reported through the Reporter,
 * both as a status line with the reason and as an error message.
 */
#include "scan/GeneralSettings.h"

#include <cmath>

#include "acquire/AcquireState.h"
#include "acquire/LineFinder.h"
#include "core/AtomicFileWriter.h"
#include "core/ColorScheme.h"
#include "core/LineWriter.h"
#include "core/Reporter.h"
#include "core/TextTokenReader.h"
#include "core/ViewSettings.h"

namespace orvan {
namespace {

constexpr const char* kLoadFailed = "Could Not Load General Settings File";
constexpr const char* kSaveFailed = "Could Not Save General Settings File";
// No settings file comes near this; anything larger is not one.
constexpr size_t kMaxSettingsBytes = size_t{1} << 20;

// Flags are stored as 1 and 2 rather than 0 and 1; on reading, only 1 counts as true.
constexpr int32_t kFlagTrue = 1;
constexpr int32_t kFlagFalse = 2;

int32_t Flag(bool v)
{
    return v ? kFlagTrue : kFlagFalse;
}

// Reads values in file order; the first failure stops every later read.
class SettingsReader {
public:
    explicit SettingsReader(std::string_view text) : r_(text) {}

    // A value that does not read leaves its target untouched; so does a real that is not a
    // finite number.
    void Real(double& v, const char* what)
    {
        double read = 0.0;
        // The && stops any further token being consumed after a failure, so the error reported is
        // the first one.
        ok_ = ok_ && r_.ReadReal(read, what);
        // A token that reads as a real but is infinite or NaN still fails the whole file, with the
        // current line number in the message.
        if (ok_ && !std::isfinite(read)) {
            ok_ = false;
            error_ = "line " + std::to_string(r_.Line()) + ": " + what + " is not a finite number";
        }
        if (ok_)
            v = read;
    }
    void Int(int32_t& v, const char* what)
    {
        int32_t read = 0;
        ok_ = ok_ && r_.ReadInt(read, what);
        if (ok_)
            v = read;
    }
    // 1 is true, any other value false.
    void Flag(bool& v, const char* what)
    {
        int32_t n = 0;
        Int(n, what);
        // Any value other than 1 is false, so 2, 0 and 7 all read as false.
        if (ok_)
            v = n == kFlagTrue;
    }
    void IntLine(int32_t& v, const char* what)
    {
        // Reads one value and then moves to the next line; after a failure, the move is skipped
        // too.
        Int(v, what);
        NextLine();
    }
    void FlagLine(bool& v, const char* what)
    {
        Flag(v, what);
        NextLine();
    }
    void RealLine(double& v, const char* what)
    {
        Real(v, what);
        NextLine();
    }
    void NextLine()
    {
        if (ok_)
            r_.NextLine();
    }
    // True when nothing but blanks and line ends is left (or a read failed).
    bool AtEnd() { return !ok_ || r_.AtEnd(); }
    bool Ok() const { return ok_; }
    // error_ comes first because it holds the reasons found after a token already read; otherwise
    // the token reader's own reason is used.
    const std::string& Error() const { return error_.empty() ? r_.Error() : error_; }

private:
    TextTokenReader r_;
    bool ok_ = true;
    std::string error_; // the reader's own reasons (a value that reads but cannot be taken)
};

} // namespace

std::string GeneralSettingsPath(const std::string& dataFolder)
{
    // dataFolder is joined without a separator, so it must end with one: "data/" gives
    // "data/settings/gsf".
    return dataFolder + "settings/gsf";
}

void SetDefaultGeneralSettings(const SettingsFileParts& parts)
{
    parts.settings = GeneralSettings{};
    parts.colors = DefaultAllColorScheme();
    parts.view = ViewSettings{};
    parts.acquire.SweepDirection = kSweepVertical;
    parts.acquire.ScanMode = kScanModePre;
    parts.acquire.LineFinder = kFinderBrightness;
    parts.acquire.LaserColour = kLaserRed;
    // The band is set through SetScanAngleBand, as on loading, rather than by assigning the field.
    SetScanAngleBand(parts.acquire, kBandMid);
}

std::string FormatGeneralSettings(const ConstSettingsFileParts& parts)
{
    std::string text;
    // The sink appends each block to text and always reports success, so formatting cannot fail.
    LineWriter out([&text](std::string_view block) {
        text.append(block);
        return true;
    });
    const GeneralSettings& s = parts.settings;
    // Each colour entity is one line of six reals in E23 form separated by blanks; the video
    // presets below follow as lines of seven integers.
    for (const ColorEntity& e : parts.colors.entries) {
        const double values[] = {e.Red, e.Green, e.Blue, e.Alpha, e.Value5, e.Value6};
        for (size_t i = 0; i < 6; ++i) {
            if (i > 0)
                out.Blank();
            out.E23(values[i]);
        }
        out.EndLine();
    }
    for (const VideoPreset& p : s.VideoPresets) {
        const int32_t values[] = {p.FlipHorz, p.FlipVert, p.Invert, p.BW, p.Histogram, p.Brightness, p.Contrast};
        for (size_t i = 0; i < 7; ++i) {
            if (i > 0)
                out.Blank();
            out.Int(values[i]);
        }
        out.EndLine();
    }
    auto intLine = [&out](int64_t v) {
        out.Int(v);
        out.EndLine();
    };
    auto realLine = [&out](double v) {
        out.E23(v);
        out.EndLine();
    };
    const StoredMotionSettings& m = s.Motion;
    const GeneralSettingsSpares& spare = s.Spares;
    // From here each line holds one value, in exactly the order ReadGeneralSettingsText reads
    // them. The spare fields keep their places, so later lines never shift.
    intLine(s.LanguageChoice);
    intLine(parts.view.OutputMode);
    intLine(parts.view.RenderMode);
    intLine(parts.view.PointSize);
    intLine(parts.acquire.ScanAngleBand);
    intLine(parts.acquire.ScanMode);
    intLine(parts.acquire.SweepDirection);
    // Booleans go through Flag, so true writes 1 and false writes 2.
    intLine(Flag(s.SoundsMuted));
    intLine(parts.view.BackgroundMode);
    intLine(Flag(s.UseDefaultSound));
    intLine(m.MotorNumber);
    intLine(spare.Line23);
    intLine(m.MotorSelect);
    realLine(spare.Line25);
    intLine(spare.Line26);
    intLine(spare.Line27);
    realLine(spare.Line28);
    intLine(spare.Line29);
    intLine(spare.Line30);
    realLine(spare.Line31);
    intLine(Flag(m.Direction1));
    intLine(m.TrainSize);
    intLine(m.StepDelayMs);
    intLine(m.InterfaceKind);
    intLine(m.SettleTimeMs);
    intLine(m.ControlMode);
    intLine(m.PositionMark);
    intLine(spare.Line39);
    intLine(s.FrameGrabInterval);
    // The default finder writes nothing more, so the file stays what it always was.
    if (parts.acquire.LineFinder != kFinderBrightness || parts.acquire.LaserColour != kLaserRed) {
        intLine(parts.acquire.LineFinder);
        intLine(parts.acquire.LaserColour);
    }
    // Flush pushes the last buffered block into text before it is returned.
    out.Flush();
    return text;
}

bool ReadGeneralSettingsText(const SettingsFileParts& parts, std::string_view text, Reporter& reporter)
{
    // Read into copies: the parts take the values only when the whole file reads.
    GeneralSettings s = parts.settings;
    ColorScheme colors = parts.colors;
    ViewSettings view = parts.view;
    // The acquire values are read into locals and put into the parts only at the end, the band
    // through SetScanAngleBand.
    int32_t band = parts.acquire.ScanAngleBand;
    int32_t scanMode = parts.acquire.ScanMode;
    int32_t sweepDirection = parts.acquire.SweepDirection;

    SettingsReader r(text);
    // The number of colour rows comes from the current scheme's entries, not from the file, so the
    // file must hold at least that many rows; the same holds for the video presets below.
    for (ColorEntity& e : colors.entries) {
        for (double* v : {&e.Red, &e.Green, &e.Blue, &e.Alpha, &e.Value5, &e.Value6})
            r.Real(*v, "a colour value");
        r.NextLine();
    }
    for (VideoPreset& p : s.VideoPresets) {
        for (int32_t* v : {&p.FlipHorz, &p.FlipVert, &p.Invert, &p.BW, &p.Histogram, &p.Brightness, &p.Contrast})
            r.Int(*v, "a video preset value");
        r.NextLine();
    }
    StoredMotionSettings& m = s.Motion;
    GeneralSettingsSpares& spare = s.Spares;
    r.IntLine(s.LanguageChoice, "the language");
    r.IntLine(view.OutputMode, "the output mode");
    r.IntLine(view.RenderMode, "the render mode");
    r.IntLine(view.PointSize, "the point size");
    r.IntLine(band, "the scan angle band");
    r.IntLine(scanMode, "the scan mode");
    r.IntLine(sweepDirection, "the sweep direction");
    r.FlagLine(s.SoundsMuted, "the sound flag");
    r.IntLine(view.BackgroundMode, "the background mode");
    r.FlagLine(s.UseDefaultSound, "the default sound flag");
    r.IntLine(m.MotorNumber, "the motor number");
    r.IntLine(spare.Line23, "an integer");
    r.IntLine(m.MotorSelect, "the motor selection");
    r.RealLine(spare.Line25, "a number");
    r.IntLine(spare.Line26, "an integer");
    r.IntLine(spare.Line27, "an integer");
    r.RealLine(spare.Line28, "a number");
    r.IntLine(spare.Line29, "an integer");
    r.IntLine(spare.Line30, "an integer");
    r.RealLine(spare.Line31, "a number");
    r.FlagLine(m.Direction1, "the direction flag");
    r.IntLine(m.TrainSize, "the step train size");
    r.IntLine(m.StepDelayMs, "the step delay");
    r.IntLine(m.InterfaceKind, "the interface");
    r.IntLine(m.SettleTimeMs, "the settle time");
    r.IntLine(m.ControlMode, "the control mode");
    r.IntLine(m.PositionMark, "the position mark");
    r.IntLine(spare.Line39, "an integer");
    r.IntLine(s.FrameGrabInterval, "the frame grab interval");
    // Lines 41 and 42 are optional: a file without them (every file of the default finder)
    // means "Brightness" and red. A value this program does not know reads as the default too.
    int32_t finder = kFinderBrightness;
    int32_t laserColour = kLaserRed;
    // AtEnd is also true after a failure, so an earlier error skips both optional lines, and Ok
    // below still reports it.
    if (!r.AtEnd())
        r.IntLine(finder, "the line finder");
    if (!r.AtEnd())
        r.IntLine(laserColour, "the laser colour");
    // On any failure nothing is assigned, and the status line names the reason, including its line
    // number where the reader gives one.
    if (!r.Ok()) {
        reporter.ShowStatus(StatusField::AppMessage,
                            std::string(kLoadFailed) + ": " + r.Error() + "; no setting was changed");
        reporter.Tell(MessageKind::Error, kLoadFailed);
        return false;
    }
    parts.settings = std::move(s);
    parts.colors = colors;
    parts.view = view;
    SetScanAngleBand(parts.acquire, band);
    parts.acquire.ScanMode = scanMode;
    parts.acquire.SweepDirection = sweepDirection;
    // A finder or laser colour this program does not know falls back to Brightness or red instead
    // of failing the file.
    parts.acquire.LineFinder = ValidLineFinder(finder) ? finder : kFinderBrightness;
    parts.acquire.LaserColour = ValidLaserColour(laserColour) ? laserColour : kLaserRed;
    return true;
}

bool LoadGeneralSettings(const SettingsFileParts& parts, const std::string& path, Reporter& reporter)
{
    std::string text, error;
    // A file that cannot be read, or is larger than kMaxSettingsBytes, is reported with the
    // reader's reason, and no setting changes.
    if (!ReadWholeFile(path, kMaxSettingsBytes, text, error)) {
        reporter.ShowStatus(StatusField::AppMessage, std::string(kLoadFailed) + ": " + error);
        reporter.Tell(MessageKind::Error, kLoadFailed);
        return false;
    }
    return ReadGeneralSettingsText(parts, text, reporter);
}

bool SaveGeneralSettings(const ConstSettingsFileParts& parts, const std::string& path, Reporter& reporter)
{
    std::string error;
    // On failure the status line carries the writer's error, and the dialog shows kSaveFailed.
    if (WriteFileAtomically(path, FormatGeneralSettings(parts), error))
        return true;
    reporter.ShowStatus(StatusField::AppMessage, std::string(kSaveFailed) + ": " + error);
    reporter.Tell(MessageKind::Error, kSaveFailed);
    return false;
}

} // namespace orvan
