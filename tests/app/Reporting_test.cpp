// The status line, the progress panel with "Cancel", the video log rule and the error handler
// of the application.

#include <stdexcept>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "app/shell/ProgressPanel.h"
#include "app/shell/ScannerApplication.h"
#include "session/CameraControl.h"

namespace orvan {
namespace {

using testing::ShellFixture;

TEST_F(ShellFixture, StatusFieldsShowTextsAsGivenAndIgnoreOtherNumbers)
{
    EXPECT_EQ(form->StatusLabel(StatusField::AppStatus)->text().toStdString(), "Application Status");
    reporter.ShowStatus(StatusField::AppMessage, "  two blanks ");
    EXPECT_EQ(form->StatusLabel(StatusField::AppMessage)->text().toStdString(), "  two blanks ");
    for (int field : {0, 5}) {
        reporter.ShowStatus(static_cast<StatusField>(field), "nowhere");
        for (int i = 1; i <= 4; ++i)
            EXPECT_NE(form->StatusLabel(static_cast<StatusField>(i))->text().toStdString(), "nowhere");
    }
}

TEST_F(ShellFixture, ProgressPanelShowsBarPercentAndTheHundredRule)
{
    ProgressPanel* panel = form->Progress();
    EXPECT_TRUE(panel->isHidden());
    reporter.BeginProgress();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->Bar()->value(), 0);
    reporter.ReportProgress("title", "OSC File Save Progress ", 42);
    EXPECT_EQ(panel->Bar()->value(), 42);
    EXPECT_EQ(panel->Percent()->text().toStdString(), "42%");
    EXPECT_EQ(form->StatusLabel(StatusField::AppMessage)->text().toStdString(), "OSC File Save Progress ");
    reporter.ReportProgress("title", "done", 100);
    EXPECT_EQ(panel->Bar()->value(), 100);
    EXPECT_EQ(panel->Percent()->text().toStdString(), "100%");
    scanner.view.ViewDirty = false;
    reporter.EndProgress();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->Bar()->value(), 0);
    EXPECT_TRUE(scanner.view.ViewDirty);
}

// "Cancel" only raises the flag; the next long operation clears it before it starts.
TEST_F(ShellFixture, CancelOnlyRaisesTheFlag)
{
    reporter.BeginProgress();
    QTest::mouseClick(form->Progress()->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(reporter.CancelRequested());
    reporter.ClearCancel();
    EXPECT_FALSE(reporter.CancelRequested());
}

// The video source's log: "INFO" is ignored, any other severity shows once per message unless
// the log is muted.
TEST_F(ShellFixture, VideoLogRule)
{
    HandleVideoLog(scanner, reporter, LogSeverity::Info, "started");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(scanner.video.VideoErrorLogged);
    HandleVideoLog(scanner, reporter, LogSeverity::Error, "device lost");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(form->StatusLabel(StatusField::AppStatus)->text().toStdString(), " ");
    EXPECT_EQ(form->StatusLabel(StatusField::AppMessage)->text().toStdString(), boxes.shown[0].text);
    EXPECT_TRUE(scanner.video.VideoErrorLogged);
    scanner.video.LogMuted = true;
    HandleVideoLog(scanner, reporter, LogSeverity::Error, "while recording");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Access violation at address 0");
        return QObject::event(e);
    }
};

// An error that escapes an event handler is shown with its message, then every pending OpenGL
// error, and the program goes on.
TEST(ApplicationErrors, AnEscapedErrorIsShownAndTheProgramGoesOn)
{
    auto* app = dynamic_cast<ScannerApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    testing::ScriptedBoxes boxes;
    app->SetBoxes(&boxes);
    app->SetGlErrorReader([] { return std::vector<std::string>{"invalid operation"}; });
    Thrower thrower;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    app->SetBoxes(nullptr);
    app->SetGlErrorReader(nullptr);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"Access violation at address 0", "invalid operation"}));
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Error);
}

} // namespace
} // namespace orvan
