// The property viewer's page on the offscreen platform.

#include "shellext/viewer/PropertyPage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <filesystem>

#include "ScanTextFixture.h"
#include "tests/support/TempFolder.h"
#include "scan/FilePackaging.h"

namespace orvan::shellext {
namespace {

using orvan::testing::ScanText;
using orvan::testing::ScanTextOptions;
using orvan::testing::TempFolder;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

QStringList Lines(QTextEdit* edit)
{
    QStringList lines;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

TEST(PropertyPage, ShowsThumbnailAndStatsOfAScanFile)
{
    App();
    TempFolder folder;
    PropertyPage page(QString::fromStdString(folder.Write("bust.osc", ScanText({}))));
    EXPECT_EQ(page.Tabs()->tabText(0), "Preview");
    EXPECT_EQ(page.Tabs()->tabText(1), "Stats");
    page.show();
    EXPECT_TRUE(page.ShowsThumbnail());
    EXPECT_EQ(page.PreviewPicture()->pixmap().toImage().pixelColor(100, 17), QColor(100, 17, 117));
    const QStringList lines = Lines(page.StatsText());
    ASSERT_GE(lines.size(), 25);
    EXPECT_EQ(lines[1], ".osc File Version:");
    EXPECT_EQ(lines[8], "720x576");
    EXPECT_EQ(lines[11], "25");
    // Captions bold at size 10, values regular.
    QTextBlock caption = page.StatsText()->document()->findBlockByNumber(1);
    QTextBlock value = page.StatsText()->document()->findBlockByNumber(2);
    EXPECT_EQ(caption.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(value.begin().fragment().charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(caption.begin().fragment().charFormat().fontPointSize(), 10);
    int fileLabels = 0;
    for (QLabel* label : page.findChildren<QLabel*>())
        fileLabels += label->text() == "bust.osc" ? 1 : 0;
    EXPECT_EQ(fileLabels, 2);
}

TEST(PropertyPage, ModelFileIsReadWithoutTouchingTheFileBesideIt)
{
    App();
    TempFolder folder;
    const std::string plain = folder.Write("scan.txt", ScanText({.model = true}));
    const std::string model = folder.File("scan.omd");
    CompressFile(plain, model);
    // The user's own file of the name an unpacked copy would take.
    const std::string own = folder.Write("scan.omdt", "the user's own");
    PropertyPage page(QString::fromStdString(model));
    page.show();
    EXPECT_TRUE(page.ShowsThumbnail());
    EXPECT_EQ(Lines(page.StatsText())[1], ".omd File Version:");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"scan.omd", "scan.omdt", "scan.txt"}));
    EXPECT_EQ(std::filesystem::file_size(own), 14u);
}

TEST(PropertyPage, DamagedFilesKeepTheFixedContent)
{
    App();
    TempFolder folder;
    // A readable scan text beside the damaged model file is not what the page shows.
    folder.Write("bad.omdt", ScanText({.model = true}));
    for (const auto& [name, content] : {std::pair{"bad.omd", std::string("not zlib data")},
                                        std::pair{"bad.osc", ScanText({}).substr(0, 4000)}}) {
        const std::string path = folder.Write(name, content);
        PropertyPage page(QString::fromStdString(path));
        page.show();
        EXPECT_FALSE(page.ShowsThumbnail()) << name;
        EXPECT_TRUE(page.StatsText()->toPlainText().isEmpty()) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(folder.File("bad.omdt")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("bad.osct")));
    // A wrong marker: no thumbnail, but the text lines.
    PropertyPage page(QString::fromStdString(folder.Write("marker.osc", ScanText({.marker = 5}))));
    page.show();
    EXPECT_FALSE(page.ShowsThumbnail());
    EXPECT_EQ(Lines(page.StatsText())[8], "720x576");
}

} // namespace
} // namespace orvan::shellext
