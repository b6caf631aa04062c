// Dutch throughout the shell: the menu bar, the status line, the context menu, the auxiliary
// windows and the splash show no English text after the switch, and the session's English
// status texts and messages are translated at the window's edge, variable parts kept.

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

#include "ShellFixture.h"
#include "UntranslatedTexts.h"
#include "app/pages/MainPage.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/ProgressPanel.h"
#include "app/shell/ReportTexts.h"
#include "app/shell/SplashScreen.h"
#include "app/shell/ViewMenu.h"
#include "app/windows/CreditsForm.h"
#include "app/windows/DiagnosticsForm.h"
#include "app/windows/DocumentsForm.h"
#include "app/windows/ImportantNoteForm.h"

namespace orvan {
namespace {

using testing::ShellFixture;
using testing::ShownTextMap;
using testing::ShownTexts;
using testing::UntranslatedTexts;

// What the shell itself shows; the pages carry their own check.
ShownTextMap ShellTexts(TdcsMainForm& form, SplashScreen& splash)
{
    // Texts are collected per widget of the shell; tabs are not widgets, so each tab's text is
    // added under a key made from its index.
    ShownTextMap texts;
    const std::vector<QWidget*> parts = {
        form.MenuBar(),       form.ContextMenu(), form.Progress(), form.Documents(),      form.Credits(),
        form.ImportantNote(), form.Diagnostics(), form.Main(),     form.ToolAreaButton(), &splash};
    for (QWidget* part : parts)
        texts.merge(ShownTexts(part));
    // The status line's four fields, each a label of its own.
    for (StatusField field : {StatusField::FrameSize, StatusField::AppStatus, StatusField::AppMessage,
                              StatusField::MousePosition})
        texts.merge(ShownTexts(form.StatusLabel(field)));
    for (int i = 0; i < form.Pages()->count(); ++i)
        texts["PageControl:tab" + std::to_string(i)] = form.Pages()->tabText(i);
    return texts;
}

TEST_F(ShellFixture, DutchLeavesNoEnglishTextOnTheShell)
{
    Start();
    // A splash screen that is never shown, included so that its texts are compared too.
    SplashScreen splash;
    // Opened once so that its texts are filled in, then hidden so that it stays out of the way.
    form->ShowDiagnostics();
    form->Diagnostics()->hide();
    const ShownTextMap english = ShellTexts(*form, splash);
    // Index 2 is "Nederlands"; the snapshot is taken only after pending events have run.
    form->ChooseLanguage(2);
    Pump();
    const ShownTextMap dutch = ShellTexts(*form, splash);
    form->ChooseLanguage(1);
    Pump();
    // More than 100 texts, so an empty or near-empty snapshot cannot let the comparison pass by
    // default.
    EXPECT_GT(english.size(), 100u);
    // Compares the two snapshots and returns the texts that are still in English after the switch,
    // printed on failure.
    const std::vector<std::string> untranslated = UntranslatedTexts(english, dutch);
    EXPECT_TRUE(untranslated.empty()) << ::testing::PrintToString(untranslated);
    // And back: English again everywhere.
    EXPECT_TRUE(ShellTexts(*form, splash) == english);
}

TEST_F(ShellFixture, SessionTextsAreTranslatedAtTheWindowsEdge)
{
    Start();
    form->ChooseLanguage(2);
    Pump();
    // Each English text with the Dutch it must become: numbers, times, extensions and paths are
    // kept as given, so "Frame 3 of 4" inside a path stays English while "Frame 3 of 40" on its
    // own is translated; an unknown text and the empty text come back unchanged.
    const struct {
        const char* english;
        const char* dutch;
    } cases[] = {
        {"Nothing To Save", "Niets om op te slaan"},
        {" Processing Scan Frame: 12", " Scanframe wordt verwerkt: 12"},
        {"Frame 3 of 40", "Frame 3 van 40"},
        {"Saving OSC File to: /home/u/scans/Frame 3 of 4.osc",
         "OSC-bestand wordt opgeslagen in: /home/u/scans/Frame 3 of 4.osc"},
        {"File Format .txt Not Supported", "Bestandsindeling .txt wordt niet ondersteund"},
        {"Recording Video:  Frame Count 12  Dropped Frames 0",
         "Video-opname:  aantal frames 12  verloren frames 0"},
        {"OSC File Save Progress ", "Voortgang opslaan OSC-bestand "},
        {"XYZ RGB Export Points ", "XYZ RGB-export: punten "},
        {"A Scan of 240 Frames from 14:05 Was Interrupted. Recover Scan?",
         "Een scan van 240 frames van 14:05 is onderbroken. Scan herstellen?"},
        {"PLY File Export Completed: /home/u/scans/mesh.ply", "PLY-bestand geëxporteerd: /home/u/scans/mesh.ply"},
        {"A text nobody translated", "A text nobody translated"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportText(c.english).toStdString(), c.dutch);
    // A status text is translated on its way into the field, not only by a direct call.
    reporter.ShowStatus(StatusField::AppMessage, "Nothing To Export");
    EXPECT_EQ(form->StatusLabel(StatusField::AppMessage)->text().toStdString(), "Niets om te exporteren");
    // Every pattern has its Dutch.
    for (const char* pattern : ReportTextPatterns())
        EXPECT_NE(QCoreApplication::translate("orvan::ReportTexts", pattern), QString::fromUtf8(pattern))
            << pattern;
    // Back in English, the same call returns the English text.
    form->ChooseLanguage(1);
    Pump();
    EXPECT_EQ(ReportText("Nothing To Save").toStdString(), "Nothing To Save");
}

} // namespace
} // namespace orvan
