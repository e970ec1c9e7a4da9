// The one test every row of the conformance tables runs.
#include "conformance_support.h"

#include <cctype>
#include <string>

namespace vo_test {

// Each table row runs here: its source is recorded as a property and traced, so any failure names
// it.
TEST_P(Conformance, AsDocumented)
{
    RecordProperty("source", GetParam().source);
    SCOPED_TRACE(GetParam().source);
    GetParam().check(*this);
}

std::string test_name(const char *what)
{
    std::string name;
    // Runs of other characters become one underscore, and the name stops growing at 60 characters.
    for (const char *p = what; *p && name.size() < 60; p++)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

}  // namespace vo_test
