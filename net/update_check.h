// The update check of the main window's menu: fetches the update status
// file, keeps it in the window's hidden box and on disk, and tells the user
// whether a newer version exists.
#pragma once

#include <string>

class HTTP类;
namespace ui {
class MainWindow;
}

namespace net {

struct UpdateSource {
    std::string address;     // the update status file on the web
    std::string statusFile;  // where it is stored and read back
};

// The maker's server and the fixed local file.
UpdateSource makerUpdateSource();

// Runs one check with `web` for `window`. While its fetch lets other
// handlers run, a second check does nothing; when the window is gone by the
// time the page is in, the check ends without a word.
void checkForUpdate(HTTP类& web, ui::MainWindow& window, const UpdateSource& source = makerUpdateSource());

}  // namespace net
