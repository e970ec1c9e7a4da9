// A field by its name, for tests that build units field by field: a name no
// field has fails the test where it is written.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "records/schema.h"

namespace vo_test_files {

inline int fieldNamed(std::string_view name) {
    const int n = records::fieldNumber(name);
    EXPECT_NE(n, 0) << "no field " << name;
    return n ? n : 1;
}

}  // namespace vo_test_files
