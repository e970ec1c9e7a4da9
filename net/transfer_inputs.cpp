#include "net/transfer_inputs.h"

#include <cstring>

#include "base/gbk.h"
#include "base/gbk_search.h"

namespace net {

namespace {

constexpr char kDatabaseExtension[] = ".mdb";

// Characters that end a name or that Windows refuses in one.
bool forbiddenCharacter(char c) {
    return static_cast<unsigned char>(c) < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr;
}

// Windows opens the device, not a file, for these names with any extension.
bool deviceName(std::string_view name) {
    std::string stem(name.substr(0, base::findText(name, ".")));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    stem = base::gbkUpperAscii(stem);
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (stem == device) return true;
    const bool numbered = stem.size() == 4 && stem[3] >= '0' && stem[3] <= '9';
    return numbered && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0);
}

// WinINet's codes for a server that answered and turned the login down.
constexpr unsigned long kExtendedError = 12003;  // the server's own reply, such as 530
constexpr unsigned long kIncorrectUserName = 12013;
constexpr unsigned long kIncorrectPassword = 12014;
constexpr unsigned long kLoginFailure = 12015;

}  // namespace

bool inputsComplete(const TransferInputs& in) {
    return !in.address.empty() && !in.account.empty() && !in.password.empty() && !in.fileName.empty();
}

bool fileNameAllowed(std::string_view fileName) {
    if (fileName.empty() || fileName.back() == '.' || base::findText(fileName, "..") != std::string_view::npos ||
        deviceName(fileName))
        return false;
    for (std::size_t i = 0; i < fileName.size(); i += base::gbkCharLength(fileName, i)) {
        if (base::isGbkLead(fileName[i]) && i + 1 == fileName.size()) return false;  // half a character
        if (!base::isGbkLead(fileName[i]) && forbiddenCharacter(fileName[i])) return false;
    }
    return true;
}

bool uploadPathAccepted(std::string_view path) { return base::findText(path, "mdb") != std::string_view::npos; }

std::string dottedAddress(int filledFields, std::uint32_t address) {
    if (filledFields == 0) return {};
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty()) text += '.';
        text += std::to_string((address >> shift) & 0xFF);
    }
    return text;
}

std::string remoteFileName(std::string_view fileName) {
    const std::size_t n = sizeof kDatabaseExtension - 1;
    const bool typedWithIt = fileName.size() > n &&
                             base::gbkLowerAscii(fileName.substr(fileName.size() - n)) == kDatabaseExtension;
    return typedWithIt ? std::string(fileName) : std::string(fileName) + kDatabaseExtension;
}

std::string downloadTarget(std::string_view runDirectory, std::string_view fileName) {
    return std::string(runDirectory) + "\\MDB\\" + remoteFileName(fileName);
}

ConnectOutcome connectFailureOf(unsigned long winInetError) {
    switch (winInetError) {
    case kExtendedError:
    case kIncorrectUserName:
    case kIncorrectPassword:
    case kLoginFailure: return ConnectOutcome::Rejected;
    default: return ConnectOutcome::Unreachable;  // refused, unknown host, no answer in time, cut off
    }
}

}  // namespace net
