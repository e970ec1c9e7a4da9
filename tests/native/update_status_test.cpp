#include <gtest/gtest.h>

#include "net/update_status.h"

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
