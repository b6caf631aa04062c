#include "update/gui/TucVersionScoutForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "update/ScoutTexts.h"
#include "update/VersionCheck.h"
#include "update/gui/ScoutPicture.h"
#include "update/gui/ScoutTranslation.h"

namespace orvan::update {
namespace {

QLabel* WhiteLabel(const char* text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(ScoutText(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    // The notice comes from the server: it is shown as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

} // namespace

TucVersionScoutForm::TucVersionScoutForm(ScoutSession& session, UpdateServices& services, MessageBoxes& boxes,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      session_(session), services_(services), boxes_(boxes), threaded_downloader_(services.downloader, [] {
          QCoreApplication::processEvents(QEventLoop::AllEvents, kEventSlice_ms);
      })
{
    setObjectName(QStringLiteral("TucVersionScoutForm"));
    setWindowTitle(ScoutText(kWindowCaption));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);

    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(ScoutPicture());
    picture->setFixedSize(kScoutPictureWidth, kScoutPictureHeight);

    auto* headline = WhiteLabel(kHeadlineLabel, "HeadlineLabel", panel);
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    release_label_ = WhiteLabel(kReleaseLabel, "ReleaseLabel", panel);
    notice_label_ = WhiteLabel(kNoticeLabel, "NoticeLabel", panel);
    notice_label_->setWordWrap(true);

    progress_bar_ = new QProgressBar(panel);
    progress_bar_->setObjectName(QStringLiteral("ProgressBar"));
    progress_bar_->setRange(0, 100);
    progress_bar_->setValue(0);
    progress_bar_->setTextVisible(false);
    // Hidden until an update starts; it keeps its place so the window does not change size.
    QSizePolicy keep_place = progress_bar_->sizePolicy();
    keep_place.setRetainSizeWhenHidden(true);
    progress_bar_->setSizePolicy(keep_place);
    progress_bar_->hide();

    update_button_ = new QPushButton(ScoutText(kUpdateButton), panel);
    update_button_->setObjectName(QStringLiteral("UpdateButton"));
    connect(update_button_, &QPushButton::clicked, this, &TucVersionScoutForm::UpdateClick);
    // Shown while the setup program downloads.
    cancel_button_ = new QPushButton(ScoutText(kCancelButton), panel);
    cancel_button_->setObjectName(QStringLiteral("CancelButton"));
    QSizePolicy keep_button_place = cancel_button_->sizePolicy();
    keep_button_place.setRetainSizeWhenHidden(true);
    cancel_button_->setSizePolicy(keep_button_place);
    cancel_button_->hide();
    connect(cancel_button_, &QPushButton::clicked, this, [this] { cancel_requested_ = true; });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_button_);
    buttons->addWidget(update_button_);

    auto* panel_layout = new QVBoxLayout(panel);
    panel_layout->addWidget(picture);
    panel_layout->addWidget(headline);
    panel_layout->addWidget(release_label_);
    panel_layout->addWidget(notice_label_);
    panel_layout->addWidget(progress_bar_);
    panel_layout->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    setFixedSize(sizeHint());
}

void TucVersionScoutForm::SetNotice(const std::string& text)
{
    notice_label_->setText(ScoutText(text));
    notice_label_->repaint();
}

void TucVersionScoutForm::SetRelease(const std::string& text)
{
    release_label_->setText(ScoutText(text));
    release_label_->repaint();
}

void TucVersionScoutForm::SetProgress(int percent)
{
    progress_bar_->setValue(percent);
    progress_bar_->repaint();
}

void TucVersionScoutForm::ShowProgressBar()
{
    progress_bar_->show();
    progress_bar_->repaint();
}

void TucVersionScoutForm::Wait(int duration_ms)
{
    QThread::msleep(static_cast<unsigned long>(duration_ms));
}

void TucVersionScoutForm::Close()
{
    close();
}

bool TucVersionScoutForm::CancelRequested() const
{
    return cancel_requested_;
}

void TucVersionScoutForm::closeEvent(QCloseEvent* event)
{
    // A download still running ends with the window.
    cancel_requested_ = true;
    QWidget::closeEvent(event);
}

void TucVersionScoutForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (checked_)
        return;
    checked_ = true;
    // Right after the window has been painted, before any input is handled.
    QTimer::singleShot(0, this, &TucVersionScoutForm::RunCheck);
}

void TucVersionScoutForm::RunCheck()
{
    // The window keeps handling its events while the version file comes; "Update" waits for
    // the check's outcome.
    update_button_->setEnabled(false);
    const CheckResult result = RunVersionCheck(session_, threaded_downloader_, *this, boxes_);
    update_button_->setEnabled(true);
    FinishVersionCheck(result, *this, boxes_);
}

void TucVersionScoutForm::UpdateClick()
{
    // The flow runs to its end from here (its download on a thread of its own); the button
    // cannot be pressed again meanwhile, "Cancel" can.
    update_button_->setEnabled(false);
    cancel_requested_ = false;
    cancel_button_->show();
    UpdateServices services{threaded_downloader_, services_.launcher, services_.scanner_running};
    RunUpdate(session_, services, *this, boxes_);
    cancel_button_->hide();
    update_button_->setEnabled(true);
}

} // namespace orvan::update
