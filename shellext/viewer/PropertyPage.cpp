#include "shellext/viewer/PropertyPage.h"

#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvan::shellext {
namespace {

QPixmap BannerPicture()
{
    QPixmap banner(320, 84);
    QPainter p(&banner);
    QLinearGradient gradient(0, 0, 320, 84);
    gradient.setColorAt(0, QColor(20, 40, 90));
    gradient.setColorAt(1, QColor(150, 20, 20));
    p.fillRect(banner.rect(), gradient);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPointSize(20);
    font.setBold(true);
    p.setFont(font);
    p.drawText(banner.rect(), Qt::AlignCenter, "ORVAN 3D");
    return banner;
}

QPixmap DefaultPicture()
{
    QPixmap picture(256, 256);
    picture.fill(QColor(64, 64, 64));
    QPainter p(&picture);
    p.setPen(QColor(200, 200, 200));
    p.drawText(picture.rect(), Qt::AlignCenter, "ORVAN 3D\nno preview");
    return picture;
}

QLabel* BoldFileLabel(QWidget* parent)
{
    auto* label = new QLabel("File", parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QWidget* Tab(QWidget* parent, QLabel* fileLabel, QWidget* content)
{
    auto* tab = new QWidget(parent);
    auto* layout = new QVBoxLayout(tab);
    auto* banner = new QLabel(tab);
    banner->setPixmap(BannerPicture());
    layout->addWidget(banner);
    layout->addWidget(fileLabel);
    layout->addWidget(content, 1);
    return tab;
}

} // namespace

PropertyPage::PropertyPage(QString filePath, QWidget* parent) : QWidget(parent), filePath_(std::move(filePath))
{
    setWindowTitle("ORVAN 3D");
    setFixedSize(344, 408);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    tabs_ = new QTabWidget(this);
    previewFileLabel_ = BoldFileLabel(this);
    image1_ = new QLabel(this);
    image1_->setFixedSize(256, 256);
    image1_->setPixmap(DefaultPicture());
    tabs_->addTab(Tab(tabs_, previewFileLabel_, image1_), "Preview");

    statsFileLabel_ = BoldFileLabel(this);
    richEdit1_ = new QTextEdit(this);
    richEdit1_->setReadOnly(true);
    richEdit1_->setFrameStyle(QFrame::NoFrame);
    richEdit1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tabs_->addTab(Tab(tabs_, statsFileLabel_, richEdit1_), "Stats");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
}

void PropertyPage::AddStatLine(const QString& text, const QColor& colour, int size, int style)
{
    QTextCursor cursor = richEdit1_->textCursor();
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format = cursor.charFormat();
    format.setFontPointSize(size);
    format.setForeground(colour);
    if (style >= 0 && style <= 3) {
        format.setFontWeight(style == 1 ? QFont::Bold : QFont::Normal);
        format.setFontItalic(style == 2);
        format.setFontUnderline(style == 3);
    }
    cursor.insertText(text, format);
    cursor.insertBlock(); // the line end
    richEdit1_->setTextCursor(cursor);
}

void PropertyPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        LoadFile();
    }
}

void PropertyPage::LoadFile()
{
    const ScanFileKind kind = KindOfFile(filePath_.toStdString());
    const auto properties = ReadFilePropertiesFromDisk(filePath_.toStdString(), kind);
    if (!properties)
        return; // unreadable or damaged: the page keeps its fixed content
    if (properties->thumbnail) {
        const Picture& t = *properties->thumbnail;
        const QImage image(t.bgra.data(), t.width, t.height, t.width * 4, QImage::Format_ARGB32);
        image1_->setPixmap(QPixmap::fromImage(image.copy()));
        showsThumbnail_ = true;
    }
    const QString name = QFileInfo(filePath_).fileName();
    previewFileLabel_->setText(name);
    statsFileLabel_->setText(name);
    for (const auto& line : StatLines(*properties, kind))
        AddStatLine(QString::fromStdString(line.text), Qt::black, 10, line.bold ? 1 : 0);
}

} // namespace orvan::shellext
