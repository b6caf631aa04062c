// Language, priority, and the display and sound items of the view's context menu.

#include <filesystem>
#include <fstream>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "ShellFixture.h"
#include "app/ViewPanel.h"
#include "app/pages/MainPage.h"
#include "app/shell/LanguageSwitch.h"
#include "app/shell/ProgressPanel.h"
#include "app/shell/ViewMenu.h"
#include "app/windows/DocumentsForm.h"
#include "app/windows/ImportantNoteForm.h"

namespace orvan {
namespace {

using testing::ShellFixture;

// TranslationFiles lists the resource files for a language code: the shell's Dutch file must be
// among those for "nl", and an unknown code gives an empty list.
TEST(LanguageSwitch, EveryAreaOfALanguageIsFound)
{
    const QStringList files = LanguageSwitch::TranslationFiles(QStringLiteral("nl"));
    EXPECT_TRUE(files.contains(QStringLiteral(":/i18n/shell_nl.qm"))) << files.join(',').toStdString();
    EXPECT_TRUE(LanguageSwitch::TranslationFiles(QStringLiteral("xx")).isEmpty());
}

// "Nederlands" switches every text at once; "English" brings them back.
TEST_F(ShellFixture, LanguageSwitchToDutchAndBack)
{
    Start();
    MainPage* page = form->Main();
    // ChooseLanguage takes the list index; after start-up the list reads "Your Language",
    // "English", "Nederlands", …, so 2 is Dutch and the stored LanguageChoice is one above the
    // index, 3.
    form->ChooseLanguage(2);
    // Pending events run before any text is read, so a change carried by queued events is in
    // place.
    Pump();
    EXPECT_EQ(scanner.settings.LanguageChoice, 3);
    EXPECT_EQ(page->OpenScan()->text().toStdString(), "Scan Openen");
    EXPECT_EQ(form->Pages()->tabText(0).toStdString(), "Hoofd");
    // Tab 6 is hidden right after start-up, yet its text must still be in Dutch.
    EXPECT_EQ(form->Pages()->tabText(6).toStdString(), "Aanpassen");
    EXPECT_EQ(form->ContextMenu()->PictureInPicture()->text().toStdString(), "Beeld in Beeld");
    EXPECT_EQ(form->Progress()->CancelButton()->text().toStdString(), "Annuleren");
    EXPECT_EQ(form->Documents()->windowTitle().toStdString(), "Documenten");
    EXPECT_EQ(form->ImportantNote()->PurgeButton()->text().toStdString(), "Onderdelen Verwijderen");
    // The four leading blanks of the English label are kept in the Dutch one.
    EXPECT_EQ(page->CheckForUpdates()->text().toStdString(), "    Zoek naar Updates");
    // The lists' entries are names, not texts to translate.
    EXPECT_EQ(page->Language()->itemText(2).toStdString(), "Nederlands");

    // Index 1 is "English", stored as LanguageChoice 2.
    form->ChooseLanguage(1);
    Pump();
    EXPECT_EQ(scanner.settings.LanguageChoice, 2);
    EXPECT_EQ(page->OpenScan()->text().toStdString(), "Open Scan");
    EXPECT_EQ(form->Pages()->tabText(0).toStdString(), "Main");
    EXPECT_EQ(form->Documents()->windowTitle().toStdString(), "Documents");
    // Switching between English and Dutch shows no box at all, unlike the Italian choice below.
    EXPECT_TRUE(boxes.shown.empty());
}

// Index 3 is "Italiano": one box appears and the texts stay English.
TEST_F(ShellFixture, AnotherLanguageShowsItsBoxAndKeepsEnglish)
{
    Start();
    form->ChooseLanguage(3);
    Pump();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // rfind from position 0 can match only at the start, so this checks that the box text begins
    // with the given phrase.
    EXPECT_EQ(boxes.shown[0].text.rfind("ORVAN ti permetterà di tradurre", 0), 0u);
    EXPECT_EQ(form->Main()->OpenScan()->text().toStdString(), "Open Scan");
}

// "Real Time" answered No shows "Normal" again, also when the priority was "High".
TEST_F(ShellFixture, RealTimeAnsweredNo)
{
    Start();
    QComboBox* list = form->Main()->Priority();
    // Items are "Normal", "High", "Real Time"; choosing "High" is applied at once, with no
    // question.
    form->ChoosePriority(1);
    EXPECT_EQ(list->currentIndex(), 1);
    // The No answers the confirmation asked before "Real Time".
    boxes.answers.push_back(MessageAnswer::No);
    form->ChoosePriority(2);
    EXPECT_EQ(list->currentIndex(), 0);
    // The start-up request for Normal plus the High request only; the refused "Real Time" never
    // reaches the process priority, and the list goes back to "Normal", not to the previous
    // "High".
    EXPECT_EQ(priority.calls, (std::vector<PriorityLevel>{PriorityLevel::Normal, PriorityLevel::High}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Confirmation);
}

TEST_F(ShellFixture, MinimizeProcessingLoadTwice)
{
    Start();
    ViewMenu* menu = form->ContextMenu();
    // Hide Orbit Guide starts checked, so one trigger unchecks it, letting the later check show
    // that minimising the processing load checked it again.
    menu->HideOrbitGuide()->trigger();
    ASSERT_FALSE(menu->HideOrbitGuide()->isChecked());
    // The first click turns the item on and the second turns it off; the items it checked on the
    // way stay checked.
    for (int click = 0; click < 2; ++click)
        menu->MinimizeProcessingLoad()->trigger();
    EXPECT_FALSE(menu->MinimizeProcessingLoad()->isChecked());
    EXPECT_TRUE(menu->HideOrbitGuide()->isChecked());
    EXPECT_TRUE(menu->HideGraphics()->isChecked());
    EXPECT_TRUE(menu->MuteSounds()->isChecked());
    EXPECT_TRUE(menu->MinimizeDrawRate()->isChecked());
    EXPECT_TRUE(menu->ActualVideoSize()->isChecked());
    EXPECT_EQ(scanner.view.RenderMode, 4);
    // The view panel took the frame's own size.
    EXPECT_EQ(form->Views()->size(), QSize(scanner.scan.FrameWidth + 2, scanner.scan.FrameHeight + 2));
}

// Clicked twice, the window is back to a sizeable border, still maximised.
TEST_F(ShellFixture, FullScreenWithMenuTwice)
{
    Start();
    // Shown first so that the window flags and state act on a real window; changing the flags of a
    // shown Qt widget hides it, which the last isVisible check covers.
    form->show();
    QAction* item = form->ContextMenu()->FullScreenWithMenu();
    item->trigger();
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(form->windowState().testFlag(Qt::WindowMaximized));
    item->trigger();
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(form->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ShellFixture, PictureInPictureAndSwitchViewPanels)
{
    // At start the picture-in-picture view is hidden and the arrangement is 1.
    Start();
    ViewMenu* menu = form->ContextMenu();
    menu->PictureInPicture()->trigger();
    EXPECT_TRUE(menu->PictureInPicture()->isChecked());
    EXPECT_FALSE(form->Views()->PipHidden());
    menu->SwitchViewPanels()->trigger();
    // Switching moves the arrangement to 2 with the video view as the large one.
    EXPECT_EQ(form->Views()->Arrangement(), 2);
    EXPECT_EQ(form->Views()->LargeView(), form->Views()->VideoView());
}

// A custom sound is copied to "data/snr1" and chosen; "Set Default Sound" chooses the default.
TEST_F(ShellFixture, LoadCustomSoundAndBackToTheDefault)
{
    Start();
    // The file holds only a header-like string: the menu copies it without it having to play.
    const std::string wav = folder.Write("beep.wav", "RIFF....WAVE");
    // One queued path answers the open dialog; without it the dialog would count as cancelled and
    // nothing would be copied.
    dialogs.paths.push_back(wav);
    ViewMenu* menu = form->ContextMenu();
    menu->LoadCustomSound()->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Load Custom Sound");
    // dataFolder ends in "/", so appending "data/snr1" gives the copy's path.
    EXPECT_TRUE(std::filesystem::exists(context.dataFolder + "data/snr1"));
    EXPECT_TRUE(menu->LoadCustomSound()->isChecked());
    EXPECT_FALSE(menu->SetDefaultSound()->isChecked());
    // The two sound items act as a pair: checking one unchecks the other and sets UseDefaultSound
    // to match.
    menu->SetDefaultSound()->trigger();
    EXPECT_TRUE(scanner.settings.UseDefaultSound);
    EXPECT_FALSE(menu->LoadCustomSound()->isChecked());
}

} // namespace
} // namespace orvan
