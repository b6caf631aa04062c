#include "core/PurgeComponents.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/RecordingReporter.h"

namespace orvan {
namespace {

class FakeLoader : public LibraryLoader {
public:
    std::map<std::string, std::optional<int32_t>> results; // missing name: library not found
    std::vector<std::string> tried;

    std::optional<int32_t> CallUnregisterServer(const std::string& fileName) override
    {
        tried.push_back(fileName);
        const auto it = results.find(fileName);
        return it == results.end() ? std::nullopt : it->second;
    }
};

TEST(PurgeComponents, EveryLibraryIsTriedAndEachFailureGetsItsBox)
{
    FakeLoader loader;
    loader.results = {{"liboscThumbExt.so", 0},
                      {"libomdPropSheet.so", static_cast<int32_t>(0x80004005u)}, // reports failure
                      {"liboscPropSheet.so", std::nullopt},                       // no entry point
                      {"libomdThumbExt.so", 0}};
    orvan::testing::RecordingReporter reporter;
    EXPECT_FALSE(PurgeComponents(loader, reporter));
    EXPECT_EQ(loader.tried, (std::vector<std::string>{"liboscThumbExt.so", "libomdPropSheet.so",
                                                      "liboscPropSheet.so", "libomdThumbExt.so"}));
    EXPECT_EQ(reporter.MessageTexts(), (std::vector<std::string>{
                                           "libomdPropSheet.so Uninstall of Utility Components Failed",
                                           "liboscPropSheet.so Uninstall of Utility Components Failed"}));
}

TEST(PurgeComponents, AllSucceedingGivesOnlyTheSuccessBox)
{
    FakeLoader loader;
    for (const char* f : kShellExtensionFiles)
        loader.results[f] = 0;
    orvan::testing::RecordingReporter reporter;
    EXPECT_TRUE(PurgeComponents(loader, reporter));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Uninstalled Utility Components");
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Plain);
    EXPECT_EQ(reporter.messages[0].buttons, MessageButtons::Ok);
}

} // namespace
} // namespace orvan
