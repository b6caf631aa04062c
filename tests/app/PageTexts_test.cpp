// The pages as a screen reader and a Dutch user meet them: every control has a name and a
// tooltip that says what it does, a disabled button says why, the Line Finder list chooses the
// finder the scan uses, and after switching to Dutch no English text is left on any page.

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AcquisitionFixture.h"
#include "app/pages/AdjustPage.h"
#include "app/pages/CameraPage.h"
#include "app/pages/ConfigurePage.h"
#include "app/pages/FormatPage.h"
#include "app/pages/MainPage.h"
#include "app/pages/PageTexts.h"
#include "app/pages/PlayerPage.h"
#include "app/pages/ScanPage.h"
#include "app/shell/LanguageSwitch.h"
#include "scan/GeneralSettings.h"
#include "session/ControlHints.h"
#include "session/LineFinderChoice.h"
#include "session/MarkerPicking.h"
#include "session/SettingsCommands.h"

namespace orvan {
namespace {

using testing::AcquisitionWindow;

// Every page of the window, on one scanner.
struct AllPages : AcquisitionWindow {
    AllPages()
    {
        pages = {acquisition->Camera(),
                 acquisition->Player(),
                 acquisition->Configure(),
                 acquisition->Scan(),
                 format.get(),
                 adjust.get(),
                 main.get()};
    }
    std::unique_ptr<FormatPage> format = std::make_unique<FormatPage>(context);
    std::unique_ptr<AdjustPage> adjust = std::make_unique<AdjustPage>(context);
    std::unique_ptr<MainPage> main = std::make_unique<MainPage>(context);
    std::vector<QWidget*> pages;
};

// A control a user works: not the parts Qt builds inside tab bars and lists.
bool IsControl(const QWidget* w, const QWidget* page)
{
    if (!(qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QSlider*>(w) ||
          qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
          qobject_cast<const QProgressBar*>(w)))
        return false;
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != page; p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QComboBox*>(p))
            return false;
    return !w->objectName().startsWith("qt_");
}

std::vector<QWidget*> Controls(QWidget* page)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (IsControl(w, page))
            controls.push_back(w);
    return controls;
}

// Three vertical marker lines set as the Configure page would, depths 10 at point A.
void SetThreeMarkers(AcquisitionWindow& w)
{
    ChangeSweepDirection(w.scanner, 0);
    const double xs[] = {160, 320, 480};
    for (int i = 0; i < 3; ++i) {
        w.scanner.markers.ZEditTexts[static_cast<size_t>(2 * i)] = "10";
        PickMarkerLine(w.scanner, xs[i], 40, xs[i], 440);
        ASSERT_TRUE(SetMarker(w.scanner, w.reporter, i));
    }
}

std::string Describe(const QWidget* page, const QWidget* w)
{
    return page->objectName().toStdString() + "/" + w->metaObject()->className() + " '" +
           w->objectName().toStdString() + "'";
}

