/*
 * Runs a whole scan from the command line by driving the main window as a user would, clicking its
 * buttons, picking list items and waiting on its event loop. The options after "--run-scan" are
 * parsed first. ScanRunner then prepares the data folder, opens a camera or a video file, loads
 * the markers, applies the settings and scans, saving screenshots along the way when asked. Every
 * problem is thrown as a Failure, which RunScanFromCommandLine prints to stderr before closing the
 * window.
 */
#include "app/automation/RunScan.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include "app/TdcsMainForm.h"
#include "app/video/Acquisition.h"
#include "session/DataFolderContent.h"
#include "session/MarkerPicking.h"
#include "session/ScanFileCommands.h"

namespace orvan {

namespace {

// The 20 s limit covers a camera's first frame, the texture grab and the frames analysed after a
// pause; the file scan gets up to 30 minutes.
constexpr int kStartTimeout_ms = 20000;
constexpr int kScanTimeout_ms = 30 * 60 * 1000;

// A value of -1 leaves the page's current choice; the band alone falls back to item 0 in Settings.
struct RunScanOptions {
    std::string video;
    std::string markers; // empty: "Use Previous"
    std::string out;
    std::string screenshots;
    std::string dataFolder;
    int sweep = -1;     // "Sweep Direction" item
    int band = -1;      // "Scan Angle Margin" item
    int isolation = -1; // "Isolations Level" position
    int seconds = 10;   // a camera's sweep
    int firstFrame = 1; // a file's sweep starts at this position of the slider
};

struct Failure {
    std::string text;
};

// The position of value among names, for example "mid" in {"wide", "mid", "narrow"} gives 1; any
// other text throws and names the option.
int IndexOf(const std::string& value, std::initializer_list<const char*> names, const char* option)
{
    int i = 0;
    for (const char* name : names) {
        if (value == name)
            return i;
        ++i;
    }
    throw Failure{std::string("--") + option + " does not take '" + value + "'"};
}

int WholeNumber(const std::string& value, const char* option, int lo, int hi)
{
    size_t used = 0;
    int v = 0;
    try {
        // The whole text must be consumed, so "12x" fails with used = 2; a number too large for
        // int throws out_of_range, which is caught and leaves used at 0, so it fails too.
        v = std::stoi(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != value.size() || v < lo || v > hi)
        throw Failure{std::string("--") + option + " takes a whole number from " + std::to_string(lo) +
                      " to " + std::to_string(hi) + ", not '" + value + "'"};
    return v;
}

RunScanOptions Parse(const QStringList& arguments, int at)
{
    RunScanOptions o;
    if (at + 1 >= arguments.size())
        throw Failure{"--run-scan needs a video file or a camera name"};
    o.video = arguments[at + 1].toStdString();
    std::map<std::string, std::string> values;
    // Index 0 is skipped as the program name. Every other argument except "--run-scan" and its
    // video must be a known option followed by a value; when an option repeats, its last value
    // wins.
    for (int i = 1; i < arguments.size(); ++i) {
        if (i == at || i == at + 1)
            continue;
        const std::string name = arguments[i].toStdString();
        static const char* const known[] = {"--markers",     "--sweep",       "--band",
                                            "--isolation",   "--seconds",     "--screenshots",
                                            "--data-folder", "--first-frame", "-o"};
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return name == k; }) ==
            std::end(known))
            throw Failure{"unknown option '" + name + "'"};
        if (i + 1 >= arguments.size())
            throw Failure{name + " needs a value"};
        values[name] = arguments[++i].toStdString();
    }
    if (values.count("-o") == 0 || !(values["-o"].ends_with(".osc") || values["-o"].ends_with(".omd")))
        throw Failure{"-o needs a scan file (.osc) or a model file (.omd)"};
    o.out = values["-o"];
    // operator[] yields an empty string for an option that wasn't given, and an empty markers
    // value means "Use Previous".
    o.markers = values["--markers"];
    o.screenshots = values["--screenshots"];
    o.dataFolder = values["--data-folder"];
    if (values.count("--sweep"))
        o.sweep = IndexOf(values["--sweep"], {"vertical", "horizontal"}, "sweep");
    if (values.count("--band"))
        o.band = IndexOf(values["--band"], {"wide", "mid", "narrow"}, "band");
    if (values.count("--isolation"))
        o.isolation = WholeNumber(values["--isolation"], "isolation", 0, 255);
    if (values.count("--seconds"))
        o.seconds = WholeNumber(values["--seconds"], "seconds", 1, 3600);
    if (values.count("--first-frame"))
        o.firstFrame = WholeNumber(values["--first-frame"], "first-frame", 1, 1 << 30);
    return o;
}

