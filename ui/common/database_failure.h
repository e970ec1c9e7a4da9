// What the user is told when the database refused: the cause in words,
// from the SQLSTATE and the driver's message (a locked file, a damaged
// file, a server that stopped), or else the driver's own message.
#pragma once

#include <string>
#include <string_view>

#include "records/failure.h"

namespace ui {

// One line (no line break) telling why. `connection` is the connection
// text the database was opened with, which names the driver a missing
// driver is told by.
std::string failureReason(const records::Failure& failure, std::string_view connection = {});

}  // namespace ui
