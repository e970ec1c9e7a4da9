// The unit table on a PostgreSQL server, as a script its administrator runs
// once with psql. The program sends the server the statements it sends an
// Access file; the script makes the server answer them the same way.
#pragma once

#include <string>
#include <string_view>

namespace records {

// The table that holds the units on the server; the program reaches it
// through the view named kTable.
inline constexpr const char* kServerTable = "单位信息表";

// The whole script. It names its own client encoding: the script's text is
// in `encoding` ("UTF8" for the file kept with the program, "GBK" for the
// texts as this program holds them).
std::string serverSchema(std::string_view encoding);

}  // namespace records
