// The rules of the database transfer that need no platform: when the
// inputs are complete, which upload paths pass, the server address in
// dotted form, and the remote and local file names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace net {

struct TransferInputs {
    std::string address;  // dotted; empty only when every field of the box is blank
    std::string account;
    std::string password;
    std::string fileName;
};

// Nothing empty; blanks count as typed.
bool inputsComplete(const TransferInputs& in);

// The path holds "mdb" in lower case somewhere.
bool uploadPathAccepted(std::string_view path);

// The four fields of an address box as "a.b.c.d"; empty when no field is
// filled (`filledFields` 0); a blank field of a partly filled box is 0.
std::string dottedAddress(int filledFields, std::uint32_t address);

std::string remoteFileName(std::string_view fileName);
std::string downloadTarget(std::string_view runDirectory, std::string_view fileName);

}  // namespace net
