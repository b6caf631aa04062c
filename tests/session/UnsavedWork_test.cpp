// Unsaved work: which steps mark the scan as unsaved or edited, which clear the mark, and the
// question asked before closing or opening over it.

#include <gtest/gtest.h>

#include "export/ExportFixtures.h"
#include "session/AdjustActions.h"
#include "session/OpenScanSteps.h"
#include "session/SaveScanSteps.h"
#include "session/ScannerExport.h"
#include "session/TextureCommands.h"
#include "session/UnsavedWork.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

using testing::RecordingReporter;

struct UnsavedWorkTest : ::testing::Test {
    testing::TempFolder folder;
    Scanner scanner;
    RecordingReporter reporter;
    void SetUp() override
    {
        ASSERT_TRUE(StartEmptyScan(scanner.scan, 16, 12));
        testing::FillSyntheticGrid(scanner.scan);
    }
    void Apply(AdjustTab tab)
    {
        scanner.surfaceEdit.ActiveTab = tab;
        AdjustApply(scanner, reporter);
    }
};

TEST_F(UnsavedWorkTest, FinishEditSaveAndOpenMoveTheMark)
{
    EXPECT_FALSE(HasUnsavedWork(scanner));
    EXPECT_EQ(UnsavedWorkQuestion(scanner, UnsavedMoment::Closing), "");

    MarkScanFinished(scanner);
    EXPECT_TRUE(HasUnsavedWork(scanner));
    EXPECT_EQ(UnsavedWorkQuestion(scanner, UnsavedMoment::Closing), kUnsavedScanClosing);
    EXPECT_EQ(UnsavedWorkQuestion(scanner, UnsavedMoment::OpeningFile), kUnsavedScanOpening);

    const std::string path = folder.File("scan.osc");
    ASSERT_TRUE(SaveScanPath(scanner, path, reporter));
    EXPECT_FALSE(HasUnsavedWork(scanner));

    // "Apply" with nothing selected changes nothing; a clip does.
    Apply(AdjustTab::Smooth);
    EXPECT_FALSE(HasUnsavedWork(scanner));
    Apply(AdjustTab::Edit);
    EXPECT_TRUE(HasUnsavedWork(scanner));
    EXPECT_EQ(UnsavedWorkQuestion(scanner, UnsavedMoment::Closing), kUnsavedModelClosing);
    EXPECT_EQ(UnsavedWorkQuestion(scanner, UnsavedMoment::OpeningFile), kUnsavedModelOpening);

    ASSERT_TRUE(OpenScanPath(scanner, path, reporter));
    EXPECT_FALSE(HasUnsavedWork(scanner));

    // A texture moved is an edit too; an export to the model file saves it.
    ASSERT_TRUE(MoveTexturePosition(scanner, 3, reporter));
    EXPECT_TRUE(HasUnsavedWork(scanner));
    ExportEnvironment env = ExportEnvironmentFor(scanner, reporter);
    ASSERT_EQ(ExportScannerScan(scanner, folder.File("model.omd"), env, reporter), ExportOutcome::Finished);
    EXPECT_FALSE(HasUnsavedWork(scanner));

    // Without a scan there is nothing to lose.
    MarkScanFinished(scanner);
    FreeScanGrid(scanner.scan);
    EXPECT_FALSE(HasUnsavedWork(scanner));
}

// A save that fails keeps the mark.
TEST_F(UnsavedWorkTest, AFailedSaveKeepsTheMark)
{
    MarkScanFinished(scanner);
    EXPECT_FALSE(SaveScanPath(scanner, folder.File("no such folder/scan.osc"), reporter));
    EXPECT_TRUE(HasUnsavedWork(scanner));
}

TEST_F(UnsavedWorkTest, TheQuestionIsAskedOnlyOverUnsavedWork)
{
    EXPECT_EQ(AskAboutUnsavedWork(scanner, reporter, UnsavedMoment::Closing), UnsavedChoice::Discard);
    EXPECT_TRUE(reporter.messages.empty());

    MarkScanFinished(scanner);
    const std::pair<MessageAnswer, UnsavedChoice> cases[] = {{MessageAnswer::Yes, UnsavedChoice::Save},
                                                             {MessageAnswer::No, UnsavedChoice::Discard},
                                                             {MessageAnswer::Cancel, UnsavedChoice::Stay}};
    for (const auto& [answer, choice] : cases) {
        reporter.answers = {answer};
        EXPECT_EQ(AskAboutUnsavedWork(scanner, reporter, UnsavedMoment::Closing), choice);
        EXPECT_EQ(reporter.messages.back().text, kUnsavedScanClosing);
        EXPECT_EQ(reporter.messages.back().buttons, MessageButtons::YesNoCancel);
    }
}

} // namespace
} // namespace orvan
