// The update check of the main window's menu: fetches the update status
// file, keeps it in the window's hidden box and on disk, and tells the user
// whether a newer version exists.
#pragma once

#include <functional>
#include <string>

class HTTP类;

namespace net {

struct UpdateSource {
    std::string address;     // the update status file on the web
    std::string statusFile;  // where it is stored and read back
    // Where it goes when the status file can't be written (a standard user
    // may not write into the Windows folder); empty: nowhere else.
    std::string fallbackFile;
};

// The maker's server, the fixed local file, and the same name in the
// user's temporary folder.
UpdateSource makerUpdateSource();

// What the check needs of the main window.
struct UpdateWindow {
    std::function<bool()> isOpen;
    std::function<void(const std::string&)> keepStatusText;  // into its hidden box
};

// Runs one check with `web` for `window`. While its fetch lets other
// handlers run, a second check does nothing; when the window is gone by the
// time the page is in, the check ends without a word.
void checkForUpdate(HTTP类& web, const UpdateWindow& window, const UpdateSource& source = makerUpdateSource());

}  // namespace net
