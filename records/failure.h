// Why the database refused a call, as its driver told it: the diagnostic
// record of the call that failed. The windows turn it into words for the
// user (ui/common/database_failure.h); the connection keeps the last one.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace records {

struct Failure {
    Failure() = default;
    Failure(std::string sqlState, std::int32_t nativeError = 0, std::string text = {})
        : state(std::move(sqlState)), native(nativeError), message(std::move(text)) {}

    std::string state;        // SQLSTATE; empty when nothing failed
    std::int32_t native = 0;  // the driver's or the database's own error number
    std::string message;      // the driver's text, prefixes such as "[Microsoft][ODBC ...]" and all

    bool empty() const { return state.empty(); }
};

}  // namespace records
