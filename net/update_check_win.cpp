#include "net/update_check.h"

#include <windows.h>

#include "base/maker.h"
#include "net/http.h"
#include "net/profile_win.h"
#include "net/update_status.h"
#include "ui/common/message_box.h"
#include "ui/common/window.h"
#include "base/scoped.h"
#include "ui/main/main_window.h"

namespace net {

namespace {

inline void closeFile(HANDLE h) { CloseHandle(h); }
using ScopedFile = base::Scoped<HANDLE, closeFile>;

bool running = false;

// Creates or empties the file and writes exactly `bytes`; false when any of it failed.
bool writeWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ScopedFile file(h == INVALID_HANDLE_VALUE ? nullptr : h);
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

}  // namespace

UpdateSource makerUpdateSource() { return {updateAddress(base::kMakerWebServer), kStatusFilePath}; }

void checkForUpdate(HTTP类& web, ui::MainWindow& window, const UpdateSource& source) {
    // Its fetch lets the window work, and the check may be asked for again meanwhile.
    ui::OnceAtATime once(running);
    if (!once) return;

    bool answered = false;
    const std::string text = web.fetchPageText(source.address, &answered);
    if (!window.exists()) return;
    SetWindowTextA(window.control(ui::MainWindow::kUpdateStatus), text.c_str());
    // Only the file this check wrote may answer: an old one could announce a version that isn't there.
    const std::string value = writeWholeFile(source.statusFile, text) ? profileText(source.statusFile, "set", "duvaze")
                                                                      : std::string();
    const std::string shown = updateMessage(updateAnswer(answered, value), base::kMakerWebSite);
    ui::message(shown.c_str(), kUpdateCaption, ui::kPlain);
}

}  // namespace net
