/*
 * Checks the main window's shell: the form's seven tabs in order with Configure and Adjust hidden,
 * its status labels, and how the view panel lays out the large view and the picture-in-picture.
 */
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/TdcsMainForm.h"
#include "app/ViewPanel.h"

namespace orvan {
namespace {

// A sound player that does nothing, so the form can be built without sound.
class NoSound : public SoundPlayer {
public:
    void PlayLooping(const std::vector<uint8_t>&) override {}
    void Stop() override {}
};

TEST(MainWindowShell, HasTheSevenPagesWithConfigureAndAdjustHidden)
{
    Scanner scanner;
    SilentReporter reporter;
    NoSound sound;
    AppContext context{scanner, reporter, sound, {}, {}};
    TdcsMainForm form(context);
    QTabWidget* pages = form.Pages();
    ASSERT_EQ(pages->count(), 7);
    const char* names[] = {"Main", "Camera", "Player", "Configure", "Scan", "Format", "Adjust"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pages->tabText(i).toStdString(), names[i]);
        EXPECT_EQ(pages->isTabVisible(i), i != 3 && i != 6) << names[i];
    }
    EXPECT_EQ(form.StatusLabel(StatusField::AppMessage)->text().toStdString(), "Application Messages");
    // A field number that has no label gives null rather than a label.
    EXPECT_EQ(form.StatusLabel(static_cast<StatusField>(5)), nullptr);
}

TEST(MainWindowShell, PictureInPictureIsThirtyPercentAtItsFractions)
{
    ViewPanel panel;
    panel.resize(1002, 502);
    panel.SetPipHidden(false);
    panel.SetPipPosition(0.5, 0.25);
    EXPECT_EQ(panel.LargeView()->geometry(), QRect(1, 1, 1000, 500));
    // The small view is 30% of the 1000 x 500 large view, so 300 x 150, and its corner sits at 1 +
    // 0.5 x 1000 = 501 and 1 + 0.25 x 500 = 126.
    EXPECT_EQ(panel.SmallView()->geometry(), QRect(501, 126, 300, 150));
    panel.SetArrangement(2);
    EXPECT_EQ(panel.LargeView(), panel.VideoView());
}

} // namespace
} // namespace orvan
