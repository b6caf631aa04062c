// LayoutMainWindow's rules and the tool area; the window's picture for whoever looks at it
// (saved as PNG files when ORVAN_SCREENSHOT_DIR names a folder).

#include <algorithm>
#include <cstdlib>

#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include "ShellFixture.h"
#include "app/ViewPanel.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/WindowLayout.h"
#include "app/windows/DocumentsForm.h"
#include "app/windows/ImportantNoteForm.h"

namespace orvan {
namespace {

using testing::ShellFixture;

// At 1000x700 with the default inputs, the pages take the top 138 px and the scroll box starts at
// 141. The box's height is 700 − 141 − 20 = 539, because the bottom 20 px hold the status labels,
// which is why they start at top 680.
TEST(WindowLayout, ViewPanelFollowsTheFrameAspect)
{
    WindowLayoutInput in;
    in.width = 1000;
    in.height = 700;
    const WindowLayoutResult out = LayoutMainWindow(in);
    EXPECT_EQ(out.pages, QRect(0, 0, 1000, 138));
    EXPECT_EQ(out.scrollBox, QRect(0, 141, 1000, 539));
    // Height: the box less 20; width: round(539 x 720 / 576) = 674, centred; top 10.
    EXPECT_EQ(out.viewPanel, QRect(163, 10, 674, 519));
    EXPECT_EQ(out.separators, (std::array<int, 3>{140, 460, 880}));
    EXPECT_EQ(out.statusLabels[0].left(), 5);
    EXPECT_EQ(out.statusLabels[3].left(), 882);
    EXPECT_EQ(out.statusLabels[0].top(), 680);
}

// The panel is the frame plus 2 px, so 720x576 gives 722x578. It is centred at left (1000 − 722) /
// 2 = 139. Its top would be (539 − 578) / 2, which is negative, so it is held at 0.
TEST(WindowLayout, ActualVideoSizeIsCentredButNeverAboveOrLeftOfTheBox)
{
    WindowLayoutInput in;
    in.width = 1000;
    in.height = 700;
    in.actualVideoSize = true;
    EXPECT_EQ(LayoutMainWindow(in).viewPanel, QRect(139, 0, 722, 578));
    // A 320x240 frame gives a 322x242 panel at (1000 − 322) / 2 = 339 and (539 − 242) / 2 = 148.5,
    // cut to 148.
    in.frameWidth = 320;
    in.frameHeight = 240;
    EXPECT_EQ(LayoutMainWindow(in).viewPanel, QRect(339, 148, 322, 242));
    // In a 500 px window the 722 px panel would start at −111, so it is held at the box's left
    // edge.
    in.width = 500;
    in.frameWidth = 720;
    EXPECT_EQ(LayoutMainWindow(in).viewPanel.left(), 0);
    // Collapsing the tool area leaves only a 20 px strip above the box.
    in.toolAreaExpanded = false;
    EXPECT_EQ(LayoutMainWindow(in).scrollBox.top(), 20);
}

// The box's top is max(141, expandedToolHeight), and the pages end 3 px above it: 141 gives 138,
// and 200 gives 197.
TEST(WindowLayout, ExpandedToolAreaIs141OrWhatThePagesNeed)
{
    WindowLayoutInput in;
    in.width = 1000;
    in.height = 700;
    in.expandedToolHeight = 100;
    EXPECT_EQ(LayoutMainWindow(in).scrollBox.top(), 141);
    in.expandedToolHeight = 200;
    EXPECT_EQ(LayoutMainWindow(in).scrollBox.top(), 200);
    EXPECT_EQ(LayoutMainWindow(in).pages.height(), 197);
}

// On the live window every top is offset by the menu bar's height. The expanded height comes from
// the same max(141, needed) rule, with the pages' size hint plus 3 as what they need.
TEST_F(ShellFixture, ToggleToolAreaCollapsesAndExpands)
{
    Start();
    form->resize(1000, 700);
    ASSERT_TRUE(form->ToolAreaExpanded());
    EXPECT_FALSE(form->Pages()->isHidden());
    EXPECT_FALSE(form->Separator(0)->isHidden());
    // The tool area starts under the menu bar.
    const int menu = form->MenuBar()->geometry().height();
    const int expanded = std::max(141, form->Pages()->sizeHint().height() + 3);
    EXPECT_EQ(form->ScrollBox()->geometry().top(), menu + expanded);
    form->ToolAreaButton()->click();
    EXPECT_FALSE(form->ToolAreaExpanded());
    EXPECT_TRUE(form->Pages()->isHidden());
    EXPECT_TRUE(form->Separator(2)->isHidden());
    EXPECT_EQ(form->ScrollBox()->geometry().top(), menu + 20);
    // Toggling from code must give back the same top as the first expansion, not a recomputed one.
    form->ToggleToolArea();
    EXPECT_EQ(form->ScrollBox()->geometry().top(), menu + expanded);
}

// The window as the user sees it: not empty, and saved for a look when asked.
TEST_F(ShellFixture, TheWindowDrawsItsParts)
{
    Start();
    form->setWindowState(Qt::WindowNoState);
    form->resize(1280, 800);
    form->show();
    Pump();
    const QImage picture = form->grab().toImage();
    EXPECT_EQ(picture.size(), form->size());
    EXPECT_FALSE(picture.isNull());
    // Pictures are saved only when the variable is set; without it the test checks only that the
    // grab matches the window's size.
    if (const char* folderName = std::getenv("ORVAN_SCREENSHOT_DIR")) {
        const QString dir = QString::fromLocal8Bit(folderName) + QLatin1Char('/');
        picture.save(dir + QStringLiteral("window.png"));
        for (QWidget* window :
             {static_cast<QWidget*>(form->Documents()), static_cast<QWidget*>(form->ImportantNote())}) {
            window->show();
            Pump();
            window->grab().save(dir + window->objectName() + QStringLiteral(".png"));
            window->hide();
        }
        // The grab is taken between BeginProgress and EndProgress, so it shows the progress
        // display at 64.
        reporter.BeginProgress();
        reporter.ReportProgress("t", "OSC File Save Progress ", 64);
        form->grab().save(dir + QStringLiteral("progress.png"));
        reporter.EndProgress();
        // Language 2 is captured as window-nl, then language 1 is chosen again.
        form->ChooseLanguage(2);
        Pump();
        Pump(); // the buttons take their new sizes
        form->grab().save(dir + QStringLiteral("window-nl.png"));
        form->ChooseLanguage(1);
        Pump();
    }
}

} // namespace
} // namespace orvan
