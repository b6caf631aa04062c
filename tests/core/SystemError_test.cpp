#include "core/SystemError.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "support/RecordingReporter.h"

namespace orvan {
namespace {

TEST(SystemError, ShowsTheSystemTextInAPlainBoxOrNothing)
{
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(0), "");
    EXPECT_EQ(SystemErrorText(-4), "");
    EXPECT_EQ(SystemErrorText(123456), "");

    testing::RecordingReporter reporter;
    ShowSystemError(reporter, EACCES);
    ShowSystemError(reporter, 123456);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Plain);
    EXPECT_EQ(reporter.messages[0].text, "Permission denied");
    EXPECT_EQ(reporter.messages[0].buttons, MessageButtons::Ok);
}

} // namespace
} // namespace orvan
