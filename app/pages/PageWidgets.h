#pragma once
// Small helpers the acquisition pages share to draw the session's state into their widgets
// without their change handlers firing.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QFontMetrics>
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

// How a list shows its items: as they are (names such as devices), or translated.
using ItemText = std::function<QString(const std::string&)>;

// Fills a list when its items changed and selects `chosen` (-1: none, the prompt shows).
inline void ShowList(QComboBox* box, const std::vector<std::string>& items, int chosen,
                     const std::string& prompt = {}, const ItemText& text = {})
{
    const QSignalBlocker block(box);
    QStringList wanted;
    for (const auto& item : items)
        wanted << (text ? text(item) : Q(item));
    QStringList have;
    for (int i = 0; i < box->count(); ++i)
        have << box->itemText(i);
    if (have != wanted) {
        box->clear();
        box->addItems(wanted);
    }
    box->setPlaceholderText(text && !prompt.empty() ? text(prompt) : Q(prompt));
    box->setCurrentIndex(chosen >= 0 && chosen < box->count() ? chosen : -1);
}

inline void ShowList(QComboBox* box, const SelectionList& list, const ItemText& text = {})
{
    ShowList(box, list.items, list.chosen, list.text, text);
}

// The items and the prompt of a list in the language `text` gives, the chosen item kept.
inline void TranslateList(QComboBox* box, const SelectionList& list, const ItemText& text)
{
    const QSignalBlocker block(box);
    for (int i = 0; i < box->count() && i < static_cast<int>(list.items.size()); ++i)
        box->setItemText(i, text(list.items[static_cast<size_t>(i)]));
    if (!list.text.empty())
        box->setPlaceholderText(text(list.text));
}

// The slider's range, position and enabled state, and its label (through `text` when given).
inline void ShowSlider(QSlider* slider, QLabel* label, const SliderState& state, const ItemText& text = {})
{
    const QSignalBlocker block(slider);
    slider->setRange(state.min, state.max);
    slider->setValue(state.position);
    slider->setEnabled(state.enabled);
    if (label != nullptr) {
        label->setText(text ? text(state.label) : Q(state.label));
        label->setEnabled(state.enabled);
    }
}

// A label whose text changes with a value keeps the width of its widest text, so the controls
// beside it stay where they are.
inline void FixWidth(QLabel* label, const QStringList& widestTexts)
{
    int width = 0;
    for (const QString& text : widestTexts)
        width = std::max(width, label->fontMetrics().horizontalAdvance(text));
    label->setFixedWidth(width + 2 * label->margin() + 4);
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
