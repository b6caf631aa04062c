#pragma once
// The six Z edits of the "Set Line Markers" page take only numbers: a key filter for typing and
// the parse that turns their text into a depth. Plain functions, so the window, orvan-cli and
// the tests apply the same rules.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "session/VideoMouse.h"

namespace orvan {

inline constexpr char kBackspaceKey = '\b';
inline constexpr char kZDecimalSeparator = '.';

enum class ZKeyVerdict { Accept, Beep }; // Beep: the key is discarded with a beep

// Whether a key typed into a Z edit is taken. `text` is the edit's text before the key and
// `caret` the selection start. Backspace, the digits, "-" and "." are taken; "." and "-" only
// when the text holds none yet, and "-" only at the start.
ZKeyVerdict FilterZKey(std::string_view text, size_t caret, char key);

// What a key does to the edit: the new text and caret after an accepted key (replacing the
// selection [caret, caret + selected)), or std::nullopt when the key beeps.
struct ZEditContent {
    std::string text;
    size_t caret = 0;
};
std::optional<ZEditContent> TypeZKey(std::string_view text, size_t caret, size_t selected, char key);

// Types every character of `text` into an empty edit; std::nullopt when a key beeps.
std::optional<std::string> TypeZText(std::string_view text);

// The depth a Z edit holds: a decimal number with "." as the separator ("12", "-0.5", ".5");
// std::nullopt for anything else ("", "-", "1-2", "1.2.3").
std::optional<double> ParseZText(std::string_view text);

// A mouse press on a Z edit: true when the clipboard must be emptied first, which is for the
// right button, so that the edit's context menu has nothing to paste.
inline bool ZEditPressClearsClipboard(MouseButton button)
{
    return button == MouseButton::Right;
}

} // namespace orvan
