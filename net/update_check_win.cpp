#include "net/update_check.h"

#include <windows.h>

#include "base/maker.h"
#include "base/scoped.h"
#include "net/http.h"
#include "ui/common/settings_file.h"
#include "net/update_status.h"
#include "ui/common/message_box.h"
#include "ui/common/window.h"

namespace net {

namespace {

bool running = false;

// Creates or empties the file and writes exactly `bytes`; false when any of it failed.
bool writeWholeFile(const std::string& path, const std::string& bytes) {
    base::ScopedFile file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// The "duvaze" value of the text, read back from the first of the files
// that takes it; empty when none does. Only a file this check wrote may
// answer: an old one could announce a version that isn't there.
std::string statusValue(const std::string& text, const UpdateSource& source) {
    for (const std::string* file : {&source.statusFile, &source.fallbackFile})
        if (!file->empty() && writeWholeFile(*file, text)) return ui::profileText(*file, "set", "duvaze");
    return {};
}

std::string temporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return length == 0 || length > MAX_PATH ? std::string() : std::string(folder, length);
}

}  // namespace

UpdateSource makerUpdateSource() {
    const std::string temporary = temporaryFolder();
    return {updateAddress(base::kMakerWebServer), kStatusFilePath,
            temporary.empty() ? std::string() : temporary + kStatusFileName};
}

void checkForUpdate(HTTP类& web, const UpdateWindow& window, const UpdateSource& source) {
    // Its fetch lets the window work, and the check may be asked for again meanwhile.
    ui::OnceAtATime once(running);
    if (!once) return;

    // The window closed meanwhile gives the fetch up.
    const HTTP类::Page page = web.fetchPage(source.address, window.isOpen);
    if (!window.isOpen()) return;
    window.keepStatusText(page.text);
    const std::string shown =
        updateMessage(updateAnswer(page.answered, statusValue(page.text, source)), base::kMakerWebSite);
    ui::message(shown.c_str(), kUpdateCaption, ui::kPlain);
}

}  // namespace net
