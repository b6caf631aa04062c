/*
 * Tests for the language and priority menu choices. The language tests check the interface
 * language each menu item leads to, the value stored in GeneralSettings and the box each remaining
 * entry shows. A RecordingReporter keeps every message and status line and hands queued answers
 * back in order. The priority tests also use FakePriority, which records each level passed to Set
 * and can refuse it, so a test can check which levels reached the system and what the user was
 * told.
 */
#include <gtest/gtest.h>

#include "session/LanguageChoice.h"
#include "session/PriorityChoice.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using testing::RecordingReporter;

// The Dutch item switches from English to Dutch and the English item switches back. Each call
// returns the new language and stores the matching constant, and neither switch shows a box.
TEST(LanguageChoice, EnglishAndDutchSwitchAndAreStored)
{
    GeneralSettings settings;
    RecordingReporter reporter;
    EXPECT_EQ(ChooseLanguage(kLanguageItemDutch, InterfaceLanguage::English, settings, reporter),
              InterfaceLanguage::Dutch);
    EXPECT_EQ(settings.LanguageChoice, kLanguageDutch);
    EXPECT_EQ(ChooseLanguage(kLanguageItemEnglish, InterfaceLanguage::Dutch, settings, reporter),
              InterfaceLanguage::English);
    EXPECT_EQ(settings.LanguageChoice, kLanguageEnglish);
    EXPECT_TRUE(reporter.messages.empty());
}

// The other entries answer with their box and keep the language; the texts are UTF-8.
TEST(LanguageChoice, OtherEntriesShowTheirBoxAndKeepTheLanguage)
{
    GeneralSettings settings;
    settings.LanguageChoice = kLanguageDutch;
    RecordingReporter reporter;
    // The nine items give exactly nine messages, one per item in this order, so messages[1]
    // belongs to item 3, messages[2] to item 4 and messages[8] to item 10.
    for (int item : {0, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(ChooseLanguage(item, InterfaceLanguage::Dutch, settings, reporter),
                  InterfaceLanguage::Dutch);
    EXPECT_EQ(settings.LanguageChoice, kLanguageDutch);
    // ASSERT rather than EXPECT, so that the index reads below never run past a shorter list.
    ASSERT_EQ(reporter.messages.size(), 9u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(
        reporter.messages[1].text,
        "ORVAN ti permetterà di tradurre il testo nella tua lingua. Contattateci per maggiori informazioni");
    EXPECT_EQ(reporter.messages[2].text,
              "ORVAN Ihnen erlaubt, um die Interface-Text in Ihrer eigenen Sprache. "
              "Kontaktieren Sie uns f\xC3\xBCr Details");
    EXPECT_EQ(reporter.messages[8].text,
              "ORVAN pozwoli Przetlumacz tekst interfejsu na swój jezyk. Contact us for details");
}

// Whatever was stored, the start is English; a stored 1 becomes English.
TEST(LanguageChoice, StartsInEnglish)
{
    GeneralSettings settings;
    // A stored 1 is rewritten to kLanguageEnglish, while a stored kLanguageDutch is left alone;
    // both cases still start in English.
    settings.LanguageChoice = 1;
    EXPECT_EQ(StartLanguage(settings), InterfaceLanguage::English);
    EXPECT_EQ(settings.LanguageChoice, kLanguageEnglish);
    settings.LanguageChoice = kLanguageDutch;
    EXPECT_EQ(StartLanguage(settings), InterfaceLanguage::English);
    EXPECT_EQ(settings.LanguageChoice, kLanguageDutch);
}

// Set records every requested level in call order. When refuse is set it writes a system-style
// reason into error and returns false.
struct FakePriority : ProcessPriority {
    bool Set(PriorityLevel level, std::string& error) override
    {
        calls.push_back(level);
        if (refuse)
            error = "Operation not permitted";
        return !refuse;
    }
    std::vector<PriorityLevel> calls;
    bool refuse = false;
};

TEST(PriorityChoice, RealTimeAnsweredNoShowsNormalAndKeepsThePriority)
{
    Scanner scanner;
    FakePriority priority;
    RecordingReporter reporter;
    // High is applied with no question. It is the only entry in calls afterwards, because the
    // RealTime request answered No never reaches Set.
    EXPECT_EQ(ChoosePriority(PriorityLevel::High, scanner, priority, reporter), PriorityLevel::High);
    reporter.answers.push_back(MessageAnswer::No);
    // After No the choice returns Normal, not the High currently in force.
    EXPECT_EQ(ChoosePriority(PriorityLevel::RealTime, scanner, priority, reporter), PriorityLevel::Normal);
    EXPECT_EQ(priority.calls, std::vector<PriorityLevel>{PriorityLevel::High});
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, kRealTimeQuestion);
    EXPECT_EQ(reporter.messages[0].buttons, MessageButtons::YesNo);
}

TEST(PriorityChoice, RealTimeAnsweredYesIsReported)
{
    Scanner scanner;
    FakePriority priority;
    RecordingReporter reporter;
    // No answer is queued here, so this test depends on the reporter's reply for an empty queue to
    // accept the real-time question.
    EXPECT_EQ(ChoosePriority(PriorityLevel::RealTime, scanner, priority, reporter), PriorityLevel::RealTime);
    EXPECT_EQ(priority.calls, std::vector<PriorityLevel>{PriorityLevel::RealTime});
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Application Priority: Real Time");
}

// A refusal of the system is said in a box and the status line, with the system's reason.
TEST(PriorityChoice, ARefusalIsReportedWithTheReason)
{
    Scanner scanner;
    // A live video adds a first box, kPriorityBeforeVideo. The two queued answers go to the first
    // two boxes in order, and the refusal is the third box.
    scanner.video.VideoLive = true;
    FakePriority priority;
    priority.refuse = true;
    RecordingReporter reporter;
    reporter.answers = {MessageAnswer::Ok, MessageAnswer::Yes};
    ChoosePriority(PriorityLevel::RealTime, scanner, priority, reporter);
    ASSERT_EQ(reporter.messages.size(), 3u);
    EXPECT_EQ(reporter.messages[0].text, kPriorityBeforeVideo);
    EXPECT_EQ(reporter.messages[2].kind, MessageKind::Warning);
    EXPECT_EQ(reporter.messages[2].text,
              "Application Priority Real Time Refused by the System: Operation not permitted");
    // The warning text and the AppMessage status line must match exactly, including the reason
    // text FakePriority supplied.
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), reporter.messages[2].text);
}

} // namespace
} // namespace orvan
