/*
 * Builds the Main page's widgets and lays them out as the " File " group, the "Info" group and a
 * column with the picture, "Check for Updates" and the version label. All captions, tooltips and
 * translated list items are set in Retranslate. Retranslate runs at construction, again from
 * FillLists, and on every language change. The lists are filled from the session's selection
 * lists, and the page connects no button handlers of its own.
 */
#include "app/pages/MainPage.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "Version.h"
#include "session/SelectionLists.h"

namespace orvan {
namespace {

// The object name is a fixed English string that does not change with the language; the caption is
// set later by Retranslate.
QPushButton* Button(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Replaces every item with the list's entries and selects its chosen index; with -1, QComboBox
// selects no item.
void Fill(QComboBox* list, const SelectionList& items)
{
    list->clear();
    for (const std::string& item : items.items)
        list->addItem(QString::fromStdString(item));
    list->setCurrentIndex(items.chosen);
}

} // namespace

MainPage::MainPage(AppContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName("MainPage");
    fileGroup_ = new QGroupBox(this);
    openScan_ = Button(fileGroup_, "OpenScan");
    saveScan_ = Button(fileGroup_, "SaveScan");
    exportScan_ = Button(fileGroup_, "ExportScan");
    imageCapture_ = Button(fileGroup_, "ImageCapture");
    exit_ = Button(fileGroup_, "Exit");
    language_ = new QComboBox(fileGroup_);
    language_->setObjectName("Language");
    priority_ = new QComboBox(fileGroup_);
    priority_->setObjectName("Priority");
    auto* file = new QGridLayout(fileGroup_);
    file->setContentsMargins(6, 4, 6, 4);
    file->setSpacing(4);
    file->addWidget(openScan_, 0, 0);
    file->addWidget(saveScan_, 0, 1);
    file->addWidget(exportScan_, 0, 2);
    file->addWidget(imageCapture_, 0, 3);
    file->addWidget(language_, 1, 0, 1, 2);
    file->addWidget(priority_, 1, 2);
    file->addWidget(exit_, 1, 3);

    infoGroup_ = new QGroupBox(this);
    documents_ = Button(infoGroup_, "Documents");
    quickStart_ = Button(infoGroup_, "QuickStart");
    online_ = Button(infoGroup_, "Online");
    forum_ = Button(infoGroup_, "Forum");
    credits_ = Button(infoGroup_, "Credits");
    diagnostics_ = Button(infoGroup_, "Diagnostics");
    importantNote_ = Button(infoGroup_, "ImportantNote");
    auto* info = new QGridLayout(infoGroup_);
    info->setContentsMargins(6, 4, 6, 4);
    info->setSpacing(4);
    info->addWidget(documents_, 0, 0);
    info->addWidget(quickStart_, 0, 1);
    info->addWidget(online_, 0, 2);
    info->addWidget(forum_, 0, 3);
    info->addWidget(credits_, 1, 0);
    info->addWidget(diagnostics_, 1, 1);
    info->addWidget(importantNote_, 1, 2);

    picture_ = new QLabel(this);
    // With a fixed 56x56 size and scaled contents, a picture of any size is squeezed into that
    // square and cannot stretch the layout.
    picture_->setFixedSize(56, 56);
    picture_->setScaledContents(true);
    checkUpdates_ = Button(this, "CheckForUpdates");
    // The bold is set on a copy of the button's own font, so its family and size are kept.
    QFont bold = checkUpdates_->font();
    bold.setBold(true);
    checkUpdates_->setFont(bold);
    version_ = new QLabel(this);
    version_->setObjectName("VersionBuild");
    auto* update = new QVBoxLayout;
    update->setSpacing(2);
    update->addWidget(picture_, 0, Qt::AlignHCenter);
    update->addWidget(checkUpdates_);
    update->addWidget(version_, 0, Qt::AlignHCenter);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(fileGroup_);
    layout->addWidget(infoGroup_);
    // The stretch sits between the groups and the update column, so extra width opens a gap there
    // and the column stays at the right edge.
    layout->addStretch(1);
    layout->addLayout(update);
    // At this point the lists are still empty, so the priority loop in Retranslate has nothing to
    // translate; FillLists calls Retranslate again once the items exist.
    Retranslate();
    FillLists();
}

void MainPage::FillLists()
{
    // The items go in untranslated; the closing Retranslate replaces the priority items with their
    // translations, while the language items stay as given.
    Fill(language_, LanguageList());
    Fill(priority_, PriorityList());
    WidenDropDown(language_);
    Retranslate();
}

void MainPage::ShowPicture(const QString& jpegPath)
{
    // The file is read as JPEG; a missing or unreadable file gives a null image, and the current
    // picture stays.
    const QImage picture(jpegPath, "JPEG");
    if (!picture.isNull())
        picture_->setPixmap(QPixmap::fromImage(picture));
}

void MainPage::SetHomePageHint(const QString& address)
{
    // Once an address is stored, Retranslate leaves this tooltip alone and does not put the
    // generic one back.
    homePage_ = address;
    online_->setToolTip(address);
}

void MainPage::WidenDropDown(QComboBox* list)
{
    // Example: items 100 and 140 pixels wide give 148, plus 20 makes 168. A list 150 wide gets a
    // drop-down of at least 168, while one 170 wide is left as it is. Only the popup view is
    // widened, never the closed box.
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)) + 8);
    widest += 20;
    if (widest > list->width())
        list->view()->setMinimumWidth(widest);
}

void MainPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

void MainPage::Retranslate()
{
    fileGroup_->setTitle(tr(" File "));
    infoGroup_->setTitle(tr("Info"));
    openScan_->setText(tr("Open Scan"));
    saveScan_->setText(tr("Save Scan"));
    exportScan_->setText(tr("Export Scan"));
    imageCapture_->setText(tr("Image Capture"));
    exit_->setText(tr("Exit"));
    language_->setPlaceholderText(tr("Language"));
    language_->setAccessibleName(tr("Language"));
    language_->setToolTip(tr("Language"));
    priority_->setPlaceholderText(tr("Priority"));
    priority_->setAccessibleName(tr("Application Priority"));
    priority_->setToolTip(tr("Application Priority"));
    const SelectionList priorities = PriorityList();
    // Items are translated again by position from their English sources; the loop stops at the
    // shorter of the two counts, so neither the box nor the source list is read past its end.
    for (int i = 0; i < priority_->count() && i < static_cast<int>(priorities.items.size()); ++i)
        priority_->setItemText(i, tr(priorities.items[static_cast<size_t>(i)].c_str()));
    version_->setText(tr("Version %1.%2  Build %3")
                          .arg(ORVAN_VERSION_MAJOR)
                          .arg(ORVAN_VERSION_MINOR)
                          .arg(ORVAN_VERSION_BUILD));
    // QT_TR_NOOP only marks the English tips for extraction; tr(tip) in the loop below translates
    // them into the current language on each call.
    const std::pair<QPushButton*, const char*> tips[] = {
        {openScan_, QT_TR_NOOP("Open a scan (.osc) or model (.omd) file")},
        {saveScan_, QT_TR_NOOP("Save the scan in a scan (.osc) or model (.omd) file")},
        {exportScan_, QT_TR_NOOP("Export the model for other 3D programs (OBJ, PLY, STL and more)")},
        {imageCapture_, QT_TR_NOOP("Save a picture of the 3D view")},
        {exit_, QT_TR_NOOP("Close the scanner")},
        {documents_, QT_TR_NOOP("The user guide and the other documents")},
        {quickStart_, QT_TR_NOOP("Open the first steps of the user guide in the browser")},
        {forum_, QT_TR_NOOP("Open the users' forum in the browser")},
        {credits_, QT_TR_NOOP("Who made the scanner")},
        {diagnostics_, QT_TR_NOOP("What the scanner found out about this computer")},
        {importantNote_, QT_TR_NOOP("Read before using the scanner; remove the scanner's parts")},
        {checkUpdates_, QT_TR_NOOP("Look for a newer version of the scanner")}};
    for (const auto& [button, tip] : tips)
        button->setToolTip(tr(tip));
    // Only without a stored address does the button get the generic tip; otherwise the address
    // stays as the tooltip in every language.
    if (homePage_.isEmpty())
        online_->setToolTip(tr("Open the scanner's home page in the browser"));
    documents_->setText(tr("Documents"));
    quickStart_->setText(tr("Quick Start"));
    online_->setText(tr("ORVAN Online"));
    forum_->setText(tr("Forum"));
    credits_->setText(tr("Credits"));
    diagnostics_->setText(tr("Diagnostics"));
    importantNote_->setText(tr("Important Note"));
    checkUpdates_->setText(tr("    Check for Updates"));
}

} // namespace orvan
