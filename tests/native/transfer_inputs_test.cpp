#include <gtest/gtest.h>

#include "net/transfer_inputs.h"

using net::TransferInputs;

TEST(TransferRules, InputsCompleteWhenNothingIsEmpty) {
    EXPECT_TRUE(net::inputsComplete({"1.2.3.4", "user", "pw", "abc"}));
    EXPECT_TRUE(net::inputsComplete({"0.0.0.1", " ", " ", " "}));  // blanks count as typed
    const TransferInputs incomplete[] = {
        {"", "user", "pw", "abc"}, {"1.2.3.4", "", "pw", "abc"}, {"1.2.3.4", "user", "", "abc"},
        {"1.2.3.4", "user", "pw", ""}, {}};
    for (const auto& in : incomplete) EXPECT_FALSE(net::inputsComplete(in)) << in.address << "|" << in.fileName;
}

TEST(TransferRules, AddressBoxInDottedForm) {
    EXPECT_EQ(net::dottedAddress(0, 0), "");
    EXPECT_EQ(net::dottedAddress(4, 0x7F000001), "127.0.0.1");
    EXPECT_EQ(net::dottedAddress(1, 0x0A000000), "10.0.0.0");  // blank fields are 0
    EXPECT_EQ(net::dottedAddress(4, 0), "0.0.0.0");
    EXPECT_EQ(net::dottedAddress(4, 0xFFFFFFFF), "255.255.255.255");
}

TEST(TransferRules, UploadPathNeedsLowerCaseMdb) {
    for (const char* accepted : {"C:\\vo\\Database1.mdb", "C:\\mdbfiles\\notes.txt", "x.mdbak", "mdb"})
        EXPECT_TRUE(net::uploadPathAccepted(accepted)) << accepted;
    for (const char* refused : {"", "C:\\vo\\DATABASE1.MDB", "C:\\vo\\a.Mdb", "C:\\vo\\a.md b", "\xB0" "mdb"})
        EXPECT_FALSE(net::uploadPathAccepted(refused)) << refused;
}

TEST(TransferRules, FileNameNamesOneFileOnly) {
    // "乗" and "誠" end in the byte 0x5C, a backslash when alone: here part of a GBK character.
    for (const char* allowed : {"abc", "abc.mdb", " ", "数据 2024", "乗誠", ".hidden", "a.b", "CONSOLE", "COM10",
                                "nul1", "LPT"})
        EXPECT_TRUE(net::fileNameAllowed(allowed)) << allowed;
    const char* refused[] = {
        "..\\Database1", "a/b", "C:x", "a\\b", "..", "a..b", "abc.", "\\\\server\\share", "a*", "a?", "a\"b",
        "a<b", "a>b", "a|b", "a\tb", "a\x01" "b", "CON", "con", "Nul", "aux.mdb", "PRN ",
        "COM1", "lpt9", "COM0", "conout$", "数\xB0",
    };
    for (const char* name : refused) EXPECT_FALSE(net::fileNameAllowed(name)) << name;
}

TEST(TransferRules, FailedConnectionsToldApartByTheirCode) {
    using O = net::ConnectOutcome;
    const struct {
        unsigned long code;
        O outcome;
    } cases[] = {
        {12003, O::Rejected},     // the server's own refusal, such as 530
        {12013, O::Rejected},     {12014, O::Rejected}, {12015, O::Rejected},
        {12029, O::Unreachable},  // cannot connect
        {12002, O::Unreachable},  // timed out
        {12007, O::Unreachable},  // name not resolved
        {12030, O::Unreachable},  {12031, O::Unreachable}, {12017, O::Unreachable}, {0, O::Unreachable},
    };
    for (const auto& c : cases) EXPECT_EQ(net::connectFailureOf(c.code), c.outcome) << c.code;
}

TEST(TransferRules, FileNames) {
    const struct {
        const char *typed, *remote;
    } cases[] = {
        {"abc", "abc.mdb"},
        {"abc.mdb", "abc.mdb"},  // typed with its extension: not twice
        {"abc.MDB", "abc.MDB"},
        {"abc.mdb.mdb", "abc.mdb.mdb"},
        {"abc.md", "abc.md.mdb"},
        {"abcmdb", "abcmdb.mdb"},
        {".mdb", ".mdb.mdb"},  // nothing before the extension: it is the name
        {"数据.mdb", "数据.mdb"},
    };
    for (const auto& c : cases) EXPECT_EQ(net::remoteFileName(c.typed), c.remote) << c.typed;
    EXPECT_EQ(net::downloadTarget("C:\\vo", "abc"), "C:\\vo\\MDB\\abc.mdb");
    EXPECT_EQ(net::downloadTarget("C:\\vo", "abc.mdb"), "C:\\vo\\MDB\\abc.mdb");
}
