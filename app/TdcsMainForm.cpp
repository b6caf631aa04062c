#include "app/TdcsMainForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ViewPanel.h"
#include "app/pages/AdjustPage.h"
#include "app/pages/FormatPage.h"

namespace orvan {

namespace {

// A page whose controls are not built yet.
QWidget* PlaceholderPage()
{
    return new QWidget;
}

} // namespace

TdcsMainForm::TdcsMainForm(AppContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName("TdcsMainForm");
    setWindowTitle("ORVAN 3D Scanner, ALPHA Version");

    pages_ = new QTabWidget(this);
    CreatePages();
    views_ = new ViewPanel(this);
    context_.views = views_;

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
    pages_->addTab(PlaceholderPage(), "Camera");
    pages_->addTab(PlaceholderPage(), "Player");
    pages_->addTab(PlaceholderPage(), "Configure");
    pages_->addTab(PlaceholderPage(), "Scan");
    pages_->addTab(new FormatPage(context_), tr("Format"));
    pages_->addTab(new AdjustPage(context_), tr("Adjust"));
    pages_->setTabVisible(3, false);
    pages_->setTabVisible(6, false);
}

QLabel* TdcsMainForm::StatusLabel(StatusField field) const
{
    const int index = static_cast<int>(field) - 1;
    return index >= 0 && index < 4 ? status_[index] : nullptr;
}

} // namespace orvan
