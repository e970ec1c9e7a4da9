// The key that matches a unit of an exchanged file with the office's units.
#include <gtest/gtest.h>

#include "merge/keys.h"

using merge::KeyKind;

TEST(Keys, BlanksAroundAreTrimmedWholeCharactersOnly) {
    const struct {
        std::string text, trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"\xA1\xA1 \xA1\xA1", ""},                   // full-width blanks
        {" 甲 乙\xA1\xA1", "甲 乙"},                  // blanks inside stay
        {"\xB0\xA1\xA1\xA1", "\xB0\xA1"},            // 啊 and a full-width blank
        {"\xA1\xA1\xA1", "\xA1"},                    // a lone lead byte at the end is a character
        {"\x81\xA1\xA1\xA1", "\x81\xA1"},            // the first A1 is a second byte, not a blank's start
        {"a\xA1", "a\xA1"},
    };
    for (const auto& c : cases) EXPECT_EQ(merge::trimBlanks(c.text), c.trimmed) << c.text;
}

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
        const merge::Key key = merge::unitKey(merge::cellsOf(u));
        EXPECT_EQ(key.kind, c.kind) << c.registration << "|" << c.organisation << "|" << c.name;
        EXPECT_EQ(key.text, c.text);
    }
}
