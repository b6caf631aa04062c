// The window's start: the splash steps in their order, the state of every list and control the
// shell fills, the file named on the command line, the first run, a second instance, closing.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "ShellFixture.h"
#include "Version.h"
#include "app/ViewPanel.h"
#include "app/pages/MainPage.h"
#include "app/shell/DataFolder.h"
#include "app/shell/NativeArguments.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/ViewMenu.h"
#include "scan/GeneralSettings.h"
#include "session/SaveScanSteps.h"
#include "session/SettingsCommands.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using testing::ShellFixture;

// Reads the whole file as bytes; a missing file gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The list's entries in their order, for comparing whole lists at once.
std::vector<std::string> Items(const QComboBox* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->itemText(i).toStdString());
    return items;
}

TEST_F(ShellFixture, StartUpStepsInOrderAndTheInitialState)
{
    testing::RecordingSplash splash;
    // FormCreate and FormShow both report to the same recording splash, so the steps form one
    // sequence.
    form->FormCreate({}, &splash);
    const std::string version = "Starting ORVAN 3D Scanner Version " + std::to_string(ORVAN_VERSION_MAJOR) +
                                "." + std::to_string(ORVAN_VERSION_MINOR) + "  Build " +
                                std::to_string(ORVAN_VERSION_BUILD);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Texts()[0];
    form->FormShow(&splash);
    // Percents rise with each step, and the last step names the version built from the three
    // version numbers, at 100.
    const std::vector<std::pair<std::string, int>> steps = {{"Initializing", 10},
                                                            {"Loading User Settings", 15},
                                                            {"Initializing Form", 20},
                                                            {"Starting OpenGL Context Creation", 25},
                                                            {"Initializing Application Variables", 35},
                                                            {"Setting Up Video", 40},
                                                            {version, 100}};
    EXPECT_EQ(splash.steps, steps);
    EXPECT_TRUE(splash.finished);
    // The one box of a normal start is the Important Note.
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The Important Note comes during FormShow, not FormCreate, as the empty log checked after
    // FormCreate shows.
    EXPECT_EQ(boxes.shown[0].text, kImportantNoteText);
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Information);

    EXPECT_EQ(form->windowTitle().toStdString(), "ORVAN 3D Scanner, ALPHA Version");
    // Empty fields hold a single blank, not an empty string.
    EXPECT_EQ(form->StatusLabel(StatusField::FrameSize)->text().toStdString(), " ");
    EXPECT_EQ(form->StatusLabel(StatusField::AppStatus)->text().toStdString(), " OpenGL Context Created");
    EXPECT_EQ(form->StatusLabel(StatusField::AppMessage)->text().toStdString(), " ");
    EXPECT_EQ(form->StatusLabel(StatusField::MousePosition)->text().toStdString(), " ");

    MainPage* page = form->Main();
    EXPECT_EQ(
        Items(page->Language()),
        (std::vector<std::string>{"Your Language", "English", "Nederlands", "Italiano", "Deutsch",
                                  "Português", "Francais", "Turkce", "Dansk", "Bahasa Indonesia", "Polski"}));
    // Index 1, "English", is chosen at start.
    EXPECT_EQ(page->Language()->currentIndex(), 1);
    EXPECT_EQ(Items(page->Priority()), (std::vector<std::string>{"Normal", "High", "Real Time"}));
    EXPECT_EQ(page->Priority()->currentIndex(), 0);
    EXPECT_EQ(page->Priority()->toolTip().toStdString(), "Application Priority");
    // Start-up sets the Normal priority exactly once.
    EXPECT_EQ(priority.calls, std::vector<PriorityLevel>{PriorityLevel::Normal});
    EXPECT_EQ(page->CheckForUpdates()->text().toStdString(), "    Check for Updates");
    EXPECT_TRUE(page->CheckForUpdates()->font().bold());
    EXPECT_EQ(page->VersionBuild()->text().toStdString(),
              "Version " + std::to_string(ORVAN_VERSION_MAJOR) + "." + std::to_string(ORVAN_VERSION_MINOR) +
                  "  Build " + std::to_string(ORVAN_VERSION_BUILD));

    QTabWidget* pages = form->Pages();
    EXPECT_EQ(pages->currentIndex(), 0);
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->isTabVisible(i), i != 3 && i != 6) << i;
    EXPECT_TRUE(form->ToolAreaExpanded());

    ViewMenu* menu = form->ContextMenu();
    EXPECT_FALSE(menu->PictureInPicture()->isChecked());
    EXPECT_TRUE(menu->HideOrbitGuide()->isChecked());
    EXPECT_TRUE(menu->MinimizeDrawRate()->isChecked());
    EXPECT_FALSE(menu->MinimizeProcessingLoad()->isChecked());
    EXPECT_FALSE(menu->MuteSounds()->isChecked());
    EXPECT_TRUE(menu->SetDefaultSound()->isChecked());
    EXPECT_FALSE(menu->LoadCustomSound()->isChecked());
    EXPECT_TRUE(form->Views()->PipHidden());
    EXPECT_EQ(form->Views()->Arrangement(), 1);
    EXPECT_EQ(scanner.video.VideoDeviceName, "Unknown Video Device");
}

