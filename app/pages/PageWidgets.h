#pragma once
// Small helpers the acquisition pages share to draw the session's state into their widgets
// without their change handlers firing.

#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QString>

#include "acquire/VideoState.h"
#include "session/SelectionLists.h"

namespace orvan {

inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Fills a list when its items changed and selects `chosen` (-1: none, the prompt shows).
inline void ShowList(QComboBox* box, const std::vector<std::string>& items, int chosen,
                     const std::string& prompt = {})
{
    const QSignalBlocker block(box);
    QStringList wanted;
    for (const auto& item : items)
        wanted << Q(item);
    QStringList have;
    for (int i = 0; i < box->count(); ++i)
        have << box->itemText(i);
    if (have != wanted) {
        box->clear();
        box->addItems(wanted);
    }
    box->setPlaceholderText(Q(prompt));
    box->setCurrentIndex(chosen >= 0 && chosen < box->count() ? chosen : -1);
}

inline void ShowList(QComboBox* box, const SelectionList& list)
{
    ShowList(box, list.items, list.chosen, list.text);
}

inline void ShowSlider(QSlider* slider, QLabel* label, const SliderState& state)
{
    const QSignalBlocker block(slider);
    slider->setRange(state.min, state.max);
    slider->setValue(state.position);
    slider->setEnabled(state.enabled);
    if (label != nullptr) {
        label->setText(Q(state.label));
        label->setEnabled(state.enabled);
    }
}

// A caption in red bold ("Resume Scan", "Stop") or in the normal look.
template <typename Button> void ShowLook(Button* button, const std::string& caption, bool redBold)
{
    button->setText(Q(caption));
    QFont font = button->font();
    font.setBold(redBold);
    button->setFont(font);
    button->setStyleSheet(redBold ? "color: red;" : "");
}

} // namespace orvan
