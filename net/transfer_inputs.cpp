#include "net/transfer_inputs.h"

#include "net/text.h"

namespace net {

namespace {
constexpr char kDatabaseExtension[] = ".mdb";
}

bool inputsComplete(const TransferInputs& in) {
    return !in.address.empty() && !in.account.empty() && !in.password.empty() && !in.fileName.empty();
}

bool uploadPathAccepted(std::string_view path) { return findText(path, "mdb") != std::string_view::npos; }

std::string dottedAddress(int filledFields, std::uint32_t address) {
    if (filledFields == 0) return {};
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty()) text += '.';
        text += std::to_string((address >> shift) & 0xFF);
    }
    return text;
}

std::string remoteFileName(std::string_view fileName) { return std::string(fileName) + kDatabaseExtension; }

std::string downloadTarget(std::string_view runDirectory, std::string_view fileName) {
    return std::string(runDirectory) + "\\MDB\\" + remoteFileName(fileName);
}

}  // namespace net
