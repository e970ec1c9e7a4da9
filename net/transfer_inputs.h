// The rules of the database transfer that need no platform: when the
// inputs are complete, which file names and upload paths pass, the server
// address in dotted form, the remote and local file names, and what a
// failed connection means.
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

// Whether the file name box names one file and nothing else, so that the
// download stays inside the MDB folder and the upload inside the remote
// folder: no "\", "/", ":", "..", no character Windows refuses in a file
// name (* ? " < > | and control characters, an unfinished double-byte
// character), no dot at the end (it would run into that of ".mdb"), and
// not a device name such as CON, NUL or COM1 (".mdb" appended does not
// make those files). GBK-aware: the second byte of a double-byte character
// may be "\" or "|" and is no separator.
bool fileNameAllowed(std::string_view fileName);

// The path holds "mdb" in lower case somewhere.
bool uploadPathAccepted(std::string_view path);

// The four fields of an address box as "a.b.c.d"; empty when no field is
// filled (`filledFields` 0); a blank field of a partly filled box is 0.
std::string dottedAddress(int filledFields, std::uint32_t address);

// The name followed by ".mdb", unless it ends in ".mdb" (in any case) already.
std::string remoteFileName(std::string_view fileName);
std::string downloadTarget(std::string_view runDirectory, std::string_view fileName);

// What a connection that gave no handle means to the user, by the WinINet
// error code the connect left: the server turned the account or password
// down, or it could not be reached or did not answer in time.
enum class ConnectOutcome { Connected, Rejected, Unreachable };
ConnectOutcome connectFailureOf(unsigned long winInetError);

}  // namespace net
