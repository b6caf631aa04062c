#include "update/gui/TucVersionScoutForm.h"

#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "update/ScoutTexts.h"
#include "update/VersionCheck.h"
#include "update/gui/ScoutPicture.h"

namespace orvan::update {
namespace {

QLabel* WhiteLabel(const char* text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

} // namespace

TucVersionScoutForm::TucVersionScoutForm(ScoutSession& session, UpdateServices& services, MessageBoxes& boxes,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      session_(session), services_(services), boxes_(boxes)
{
    setObjectName(QStringLiteral("TucVersionScoutForm"));
    setWindowTitle(QString::fromUtf8(kWindowCaption));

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

    update_button_ = new QPushButton(QString::fromUtf8(kUpdateButton), panel);
    update_button_->setObjectName(QStringLiteral("UpdateButton"));
    connect(update_button_, &QPushButton::clicked, this, &TucVersionScoutForm::UpdateClick);

    auto* panel_layout = new QVBoxLayout(panel);
    panel_layout->addWidget(picture);
    panel_layout->addWidget(headline);
    panel_layout->addWidget(release_label_);
    panel_layout->addWidget(notice_label_);
    panel_layout->addWidget(progress_bar_);
    panel_layout->addWidget(update_button_, 0, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    setFixedSize(sizeHint());
}

void TucVersionScoutForm::SetNotice(const std::string& text)
{
    notice_label_->setText(QString::fromStdString(text));
    notice_label_->repaint();
}

void TucVersionScoutForm::SetRelease(const std::string& text)
{
    release_label_->setText(QString::fromStdString(text));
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
    const CheckResult result = RunVersionCheck(session_, services_.downloader, *this, boxes_);
    FinishVersionCheck(result, *this, boxes_);
}

void TucVersionScoutForm::UpdateClick()
{
    // The flow runs to its end on this thread; the button cannot be pressed again meanwhile.
    update_button_->setEnabled(false);
    RunUpdate(session_, services_, *this, boxes_);
    update_button_->setEnabled(true);
}

} // namespace orvan::update
