// The key that matches a unit of an exchanged file with the office's units.
#include <gtest/gtest.h>

#include "merge/keys.h"

using merge::KeyKind;

TEST(Keys, RegistrationThenOrganisationThenName) {
    const struct {
        const char* registration;
        const char* organisation;
        const char* name;
        KeyKind kind;
        const char* text;
    } cases[] = {
        {"R1", "O1", "N1", KeyKind::Registration, "R1"},
        {" R1 ", "", "", KeyKind::Registration, "R1"},
        {"\xA1\xA1", "O1", "N1", KeyKind::Organisation, "O1"},
        {"", " ", "N1 ", KeyKind::Name, "N1"},
        {" ", "", "\xA1\xA1", KeyKind::None, ""},
    };
    for (const auto& c : cases) {
        records::UnitTexts u;
        u[0] = c.registration, u[1] = c.organisation, u[2] = c.name, u[3] = "other";
        const merge::Key key = merge::unitKey(records::cellsOf(u));
        EXPECT_EQ(key.kind, c.kind) << c.registration << "|" << c.organisation << "|" << c.name;
        EXPECT_EQ(key.text, c.text);
    }
}