// Lets the window run until done() holds; false after timeout_ms.
bool WaitFor(const std::function<bool()>& done, int timeout_ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout_ms)
            return false;
        // A nested loop that quits after 5 ms lets timers, painting and signals run between polls.
        // Because done() is checked before the first wait, a condition that already holds returns
        // at once.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void Wait(int ms)
{
    // The condition never holds, so this simply lets the window run for ms milliseconds.
    WaitFor([] { return false; }, ms);
}

// A list item picked as a user picks it.
void Pick(QComboBox* list, int item)
{
    list->setCurrentIndex(item);
    // setCurrentIndex doesn't emit activated, so the signal is emitted by hand to reach handlers
    // connected to it.
    emit list->activated(item);
}

// Keeps references to the window, the options and the window's Acquisition with its scanner state.
// Run's order matters: the scan session's reset needs a running video and markers with depth.
class ScanRunner {
public:
    ScanRunner(TdcsMainForm& window, const RunScanOptions& options)
        : window_(window), o_(options), acq_(*Acquisition::Of(&window)), s_(acq_.scanner())
    {
    }

    void Run()
    {
        Prepare();
        // The video name is first looked for among the camera devices; when no camera matches, it
        // is taken as a file path.
        const int camera = acq_.Camera()->Devices()->findText(QString::fromStdString(o_.video));
        if (camera >= 0)
            OpenCamera(camera);
        else
            OpenFile();
        SetMarkers();
        Settings();
        Shot("markers-set");
        if (camera >= 0)
            ScanLive();
        else
            ScanFile();
    }

private:
    void Prepare()
    {
        // The folder is --data-folder, else the scanner's current one, else the output file's
        // folder, else "."; with "-o scans/a.osc" and nothing set, this gives "scans/".
        std::string data = o_.dataFolder;
        if (data.empty())
            data = s_.acquire.DataFolder.empty() ? std::filesystem::path(o_.out).parent_path().string()
                                                 : s_.acquire.DataFolder;
        if (data.empty())
            data = ".";
        if (!data.ends_with('/'))
            data += '/';
        s_.acquire.DataFolder = data;
        // The default content (settings, alert sound, pictures) as a first start makes it.
        std::string error;
        if (!EnsureDataFolder(data, error))
            throw Failure{error};
        // A fixed size, plus a short wait after showing, lets the window lay out before any
        // screenshot is taken.
        window_.resize(1280, 960);
        window_.show();
        Wait(50);
    }

    void Select(QWidget* page) { window_.Pages()->setCurrentWidget(page); }

    void OpenCamera(int index)
    {
        Select(acq_.Camera());
        Pick(acq_.Camera()->Devices(), index);
        // The video button is clicked only when the video isn't live yet; ScanLive clicks it again
        // at the end.
        if (!s_.video.VideoLive)
            acq_.Camera()->VideoButton()->click();
        if (!s_.video.VideoLive || !WaitFor([&] { return acq_.Display()->HasFrame(); }, kStartTimeout_ms))
            throw Failure{"the camera '" + o_.video + "' did not start"};
        Shot("camera-page");
    }

    void OpenFile()
    {
        std::error_code ec;
        // The error_code overload turns a bad name into a Failure instead of a filesystem
        // exception.
        if (!std::filesystem::is_regular_file(o_.video, ec))
            throw Failure{"no video file or camera named '" + o_.video + "'"};
        Select(acq_.Player());
        acq_.Player()->OpenFile(QString::fromStdString(o_.video));
        if (!s_.acquire.PlayerActive)
            throw Failure{"cannot open the video file " + o_.video};
        Shot("player-page");
    }

    void SetMarkers()
    {
        Select(acq_.Configure());
        if (o_.markers.empty())
            acq_.Configure()->UsePrevious()->click();
        else
            acq_.Configure()->LoadMarkers(QString::fromStdString(o_.markers));
        if (!s_.markers.AllSet())
            throw Failure{o_.markers.empty()
                              ? "no markers of a previous session under " + s_.acquire.DataFolder
                              : "cannot read the marker file " + o_.markers};
    }

    void Settings()
    {
        ConfigurePage* page = acq_.Configure();
        if (o_.sweep >= 0)
            Pick(page->SweepDirection(), o_.sweep);
        // The band and the scan mode are always picked, so a default run uses item 0 for both.
        Pick(page->AngleMargin(), o_.band >= 0 ? o_.band : 0);
        Pick(page->ScanMode(), 0); // "Pre Scan": the sweep adds depths
        if (o_.isolation >= 0)
            page->IsolationLevel()->setValue(o_.isolation);
    }