// The sound items follow the stored settings.
TEST_F(ShellFixture, TheSoundItemsFollowTheStoredSettings)
{
    // A separate scanner's settings are saved to the fixture's data folder before FormCreate reads
    // them.
    Scanner stored;
    stored.settings.SoundsMuted = true;
    stored.settings.UseDefaultSound = false;
    std::filesystem::create_directories(context.dataFolder + "settings");
    testing::RecordingReporter quiet;
    ASSERT_TRUE(SaveGeneralSettings(stored, GeneralSettingsPath(context.dataFolder), quiet));
    form->FormCreate({});
    ViewMenu* menu = form->ContextMenu();
    EXPECT_TRUE(menu->MuteSounds()->isChecked());
    // UseDefaultSound false checks Load Custom Sound and unchecks its partner.
    EXPECT_TRUE(menu->LoadCustomSound()->isChecked());
    EXPECT_FALSE(menu->SetDefaultSound()->isChecked());
}

// Only the exact lower and upper case spellings name a file to open.
TEST_F(ShellFixture, CommandLineExtensionCases)
{
    // nullptr means the name is taken as the file to open; otherwise it is the warning expected. A
    // name whose dot lies only in a folder has an empty extension, which leaves two blanks in the
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"scan.osc", nullptr},
        {"scan.OSC", nullptr},
        {"model.omd", nullptr},
        {"model.OMD", nullptr},
        {"scan.Osc", "File Format .Osc Not Supported"},
        {"model.oMD", "File Format .oMD Not Supported"},
        {"picture.bmp", "File Format .bmp Not Supported"},
        {"a.folder/noextension", "File Format  Not Supported"},
    };
    for (const auto& [name, box] : cases) {
        // The same form runs FormCreate once per case, so the box log is cleared each time.
        boxes.shown.clear();
        form->FormCreate({QString::fromLatin1(name)});
        if (box == nullptr) {
            EXPECT_EQ(form->FileToOpen(), name);
            EXPECT_TRUE(boxes.shown.empty()) << name;
        } else {
            EXPECT_EQ(form->FileToOpen(), "") << name;
            ASSERT_EQ(boxes.shown.size(), 1u) << name;
            EXPECT_EQ(boxes.shown[0].text, box);
            EXPECT_EQ(boxes.shown[0].kind, MessageKind::Warning);
        }
    }
}

// A name that is not UTF-8 reaches the file commands with the bytes it was given, not with the
// replacement characters Qt decodes it to.
TEST_F(ShellFixture, ACommandLineNameThatIsNotUtf8KeepsItsBytes)
{
    char program[] = "orvan";
    char name[] = "caf\xe9.osc";
    char* argv[] = {program, name, nullptr};
    // The raw argv is kept before FormCreate so the name can be matched to its original bytes; it
    // is reset afterwards, so later tests do not see it.
    KeepNativeArguments(2, argv);
    // QFile::decodeName gives the name as Qt decodes it, the form FormCreate receives.
    form->FormCreate({QFile::decodeName(name)});
    KeepNativeArguments(0, nullptr);
    EXPECT_EQ(form->FileToOpen(), std::string("caf\xe9.osc"));
}

// Pictures of the data folder are read only when they are regular files: a pipe in their place
// would hold the start for good.
TEST_F(ShellFixture, PipesInPlaceOfTheStartPicturesAreNotRead)
{
    // The first start makes the data folder's files, and the shutdown comes before they are
    // replaced.
    form->FormCreate({});
    form->ShutdownScanner();
    for (const char* picture : {"data/.vl", "data/igi"}) {
        const std::string path = context.dataFolder + picture;
        // The regular file must go first, since mkfifo fails where a file of that name exists.
        std::filesystem::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    }
    // Opening a FIFO for reading blocks until a writer opens it, so this call returning shows the
    // pictures were skipped.
    form->FormCreate({}); // returns: nothing waits for a writer
    SUCCEED();
}