QString AccessibleName(QWidget* w)
{
    // On Linux a list's accessible text is its current item; screen readers take its name from
    // the name set on the widget.
    if (qobject_cast<QComboBox*>(w))
        return w->accessibleName();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

TEST(PageTexts, EveryControlHasANameAndSaysWhatItDoes)
{
    AllPages w;
    size_t seen = 0;
    for (QWidget* page : w.pages) {
        for (QWidget* control : Controls(page)) {
            ++seen;
            EXPECT_FALSE(AccessibleName(control).trimmed().isEmpty()) << Describe(page, control);
            EXPECT_FALSE(control->toolTip().trimmed().isEmpty()) << Describe(page, control);
        }
    }
    EXPECT_GT(seen, 100u);
    // Controls without a caption are named as the user guide names them.
    EXPECT_EQ(AccessibleName(w.acquisition->Configure()->ZEdit(2)), "Z 2A");
    EXPECT_EQ(AccessibleName(w.acquisition->Configure()->IsolationLevel()), "Isolations Level");
    EXPECT_EQ(AccessibleName(w.acquisition->Configure()->LineFinder()), "Line Finder");
    EXPECT_EQ(AccessibleName(w.adjust->ClipSlider()), "Clip");
}

TEST(PageTexts, ADisabledButtonSaysWhichStepIsMissing)
{
    AcquisitionWindow w;
    w.StartCamera();
    ScanSessionPage* scan = w.acquisition->Scan();
    ASSERT_FALSE(scan->StartButton()->isEnabled());
    EXPECT_TRUE(scan->StartButton()->toolTip().endsWith(QString("\n") + kSetMarkersFirst))
        << scan->StartButton()->toolTip().toStdString();

    // Markers set, Reset pressed: Grab Texture comes on without a reason, Start Scan waits for it.
    SetThreeMarkers(w);
    QTest::mouseClick(scan->ResetButton(), Qt::LeftButton);
    EXPECT_TRUE(scan->GrabTextureButton()->isEnabled());
    EXPECT_FALSE(scan->GrabTextureButton()->toolTip().contains('\n'));
    EXPECT_TRUE(scan->StartButton()->toolTip().endsWith(QString("\n") + kGrabTextureFirst));
}

TEST(PageTexts, ClipLabelKeepsItsWidthWhateverItShows)
{
    AllPages w;
    QLabel* label = w.adjust->ClipLabel();
    const int width = label->width();
    for (int position : {0, -640, 640, 5}) {
        w.adjust->ClipSlider()->setRange(-640, 640);
        w.adjust->ClipSlider()->setValue(position);
        EXPECT_EQ(label->width(), width);
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
}

TEST(LineFinderChoice, ChosenOnTheConfigurePageStoredAndRestored)
{
    AcquisitionWindow w;
    ConfigurePage* configure = w.acquisition->Configure();
    QComboBox* finder = configure->LineFinder();
    ASSERT_EQ(finder->count(), 3);
    EXPECT_EQ(finder->itemText(1), "Laser Colour");
    EXPECT_EQ(finder->currentIndex(), 0);
    EXPECT_FALSE(finder->itemData(2, Qt::ToolTipRole).toString().isEmpty());

    finder->setCurrentIndex(1);
    emit finder->activated(1);
    configure->LaserColour()->setCurrentIndex(1);
    emit configure->LaserColour()->activated(1);
    EXPECT_EQ(w.scanner.acquire.LineFinder, kFinderLaserColour);
    EXPECT_EQ(w.scanner.acquire.LaserColour, kLaserGreen);

    // The settings file written at close carries the choice to the next start.
    const std::string text = FormatGeneralSettings(w.scanner);
    Scanner next;
    ASSERT_TRUE(ReadGeneralSettingsText(next, text, w.reporter));
    EXPECT_EQ(next.acquire.LineFinder, kFinderLaserColour);
    EXPECT_EQ(next.acquire.LaserColour, kLaserGreen);
}

TEST(LineFinderChoice, TheLiveScanFindsTheLineWithTheChosenFinder)
{
    // A white line above a dimmer red laser line: the brightness finder takes the white one, the
    // laser colour finder the red one.
    for (const auto& [finder, expected] : {std::pair{0, 100}, std::pair{1, 200}}) {
        SCOPED_TRACE(finder);
        AcquisitionWindow w;
        w.StartCamera();
        SetThreeMarkers(w);
        QTest::mouseClick(w.acquisition->Scan()->ResetButton(), Qt::LeftButton);
        ASSERT_TRUE(w.scanner.acquire.GridReady);
        ConfigurePage* configure = w.acquisition->Configure();
        configure->LineFinder()->setCurrentIndex(finder);
        emit configure->LineFinder()->activated(finder);
        configure->IsolationLevel()->setValue(200);
        ASSERT_EQ(w.scanner.acquire.IsolationLevel, 200);
        const VideoSize s = w.source->CurrentSize();
        std::vector<uint8_t>& pixels = w.source->pixels;
        pixels.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4, 8);
        // In a vertical sweep the laser line runs across the three upright marker lines.
        for (int32_t x = 0; x < s.width; ++x) {
            uint8_t* white = pixels.data() + (static_cast<size_t>(100) * s.width + x) * 4;
            white[0] = white[1] = white[2] = 250;
            uint8_t* red = pixels.data() + (static_cast<size_t>(200) * s.width + x) * 4;
            red[0] = red[1] = 20;
            red[2] = 150;
        }
        VideoFrame frame;
        frame.bgra = pixels.data();
        frame.width = s.width;
        frame.height = s.height;
        frame.stride_bytes = s.width * 4;
        frame.number = 1;
        w.source->listener->OnFrame(frame);
        QCoreApplication::processEvents();
        const ProfileCell& column = w.scanner.scan.grid.ColumnProfile[static_cast<size_t>(s.width / 2)];
        EXPECT_TRUE(column.LaserFound);
        EXPECT_NEAR(column.LaserPos, expected, 1.0);
    }
}

// Texts that read the same in both languages.
const std::set<QString> kSameInDutch = {"Auto", "BW", "MJPEG", "Z 1A", "Z 1B", "Z 2A", "Z 2B", "Z 3A", "Z 3B",
                                        "Video", " Video ", "Histogram", "Preset", "Status", "Codec", "Start",
                                        "Stop", "Scan", "Vert.", "Contrast",
                                        // the Main page's shell texts
                                        "Info", "Forum", "ORVAN Online"};
// Lists of names and numbers, shown as they are.
const std::set<QString> kNameLists = {"Devices",         "Sizes",     "Inputs",   "Language",
                                      "TranscodeCodecs", "pointSize", "Interface"};

// Every text a page shows: captions, titles, tab names, labels, tooltips, names, list entries.
std::map<std::string, QString> PageTextsOf(QWidget* page)
{
    std::map<std::string, QString> texts;
    const auto add = [&](const QWidget* w, const std::string& what, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts[Describe(page, w) + " @" + std::to_string(reinterpret_cast<quintptr>(w)) + " " + what] =
                text;
    };
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(w, "caption", b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(w, "label", l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add(w, "title", g->title());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) {
                add(w, "tab " + std::to_string(i), t->tabText(i));
                add(w, "tab tip " + std::to_string(i), t->tabToolTip(i));
            }
        if (auto* c = qobject_cast<QComboBox*>(w); c != nullptr && !kNameLists.count(c->objectName()))
            for (int i = 0; i < c->count(); ++i) {
                add(w, "item " + std::to_string(i), c->itemText(i));
                add(w, "item tip " + std::to_string(i), c->itemData(i, Qt::ToolTipRole).toString());
            }
        if (auto* c = qobject_cast<QComboBox*>(w))
            add(w, "prompt", c->placeholderText());
        if (IsControl(w, page)) {
            add(w, "tooltip", w->toolTip());
            add(w, "name", w->accessibleName());
        }
    }
    return texts;
}

TEST(PageTexts, DutchReachesEveryTextOfEveryPageAndEnglishComesBack)
{
    AllPages w;
    w.StartCamera();     // the record and adjust groups show
    w.adjust->Refresh(); // as the page's own timer would
    std::vector<std::map<std::string, QString>> english;
    for (QWidget* page : w.pages)
        english.push_back(PageTextsOf(page));

    LanguageSwitch language;
    language.Apply(InterfaceLanguage::Dutch);
    QCoreApplication::processEvents();
    for (size_t p = 0; p < w.pages.size(); ++p) {
        const std::map<std::string, QString> dutch = PageTextsOf(w.pages[p]);
        for (const auto& [where, text] : dutch) {
            if (!english[p].count(where)) {
                ADD_FAILURE() << "shown only in Dutch: " << where;
                continue;
            }
            const bool number = QString(text).remove(QRegularExpression("[-0-9.: ]")).isEmpty();
            const QString words = QString(text).remove(QRegularExpression(" [-0-9.]+$"));
            if (!number && !kSameInDutch.count(words))
                EXPECT_NE(text, english[p].at(where)) << where << " '" << text.toStdString() << "'";
        }
    }

    language.Apply(InterfaceLanguage::English);
    QCoreApplication::processEvents();
    for (size_t p = 0; p < w.pages.size(); ++p)
        for (const auto& [where, text] : PageTextsOf(w.pages[p]))
            EXPECT_EQ(text, english[p][where]) << where;
}

} // namespace
} // namespace orvan
