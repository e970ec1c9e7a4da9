// Saving a CSV file the user picks: the save dialog (through the shell's
// seam) proposing a name in the user's documents folder, and the file
// written whole through a temporary file beside it, which replaces the
// chosen file only once complete.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace ui {

// The path the user chose for a CSV file, proposing `fileName`; empty when
// the user cancelled, or when the dialog could not open (then said so in a
// message box with `caption`).
std::string askCsvPath(HWND owner, const std::string& fileName, const char* caption);

// Hands a writer to `produce`, which writes the file's content in pieces
// and answers whether all of it went. Empty when the file was written;
// else why not, in the user's words. A failure leaves `path` as it was and
// no temporary file behind.
using PieceWriter = std::function<bool(std::string_view)>;
std::string writeWholeFile(const std::string& path, const std::function<bool(const PieceWriter&)>& produce);

}  // namespace ui