TEST_F(ShellFixture, AScanNamedOnTheCommandLineOpensAtShow)
{
    Scanner other;
    // A 20×10 scan written by another scanner under an upper-case extension, which is accepted.
    ASSERT_TRUE(StartEmptyScan(other.scan, 20, 10));
    const std::string path = folder.File("named.OSC");
    testing::RecordingReporter quiet;
    ASSERT_TRUE(SaveScanPath(other, path, quiet));
    testing::RecordingSplash splash;
    form->FormCreate({QString::fromStdString(path)}, &splash);
    form->FormShow(&splash);
    // The width of 20 shows the file was loaded into the fixture's scanner.
    EXPECT_EQ(scanner.scan.FrameWidth, 20);
    EXPECT_TRUE(scanner.file.ModelFileLoaded);
    // The path follows the caption after two blanks.
    EXPECT_EQ(form->windowTitle().toStdString(), "ORVAN 3D Scanner, ALPHA Version  " + path);
    EXPECT_TRUE(form->Pages()->isTabVisible(6));
    ASSERT_GE(splash.steps.size(), 2u);
    // The load is the step just before the final version step, at 55.
    EXPECT_EQ(splash.steps[splash.steps.size() - 2], std::make_pair("Loading OSC File " + path, 55));
}

// A first start in an empty home folder makes the data folder with its defaults and shows no
// box (the Important Note comes with the window, later).
TEST_F(ShellFixture, FirstRunInAnEmptyHomeFolder)
{
    testing::TempFolder home;
    // HOME is saved before being redirected, and is put back right after FormCreate so later tests
    // see the old values.
    const std::string oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home.Path() + "/Documents").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.Path() + "/.config").c_str(), 1);
    // Cleared so that FormCreate chooses the data folder itself, from the variables just set.
    context.dataFolder.clear();
    form->FormCreate({});
    const std::string data = context.dataFolder;
    setenv("HOME", oldHome.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("XDG_CONFIG_HOME");

    // The folder is made under the documents folder given by XDG_DOCUMENTS_DIR, ending in "/".
    EXPECT_EQ(data, home.Path() + "/Documents/ORVAN3DScanner/");
    for (const char* file : {"settings/gsf", "data/snr0", "data/igi", "data/.vl"})
        EXPECT_TRUE(std::filesystem::exists(data + file)) << file;
    EXPECT_TRUE(std::filesystem::is_directory(data + "video"));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Texts()[0];
    EXPECT_EQ(scanner.acquire.DataFolder, data);
    // Shutting down on a first run shows no box either.
    form->ShutdownScanner();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(SingleInstance, ASecondInstanceIsRefused)
{
    testing::TempFolder locks;
    testing::ScriptedBoxes boxes;
    // The returned handle holds the instance while it lives; a null result means refused.
    auto first = TakeScannerInstance(boxes, locks.Path());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    // A second take in the same lock folder is refused with one box.
    EXPECT_EQ(TakeScannerInstance(boxes, locks.Path()), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "ORVAN 3D Scanner is Already Running");
    first.reset();
    // Once the first handle is released, a new instance can be taken again.
    EXPECT_NE(TakeScannerInstance(boxes, locks.Path()), nullptr);
}

// "No" keeps the program running with nothing saved; "Yes" shuts down and saves the settings.
TEST_F(ShellFixture, CloseAsksAndNoKeepsRunning)
{
    Start();
    const std::string settings = GeneralSettingsPath(context.dataFolder);
    const std::string before = ReadFile(settings);
    // Changed in memory only, so only a save can bring the new value to the file.
    scanner.settings.LanguageChoice = 3;
    form->show();
    // No keeps the window open: close returns false and nothing is written.
    boxes.answers.push_back(MessageAnswer::No);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, " Close ORVAN 3D Scanner, ALPHA Version?");
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNo);
    // The settings file is byte for byte as before.
    EXPECT_EQ(ReadFile(settings), before);

    boxes.answers.push_back(MessageAnswer::Yes);
    EXPECT_TRUE(form->close());
    // Yes closes the window and writes the settings.
    EXPECT_NE(ReadFile(settings), before);
    Scanner reread;
    testing::RecordingReporter quiet;
    // Reading the file back shows the saved language choice, 3.
    ASSERT_TRUE(LoadGeneralSettings(reread, settings, quiet));
    EXPECT_EQ(reread.settings.LanguageChoice, 3);
}

} // namespace
} // namespace orvan
