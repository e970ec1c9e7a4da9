// The dialogs that pick the files a merge reads and a part is written to:
// both open in the MDB folder beside the program, where downloads go and
// uploads are picked from.
#pragma once

#include <windows.h>

#include <string>

namespace merge_ui {

// The folder the dialogs start in: the run directory's MDB folder, or the
// run directory itself when it has none.
std::string exchangeFolder();

// The database file the user picks to merge; empty when cancelled (or when
// the dialog could not open, after saying so).
std::string askExchangeFile(HWND owner);

// Where a part is to be written, proposing `fileName`; empty when cancelled.
// A file that is there already is refused (the part never replaces one),
// and the dialog asked again.
std::string askPartPath(HWND owner, const std::string& fileName);

}  // namespace merge_ui
