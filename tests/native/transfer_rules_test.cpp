#include <gtest/gtest.h>

#include "net/transfer_inputs.h"
#include "net/update_status.h"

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

TEST(TransferRules, FileNames) {
    EXPECT_EQ(net::remoteFileName("abc"), "abc.mdb");
    EXPECT_EQ(net::remoteFileName("abc.mdb"), "abc.mdb.mdb");
    EXPECT_EQ(net::downloadTarget("C:\\vo", "abc"), "C:\\vo\\MDB\\abc.mdb");
}

TEST(UpdateStatus, AnswerAndMessage) {
    using A = net::UpdateAnswer;
    EXPECT_EQ(net::updateAddress("www.example.com"), "http://www.example.com/soft.ini");
    EXPECT_EQ(net::updateAnswer(true, "1"), A::NewVersion);
    for (const char* other : {"", "01", "yes", "1 ", " 1", "2"})
        EXPECT_EQ(net::updateAnswer(true, other), A::NoNewVersion) << other;
    EXPECT_EQ(net::updateAnswer(false, ""), A::ServerUnreachable);
    EXPECT_EQ(net::updateMessage(A::NewVersion, "http://w/"), "软件有新版本！ 请到 http://w/ 下载新版本使用。。。");
    EXPECT_EQ(net::updateMessage(A::NoNewVersion, "http://w/"), "软件暂时没有新版本用于更新！");
    EXPECT_EQ(net::updateMessage(A::ServerUnreachable, "http://w/"), "无法连接到更新服务器，请稍后再试！");
}
