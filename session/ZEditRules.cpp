#include "session/ZEditRules.h"

#include "core/NumberText.h"

namespace orvan {

ZKeyVerdict FilterZKey(std::string_view text, size_t caret, char key)
{
    if (key == kBackspaceKey || (key >= '0' && key <= '9'))
        return ZKeyVerdict::Accept;
    if (key == kZDecimalSeparator)
        return text.find(key) == std::string_view::npos ? ZKeyVerdict::Accept : ZKeyVerdict::Beep;
    if (key == '-')
        return text.find(key) == std::string_view::npos && caret == 0 ? ZKeyVerdict::Accept
                                                                      : ZKeyVerdict::Beep;
    return ZKeyVerdict::Beep;
}

std::optional<ZEditContent> TypeZKey(std::string_view text, size_t caret, size_t selected, char key)
{
    caret = caret > text.size() ? text.size() : caret;
    selected = selected > text.size() - caret ? text.size() - caret : selected;
    if (FilterZKey(text, caret, key) == ZKeyVerdict::Beep)
        return std::nullopt;
    ZEditContent out{std::string(text), caret};
    if (key == kBackspaceKey) {
        if (selected > 0) {
            out.text.erase(caret, selected);
        } else if (caret > 0) {
            out.text.erase(caret - 1, 1);
            --out.caret;
        }
        return out;
    }
    out.text.replace(caret, selected, 1, key);
    ++out.caret;
    return out;
}

std::optional<std::string> TypeZText(std::string_view text)
{
    ZEditContent edit;
    for (char key : text) {
        std::optional<ZEditContent> next = TypeZKey(edit.text, edit.caret, 0, key);
        if (!next)
            return std::nullopt;
        edit = std::move(*next);
    }
    return edit.text;
}

std::optional<double> ParseZText(std::string_view text)
{
    // Only what the key filter lets through can be a number: no blanks, exponents or names.
    size_t digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (!(c == kZDecimalSeparator || (c == '-' && i == 0)))
            return std::nullopt;
    }
    double value = 0.0;
    if (digits == 0 || !ParseReal(text, value))
        return std::nullopt;
    return value;
}

} // namespace orvan