    void ResetAndGrab()
    {
        ScanSessionPage* scan = acq_.Scan();
        Select(scan);
        scan->ResetButton()->click();
        if (!s_.acquire.ScanSessionActive)
            throw Failure{"the scan session could not be initialised (markers with depth, a running video)"};
        scan->GrabTextureButton()->click();
        if (!WaitFor([&] { return !s_.acquire.TextureGrabPending; }, kStartTimeout_ms))
            throw Failure{"the texture grab did not get its frames"};
    }

    void ScanFile()
    {
        ResetAndGrab();
        // The save path is set before the start so that acq_.Saved() can report the result once
        // the session ends by itself.
        acq_.SetSavePath(o_.out);
        // The sweep starts where the position slider is put.
        acq_.Player()->Position()->setValue(o_.firstFrame);
        acq_.Scan()->StartButton()->click();
        if (!acq_.workflow().session.page.FrameStepping)
            throw Failure{"the scan did not start"};
        bool shot = false;
        if (!WaitFor(
                [&] {
                    // One screenshot is taken once the processed frames pass half the slider's
                    // maximum; with a maximum of 400, that is at frame 201.
                    if (!shot && s_.acquire.ProcessedFrameCount > s_.video.controls.PlayerPositionMax / 2) {
                        shot = true;
                        Shot("file-scan");
                    }
                    return !s_.acquire.ScanSessionActive;
                },
                kScanTimeout_ms))
            throw Failure{"the scan did not end"};
        if (!acq_.Saved())
            throw Failure{"cannot save " + o_.out + ": " + acq_.LastSaveError()};
    }

    void ScanLive()
    {
        ResetAndGrab();
        acq_.Camera()->HistogramBox()->click();
        ScanSessionPage* scan = acq_.Scan();
        scan->StartButton()->click(); // "Start Scan": the sweep runs
        // The sweep time is split in two around the screenshot; "--seconds 10" waits 5000 ms,
        // takes the shot, then waits another 5000 ms.
        Wait(o_.seconds * 500);
        Shot("camera-overlays");
        Wait(o_.seconds * 500);
        if (acq_.Camera()->HistogramBox()->isChecked())
            acq_.Camera()->HistogramBox()->click();
        scan->StartButton()->click(); // "Pause Scan": the found line shows in green
        const int64_t analysed = acq_.FramesAnalysed();
        // Two more analysed frames are awaited so the paused state is drawn before the shot; a
        // timeout here is ignored.
        WaitFor([&] { return acq_.FramesAnalysed() >= analysed + 2; }, kStartTimeout_ms);
        Shot("paused-green-dots");
        scan->FinishButton()->click();
        std::string error;
        if (!SaveScanOrModel(o_.out, s_, acq_.reporter(), error))
            throw Failure{"cannot save " + o_.out + ": " + error};
        acq_.Camera()->VideoButton()->click();
    }

    void Shot(const char* name)
    {
        if (o_.screenshots.empty())
            return;
        // The 100 ms wait lets pending paints finish before the window is grabbed into
        // <screenshots>/<name>.png.
        Wait(100);
        std::error_code ec;
        std::filesystem::create_directories(o_.screenshots, ec);
        if (ec)
            throw Failure{"cannot make the screenshot folder " + o_.screenshots + ": " + ec.message()};
        const std::string path =
            (std::filesystem::path(o_.screenshots) / (std::string(name) + ".png")).string();
        if (!window_.grab().save(QString::fromStdString(path)))
            throw Failure{"cannot save the screenshot " + path};
    }

    TdcsMainForm& window_;
    // A reference, valid because the options in RunScanFromCommandLine outlive the runner.
    const RunScanOptions& o_;
    Acquisition& acq_;
    Scanner& s_;
};

} // namespace

// Returns nullopt when "--run-scan" is absent, 0 after a saved scan and 1 after any failure; in
// both of the last two cases the window is closed.
std::optional<int> RunScanFromCommandLine(const QStringList& arguments, TdcsMainForm& window)
{
    const int at = static_cast<int>(arguments.indexOf("--run-scan"));
    if (at < 0)
        return std::nullopt;
    try {
        const RunScanOptions options = Parse(arguments, at);
        ScanRunner(window, options).Run();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "orvan --run-scan: %s\n", failure.text.c_str());
        window.close();
        return 1;
    } catch (const std::exception& failure) { // a file system error on a name from the command line
        std::fprintf(stderr, "orvan --run-scan: %s\n", failure.what());
        window.close();
        return 1;
    }
    window.close();
    return 0;
}

} // namespace orvan
