/*
 * A test harness that builds the main window with every outside service replaced by a scripted or
 * recording fake, so each test can queue answers beforehand and read back afterwards what the
 * window asked for. Each fake logs every call in public vectors and answers from public fields or
 * queues, which the tests fill before acting. Members are built in declaration order, so boxes
 * exists before reporter binds to it and scanner, reporter and sound exist before context refers
 * to them. SetUp wires the fakes into the form, Start runs FormCreate then FormShow, and TearDown
 * shuts the scanner down before destroying the form.
 */
#pragma once
// The main window with everything outside it replaced: message boxes answered from a script,
// file dialogs that hand in a path, a desktop that records what it would open, libraries and a
// process priority that do as told, and a data folder of the test's own.

#include <cerrno>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include "app/TdcsMainForm.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/SplashScreen.h"
#include "app/shell/WindowReporter.h"
#include "support/TempFolder.h"

namespace orvan::testing {

// One record per box asked, kept in the order asked so tests can index the first box as [0].
struct ShownBox {
    MessageKind kind;
    std::string text;
    MessageButtons buttons;
};

// Each box is logged, then onAsk runs, then the answer is taken from the front of the queue or,
// once the queue is empty, chosen from the buttons offered.
class ScriptedBoxes : public MessageBoxes {
public:
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override
    {
        shown.push_back({kind, text, buttons});
        if (onAsk)
            onAsk();
        // Queued answers are used first in, first out, one per box of any kind, so a test queues
        // them in the order the boxes will come.
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        // With no script left, an Ok-only box gets Ok and any other box gets Yes, so an unscripted
        // Yes/No question such as closing is accepted.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
    // Gathers only the texts, in order, for whole-list comparisons and failure messages.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ShownBox& box : shown)
            texts.push_back(box.text);
        return texts;
    }
    std::vector<ShownBox> shown;
    std::deque<MessageAnswer> answers;
    std::function<void()> onAsk; // runs while a box is up, as a click meanwhile would
};

// Open and Save share one queue of paths and one log of requests, so the paths must be queued in
// the order the dialogs will be asked.
class ScriptedDialogs : public FileDialogs {
public:
    std::optional<std::string> Open(const FileDialogRequest& request) override { return Next(request); }
    std::optional<std::string> Save(const FileDialogRequest& request) override { return Next(request); }
    // A queued nullopt cancels just that one dialog, while later entries still answer later
    // dialogs.
    std::deque<std::optional<std::string>> paths; // empty: cancelled
    std::vector<FileDialogRequest> asked;

private:
    // Every request is logged before the answer is chosen, so a cancelled dialog still counts in
    // asked.
    std::optional<std::string> Next(const FileDialogRequest& request)
    {
        asked.push_back(request);
        if (paths.empty())
            return std::nullopt;
        std::optional<std::string> path = paths.front();
        paths.pop_front();
        return path;
    }
};

// Setting openWorks to false makes every OpenUrl report failure; StartProgram returns startError,
// 0 unless a test sets another value.
class RecordingDesktop : public DesktopActions {
public:
    bool OpenUrl(const std::string& url) override
    {
        urls.push_back(url);
        return openWorks;
    }
    int StartProgram(const std::string& path, const std::vector<std::string>& arguments) override
    {
        programs.push_back(path);
        programArguments.push_back(arguments);
        return startError;
    }
    std::vector<std::string> urls, programs;
    std::vector<std::vector<std::string>> programArguments;
    bool openWorks = true;
    int startError = 0;
};

// Records every file name; while present is false it returns no value for every file, and once
// present is set it returns result.
class ScriptedLibraries : public LibraryLoader {
public:
    std::optional<int32_t> CallUnregisterServer(const std::string& fileName) override
    {
        called.push_back(fileName);
        if (present)
            return result;
        return std::nullopt;
    }
    bool present = false;
    int32_t result = 0;
    std::vector<std::string> called;
};

// Accepts every level and leaves the message string untouched, so tests read only the order of the
// levels requested.
class RecordingPriority : public ProcessPriority {
public:
    bool Set(PriorityLevel level, std::string&) override
    {
        calls.push_back(level);
        return true;
    }
    std::vector<PriorityLevel> calls;
};

// Keeps each step's text and percent in call order, and whether Finish was called.
class RecordingSplash : public StartupProgress {
public:
    void Step(const QString& text, int percent) override { steps.push_back({text.toStdString(), percent}); }
    void Finish() override { finished = true; }
    std::vector<std::pair<std::string, int>> steps;
    bool finished = false;
};

// Counts looping plays and does nothing on Stop, so no sound is heard.
class NoSound : public SoundPlayer {
public:
    void PlayLooping(const std::vector<uint8_t>&) override { ++plays; }
    void Stop() override {}
    int plays = 0;
};

// form is a unique_ptr so it can be built in SetUp, after the data folder paths are set, and
// dropped in TearDown while every fake is still alive.
struct ShellFixture : ::testing::Test {
    TempFolder folder;
    Scanner scanner;
    ScriptedBoxes boxes;
    WindowReporter reporter{boxes};
    NoSound sound;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    ScriptedLibraries libraries;
    RecordingPriority priority;
    AppContext context{scanner, reporter, sound, {}, {}};
    std::unique_ptr<TdcsMainForm> form;

    void SetUp() override
    {
        reporter.SetPausesEnabled(false);
        // The data folder's name holds a blank, so each test runs with a path containing one; both
        // folders end in "/" because callers append names such as "settings" or "data/snr1"
        // directly.
        context.dataFolder = folder.Path() + "/data folder/";
        context.programFolder = folder.Path() + "/";
        ShellServices services;
        services.dialogs = &dialogs;
        services.desktop = &desktop;
        services.libraries = &libraries;
        services.priority = &priority;
        // Fixed diagnostics facts, so the diagnostics window shows the same texts on every run.
        services.diagnostics = [] {
            DiagnosticsFacts facts;
            facts.glVendor = facts.glRenderer = facts.glVersion = "not available";
            facts.ffmpegVersion = "FFmpeg test";
            return facts;
        };
        form = std::make_unique<TdcsMainForm>(context, services);
    }
    void TearDown() override
    {
        // The window goes without its question.
        form->ShutdownScanner();
        // Reset here, after the shutdown, rather than left to member destruction, which would come
        // only after the members declared later, the fakes among them, were gone.
        form.reset();
    }
    // The start-up up to the shown window (the Important Note box answered).
    void Start(const QStringList& arguments = {})
    {
        form->FormCreate(arguments);
        form->FormShow();
        // Clearing the log drops the Important Note box of the start, so a test sees only the
        // boxes it causes itself.
        boxes.shown.clear();
    }
    // Runs the events already queued, so effects delivered through the event loop are in place
    // before a test reads them.
    static void Pump() { QCoreApplication::processEvents(); }
};

} // namespace orvan::testing
