// Documents, Credits, Important Note with "Purge Components", Diagnostics, the web pages and the
// update checker.

#include <cerrno>
#include <stdexcept>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ShellFixture.h"
#include "app/pages/MainPage.h"
#include "app/windows/DiagnosticsForm.h"
#include "app/windows/DocumentsForm.h"
#include "app/windows/ImportantNoteForm.h"
#include "core/SystemError.h"

namespace orvan {
namespace {

using testing::ShellFixture;

// Documents() hands back the window before anything is clicked, so its three tabs and the starting
// tab can be checked first. The Disclaimer tab must be a QPlainTextEdit, or the cast gives null
// and the test stops before searching for the warning.
TEST_F(ShellFixture, DocumentsHaveThreeTabsAndTheLaserWarning)
{
    DocumentsForm* documents = form->Documents();
    QTabWidget* tabs = documents->Tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Read Me");
    EXPECT_EQ(tabs->tabText(1).toStdString(), "License");
    EXPECT_EQ(tabs->tabText(2).toStdString(), "Disclaimer");
    EXPECT_EQ(tabs->currentIndex(), 0);
    const auto* disclaimer = dynamic_cast<QPlainTextEdit*>(tabs->widget(2));
    ASSERT_NE(disclaimer, nullptr);
    EXPECT_TRUE(disclaimer->toPlainText().contains(QStringLiteral("LASER SAFETY WARNING")));
    // The main page's Documents button, not a direct call, shows the window, so the button's
    // connection is tested too. Because the window is not modal, the rest of the program still
    // takes input; it is hidden again at the end.
    QTest::mouseClick(form->Main()->Documents(), Qt::LeftButton);
    EXPECT_TRUE(documents->isVisible());
    EXPECT_FALSE(documents->isModal());
    documents->hide();
}

// Every library is tried in order; none present gives four failure boxes and no success box.
TEST_F(ShellFixture, PurgeWithNoneOfTheLibraries)
{
    // The fixture's libraries are absent unless marked present. All four names are still tried in
    // this order, and each failure gives its own box with the library name in front of the failure
    // text.
    QTest::mouseClick(form->ImportantNote()->PurgeButton(), Qt::LeftButton);
    EXPECT_EQ(libraries.called, (std::vector<std::string>{"liboscThumbExt.so", "libomdPropSheet.so",
                                                          "liboscPropSheet.so", "libomdThumbExt.so"}));
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"liboscThumbExt.so Uninstall of Utility Components Failed",
                                        "libomdPropSheet.so Uninstall of Utility Components Failed",
                                        "liboscPropSheet.so Uninstall of Utility Components Failed",
                                        "libomdThumbExt.so Uninstall of Utility Components Failed"}));
    // Only the first box's kind is checked: a failure is shown as a plain message, not a warning.
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Plain);
}

TEST_F(ShellFixture, PurgeWithAllFourLibraries)
{
    // With every library marked present, all four are still called, and the four results collapse
    // into one success box with no failure boxes.
    libraries.present = true;
    QTest::mouseClick(form->ImportantNote()->PurgeButton(), Qt::LeftButton);
    EXPECT_EQ(libraries.called.size(), 4u);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Uninstalled Utility Components"});
}

TEST_F(ShellFixture, WebButtonsOpenTheMakersPages)
{
    // Each click adds its address to the desktop's record, so the first three clicks fill indices
    // 0 to 2 and the two after the settings file fill 3 and 4.
    Start();
    QTest::mouseClick(form->Main()->QuickStart(), Qt::LeftButton);
    QTest::mouseClick(form->Main()->Online(), Qt::LeftButton);
    QTest::mouseClick(form->Main()->Forum(), Qt::LeftButton);
    EXPECT_EQ(desktop.urls,
              (std::vector<std::string>{"https://www.quillmar.com/download/manuals/ORVANquickstart.pdf",
                                        "https://www.quillmar.com/", "https://www.quillmar.com/forum/"}));
    EXPECT_EQ(form->Main()->Online()->toolTip().toStdString(), "https://www.quillmar.com/");
    // The addresses are settings beside the program.
    folder.Write("VersionScout.ini", "server=https://mirror.example.org\nforum=https://talk.example.org/\n");
    QTest::mouseClick(form->Main()->Forum(), Qt::LeftButton);
    QTest::mouseClick(form->Main()->QuickStart(), Qt::LeftButton);
    EXPECT_EQ(desktop.urls[3], "https://talk.example.org/");
    EXPECT_EQ(desktop.urls[4], "https://mirror.example.org/download/manuals/ORVANquickstart.pdf");
    EXPECT_TRUE(boxes.shown.empty());
}

// The update checker is started from the program's folder; a missing one shows the system's text.
TEST_F(ShellFixture, CheckForUpdatesStartsTheUpdateChecker)
{
    Start();
    QTest::mouseClick(form->Main()->CheckForUpdates(), Qt::LeftButton);
    // The checker's path is the context's program folder joined directly with "VersionScout", with
    // no extension added.
    EXPECT_EQ(desktop.programs, std::vector<std::string>{context.programFolder + "VersionScout"});
    EXPECT_TRUE(boxes.shown.empty());
    // startError makes the next start fail with ENOENT. This time the form's CheckForUpdates is
    // called directly, and the one box carries SystemErrorText for that number as a plain message.
    desktop.startError = ENOENT;
    form->CheckForUpdates();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, SystemErrorText(ENOENT));
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Plain);
}

TEST_F(ShellFixture, DiagnosticsShowsTheFacts)
{
    Start();
    // With the fixture's facts the text must name the missing vendor, the FFmpeg test and "none
    // found". On a failure the whole text is streamed into the message.
    form->ShowDiagnostics();
    const std::string text = form->Diagnostics()->Text().toStdString();
    EXPECT_NE(text.find("Vendor: not available"), std::string::npos) << text;
    EXPECT_NE(text.find("FFmpeg test"), std::string::npos) << text;
    EXPECT_NE(text.find("none found"), std::string::npos) << text;
    form->Diagnostics()->hide();
    // DiagnosticsText also works on hand-made facts. A device is written as its name with its path
    // in brackets, followed by an indented Sizes line with the sizes joined by ", ".
    DiagnosticsFacts facts;
    facts.videoDevices.push_back({"/dev/video0", "Cam", {"1280 x 720", "640 x 480"}});
    EXPECT_NE(DiagnosticsText(facts).find("Cam (/dev/video0)\n    Sizes: 1280 x 720, 640 x 480"),
              std::string::npos);
}

// Built without the fixture so the diagnostics source can throw. The exception from the lambda
// must become one box and not escape ShowDiagnostics.
TEST(Diagnostics, AFailureToReadTheFactsIsReported)
{
    Scanner scanner;
    testing::ScriptedBoxes boxes;
    WindowReporter reporter(boxes);
    testing::NoSound sound;
    testing::TempFolder folder;
    // Both folder fields of the context are the temporary folder with a trailing slash.
    AppContext context{scanner, reporter, sound, folder.Path() + "/", folder.Path() + "/"};
    testing::RecordingPriority priority;
    ShellServices services;
    services.priority = &priority;
    services.diagnostics = []() -> DiagnosticsFacts { throw std::runtime_error("no device"); };
    TdcsMainForm form(context, services);
    form.ShowDiagnostics();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Diagnostics Panel Could Not Be Opened"});
    // This form belongs to the test, not the fixture, so the test shuts the scanner down itself.
    form.ShutdownScanner();
}

} // namespace
} // namespace orvan
