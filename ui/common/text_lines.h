// Breaking a label's text into lines at its width. Chinese text has no
// blanks between words, so a line breaks between any two characters; a
// double-byte GBK character is never split.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Lines of `text` no wider than `width` as `measure` tells; every line holds
// at least one character. CR LF and LF break a line too.
std::vector<std::string_view> breakLines(std::string_view text, int width,
                                         const std::function<int(std::string_view)>& measure);

// Distance between two lines' tops: the font's line height, closer when that
// is what it takes for `lines` lines to fit `height`, but never closer than
// the characters' own height.
int lineStep(int lines, int height, int lineHeight, int characterHeight);

// At most `characters` characters of `text` (a double-byte GBK character
// counts as one and is never split), ending in "…" when it was cut; for
// showing a text of any length where the room is limited, such as a message box.
std::string shortened(std::string_view text, std::size_t characters);

}  // namespace ui
