/*
 * Turns mouse releases, button presses and key strokes of the marker page into marker records. A
 * line is picked into scanner.markerPage by two Alt releases or by one PickMarkerLine call.
 * SetMarker then copies it, with the two depths parsed from the Z edit texts, into
 * scanner.markers, sets the marker's flag and caption and clears the picking state. Once all three
 * flags are set, SetMarker and ApplyCalibrator write the default marker file when a data folder is
 * known. Changes bump scanner.revisions.page or .overlays so the window redraws the page or the
 * video overlays.
 */
#include "session/MarkerPicking.h"

#include <optional>

#include "calib/MarkerFile.h"
#include "core/NumberText.h"

namespace orvan {
namespace {

// Indexed by marker number 0..2; the middle caption is the same in both directions.
constexpr const char* kVerticalCaptions[] = {"Marker Left", "Marker Middle", "Marker Right"};
constexpr const char* kHorizontalCaptions[] = {"Marker Top", "Marker Middle", "Marker Bottom"};

// True in view arrangement 2, the only arrangement in which PickOnVideoRelease picks points.
bool VideoLarge(const Scanner& scanner)
{
    return scanner.video.ViewArrangement == 2;
}

const char* MarkerName(const Scanner& scanner, int32_t index)
{
    const bool horizontal = scanner.acquire.SweepDirection == kSweepHorizontal;
    return (horizontal ? kHorizontalCaptions : kVerticalCaptions)[index];
}

// Any index other than 0 and 1 yields the right flag, so callers keep index in 0..2.
bool& MarkerFlag(MarkerSet& markers, int32_t index)
{
    return index == 0 ? markers.MarkerLeftSet
                      : (index == 1 ? markers.MarkerMiddleSet : markers.MarkerRightSet);
}

void SaveDefaultMarkersWhenKnown(const Scanner& scanner, Reporter& reporter)
{
    // Without a data folder (orvan-cli) there is no default file to keep.
    if (!scanner.acquire.DataFolder.empty())
        SaveDefaultMarkerFile(scanner.acquire.DataFolder, scanner.acquire.SweepDirection, scanner.markers,
                              reporter);
}

} // namespace

bool VideoSourceActive(const Scanner& scanner)
{
    return scanner.video.VideoLive || scanner.acquire.PlayerActive;
}

void PickOnVideoRelease(Scanner& scanner, Reporter& reporter, const VideoMouseEvent& event)
{
    MarkerPage& page = scanner.markerPage;
    const bool alt = event.Keys.Alt;
    if (!VideoLarge(scanner) || !alt)
        return;
    // With a first point already picked but no video source active, the release starts over at a
    // new first point instead of connecting the line.
    if (page.FirstPointSelected && VideoSourceActive(scanner)) {
        page.PickX[1] = event.X;
        page.PickY[1] = event.Y;
        page.LineConnected = true;
        reporter.ShowStatus(StatusField::AppStatus,
                            "Line Connected. Press Corrosponding Marker Button to Accept");
        reporter.ShowStatus(StatusField::AppMessage, "Alt Key + Right Click to Cancel Selection");
    } else {
        page.PickX[0] = event.X;
        page.PickY[0] = event.Y;
        page.FirstPointSelected = true;
        reporter.ShowStatus(StatusField::AppStatus,
                            "First Point Selected. Select Next Point Position to Connect Line");
    }
    // The right button cancels after the step above has run: both picks collapse onto the release
    // point and both flags drop, so the next Alt release takes a new first point.
    if (event.Button == MouseButton::Right) {
        // Cancelling leaves the status texts of the step above.
        page.FirstPointSelected = false;
        page.LineConnected = false;
        page.PickX = {static_cast<double>(event.X), static_cast<double>(event.X)};
        page.PickY = {static_cast<double>(event.Y), static_cast<double>(event.Y)};
    }
    // Bumped on every Alt release in arrangement 2, so the overlay shows the new point, the line
    // or the cancel.
    ++scanner.revisions.overlays;
}

bool SetMarker(Scanner& scanner, Reporter& reporter, int32_t index)
{
    // An index outside 0..2 is refused without a status text.
    if (index < 0 || index >= kMarkerCount)
        return false;
    MarkerPage& page = scanner.markerPage;
    if (!(page.FirstPointSelected && page.LineConnected)) {
        reporter.ShowStatus(StatusField::AppMessage, "Nothing To Mark");
        return false;
    }
    // Both depths are checked before anything is taken, so a refused marker leaves the picked
    // line and the old record as they were.
    const size_t editA = static_cast<size_t>(2 * index);
    const std::optional<double> za = ParseZText(scanner.markers.ZEditTexts[editA]);
    const std::optional<double> zb = ParseZText(scanner.markers.ZEditTexts[editA + 1]);
    if (!za || !zb) {
        // Names the first edit that fails: for index 1 with a bad A text this is "Z 2A"; with A
        // good and B bad it is "Z 2B".
        reporter.Tell(MessageKind::Error,
                      std::string(kZEditLabels[za ? editA + 1 : editA]) + " Is Not a Number");
        return false;
    }

    TMarkerLine& m = scanner.markers.MarkerLines[static_cast<size_t>(index)];
    m.XA = page.PickX[0];
    m.YA = page.PickY[0];
    m.XB = page.PickX[1];
    m.YB = page.PickY[1];
    // The picking state is cleared, so pressing a marker button again says "Nothing To Mark" until
    // a new line is picked.
    page.FirstPointSelected = false;
    page.LineConnected = false;
    m.ZA = *za;
    m.ZB = *zb;

    MarkerFlag(scanner.markers, index) = true;
    const std::string text = std::string(MarkerName(scanner, index)) + " Set";
    scanner.markers.ButtonCaptions[static_cast<size_t>(index)] = text;
    reporter.ShowStatus(StatusField::AppMessage, text);
    ++scanner.revisions.page;
    ++scanner.revisions.overlays;
    // The file is written each time a marker is set while all three are set, also when a marker is
    // set again.
    if (scanner.markers.AllSet())
        SaveDefaultMarkersWhenKnown(scanner, reporter);
    return true;
}

void ApplyCalibrator(Scanner& scanner, Reporter& reporter)
{
    MarkerSet& markers = scanner.markers;
    if (!markers.AllSet())
        return;
    auto& lines = markers.MarkerLines;
    const bool vertical = scanner.acquire.SweepDirection == kSweepVertical;
    // Half the signed distance between markers 0 and 2 at their A points: XA 100 and 500 in a
    // vertical sweep give 200, and a marker 2 before marker 0 gives a negative depth.
    const double middle = (vertical ? lines[2].XA - lines[0].XA : lines[2].YA - lines[0].YA) * 0.5;
    lines[0].ZA = lines[0].ZB = 0.0;
    lines[2].ZA = lines[2].ZB = 0.0;
    lines[1].ZA = lines[1].ZB = middle;
    const std::string middleText = GeneralFloat8(middle);
    // In Z edit order: markers 0 and 2 show "0", and both edits of the middle marker show the same
    // formatted middle depth.
    markers.ZEditTexts = {"0", "0", middleText, middleText, "0", "0"};
    ++scanner.revisions.page;
    SaveDefaultMarkersWhenKnown(scanner, reporter);
}

void ChangeSweepDirection(Scanner& scanner, int32_t item)
{
    if (item != 0 && item != 1)
        return;
    scanner.acquire.SweepDirection = item == 0 ? kSweepVertical : kSweepHorizontal;
    scanner.markers.SweepDirectionItem = item;
    const auto& captions = item == 0 ? kVerticalCaptions : kHorizontalCaptions;
    // Only the captions follow the direction; a set marker's "... Set" caption is replaced by the
    // plain name.
    for (size_t i = 0; i < scanner.markers.ButtonCaptions.size(); ++i)
        scanner.markers.ButtonCaptions[i] = captions[i];
    ++scanner.revisions.page;
}

void SelectMainPage(Scanner& scanner, Reporter& reporter, int32_t page)
{
    if (page == kConfigurePage) {
        if (VideoSourceActive(scanner))
            reporter.ShowStatus(StatusField::AppStatus, "Alt Key + Left Click to Select First Point");
    } else if (page >= 0 && page <= 6) {
        reporter.ShowStatus(StatusField::AppStatus, " ");
    }
}

ZKeyVerdict TypeIntoZEdit(Scanner& scanner, int32_t edit, size_t caret, size_t selected, char key)
{
    if (edit < 0 || edit >= 2 * kMarkerCount)
        return ZKeyVerdict::Beep;
    std::string& text = scanner.markers.ZEditTexts[static_cast<size_t>(edit)];
    std::optional<ZEditContent> typed = TypeZKey(text, caret, selected, key);
    if (!typed)
        return ZKeyVerdict::Beep;
    text = std::move(typed->text);
    ++scanner.revisions.page;
    return ZKeyVerdict::Accept;
}

void PickMarkerLine(Scanner& scanner, double ax, double ay, double bx, double by)
{
    MarkerPage& page = scanner.markerPage;
    page.PickX = {ax, bx};
    page.PickY = {ay, by};
    // Both flags are set, so SetMarker accepts this line as it would after two Alt releases.
    page.FirstPointSelected = true;
    page.LineConnected = true;
    ++scanner.revisions.overlays;
}

bool EnterMarkerLines(Scanner& scanner, Reporter& reporter, int32_t sweepItem,
                      const std::array<MarkerLineEntry, kMarkerCount>& lines, bool useCalibrator,
                      std::string& error)
{
    // An item other than 0 or 1 keeps the current direction and captions.
    ChangeSweepDirection(scanner, sweepItem);
    for (int32_t i = 0; i < kMarkerCount; ++i) {
        const MarkerLineEntry& line = lines[static_cast<size_t>(i)];
        for (int32_t side = 0; side < 2; ++side) {
            const size_t edit = static_cast<size_t>(2 * i + side);
            const std::string& text = side == 0 ? line.ZA : line.ZB;
            // The converted text replaces the edit's old text, so whatever the edit held before
            // plays no part.
            std::optional<std::string> typed = TypeZText(text);
            if (!typed) {
                error = std::string(kZEditLabels[edit]) + " refuses \"" + text +
                        "\": it takes digits, one \".\" and a leading \"-\"";
                return false;
            }
            scanner.markers.ZEditTexts[edit] = std::move(*typed);
        }
        PickMarkerLine(scanner, line.AX, line.AY, line.BX, line.BY);
        if (!SetMarker(scanner, reporter, i)) {
            const size_t edit = static_cast<size_t>(2 * i);
            // PickMarkerLine has just connected the line and the index is in range, so a refusal
            // here comes from the depth check; the label is worked out from line.ZA.
            error = std::string(kZEditLabels[ParseZText(line.ZA) ? edit + 1 : edit]) + " Is Not a Number";
            return false;
        }
    }
    // Markers set before a failing line stay set, and the calibrator runs only when every line
    // went through.
    if (useCalibrator)
        ApplyCalibrator(scanner, reporter);
    return true;
}

} // namespace orvan
