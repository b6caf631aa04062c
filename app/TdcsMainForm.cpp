#include "app/TdcsMainForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ViewPanel.h"
#include "app/video/Acquisition.h"

namespace orvan {

namespace {

// A page whose controls are not built yet.
QWidget* PlaceholderPage() { return new QWidget; }

} // namespace

TdcsMainForm::TdcsMainForm(AppContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName("TdcsMainForm");
    setWindowTitle("ORVAN 3D Scanner, ALPHA Version");

    pages_ = new QTabWidget(this);
    CreatePages();
    views_ = new ViewPanel(this);
    context_.views = views_;
    views_->SetVideoView(Acquisition::Of(this)->Display());

    auto* statusLine = new QHBoxLayout;
    const char* captions[4] = {"Frame Size", "Application Status", "Application Messages", "Mouse Position"};
    for (int i = 0; i < 4; ++i) {
        status_[i] = new QLabel(captions[i], this);
        statusLine->addWidget(status_[i]);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(views_, 1);
    layout->addLayout(statusLine);
}

void TdcsMainForm::CreatePages()
{
    pages_->addTab(PlaceholderPage(), "Main");
    auto* acquisition = new Acquisition(context_, MakeWindowVideoSource(), this);
    pages_->addTab(acquisition->Camera(), tr("Camera"));
    pages_->addTab(acquisition->Player(), tr("Player"));
    pages_->addTab(acquisition->Configure(), tr("Configure"));
    pages_->addTab(acquisition->Scan(), tr("Scan"));
    connect(pages_, &QTabWidget::currentChanged, acquisition, &Acquisition::MainPageSelected);
    pages_->addTab(PlaceholderPage(), "Format");
    pages_->addTab(PlaceholderPage(), "Adjust");
    pages_->setTabVisible(3, false);
    pages_->setTabVisible(6, false);
}

QLabel* TdcsMainForm::StatusLabel(StatusField field) const
{
    const int index = static_cast<int>(field) - 1;
    return index >= 0 && index < 4 ? status_[index] : nullptr;
}

} // namespace orvan
