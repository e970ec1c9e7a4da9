#include <gtest/gtest.h>

#include "ui/common/database_failure.h"

using records::Failure;
using ui::failureReason;

namespace {

const char kAccess[] = "DBQ=D:\\app\\Database1.mdb;DefaultDir=D:\\app;Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;";

}  // namespace

// What the drivers really answer (the stand-in, unixODBC, the PostgreSQL
// driver, the Access driver on a Chinese system), told as the user can act on it.
TEST(DatabaseFailure, KnownCausesAreToldInWords) {
    const struct {
        Failure failure;
        const char* told;  // the start of what the user reads
    } cases[] = {
        {{"01000", 0, "[unixODBC][Driver Manager]Can't open lib 'Microsoft Access Driver (*.mdb)' : file not found"},
         "这台电脑上没有安装名为“Microsoft Access Driver (*.mdb)”的ODBC驱动程序。"},
        {{"IM002", 0, "[Microsoft][ODBC 驱动程序管理器] 未发现数据源名称并且未指定默认驱动程序"},
         "这台电脑上没有安装名为“Microsoft Access Driver (*.mdb)”的ODBC驱动程序。"},
        {{"HY000", -1905, "[Microsoft][ODBC Microsoft Access Driver] Not a valid password."},
         "数据库不接受所给的用户名或密码。"},
        {{"08001", 101, "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication failed"},
         "数据库不接受所给的用户名或密码。"},
        {{"08001", 0, "[access-standin]database file not found: /srv/app/Database1.mdb (D:\\app\\Database1.mdb)"},
         "找不到数据库文件"},
        {{"HY024", -1811, "[Microsoft][ODBC Microsoft Access Driver] 找不到文件 'D:\\app\\Database1.mdb'。"},
         "找不到数据库文件"},
        {{"08001", 0, "[access-standin]the database /srv/app/Database1.mdb is locked by another program; gave up after 15 s"},
         "数据库文件正被另一个程序独占或锁定着"},
        {{"HY000", -1032, "[Microsoft][ODBC Microsoft Access Driver] The Microsoft Jet database engine cannot open the file "
                          "'(unknown)'. It is already opened exclusively by another user."},
         "数据库文件正被另一个程序独占或锁定着"},
        {{"08001", 0, "[access-standin]/srv/app/Database1.mdb is not a database: database disk image is malformed"},
         "数据库文件已经损坏"},
        {{"S1000", 11, "[access-standin]database disk image is malformed (11)"}, "数据库文件已经损坏"},
        {{"HY000", -1206, "[Microsoft][ODBC Microsoft Access Driver] Unrecognized database format 'D:\\app\\Database1.mdb'."},
         "数据库文件已经损坏"},
        {{"08001", 101, "connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server running?"},
         "连接不上数据库服务器（服务器可能没有运行，或者网络不通）。"},
        {{"08001", 101, "连接到服务器 \"127.0.0.1\" 的端口 1 失败: 拒绝连接\n\t服务器是否在该主机上运行，并接受 TCP/IP 连接？"},
         "连接不上数据库服务器（服务器可能没有运行，或者网络不通）。"},
        // The same as it reached the program under Wine, its UTF-8 spoilt on the way.
        {{"08001", 101, "\xE8\xBF\x9E\xE6\x8E\xA5 \"127.0.0.1\" 1 \xE5\xA4\xB1\xE8\xB4\xA5 TCP/IP \xE8\xBF\x9E\xE6\x8E\xA5?"},
         "连接不上数据库服务器（服务器可能没有运行，或者网络不通）。"},
        {{"08S01", 35, "server closed the connection unexpectedly"}, "与数据库服务器的连接断开了"},
        {{"HY000", 35, "服务器已意外关闭连接\n\t这可能意味着服务器在处理请求之前\n\t或处理请求期间异常终止。"},
         "与数据库服务器的连接断开了"},
        {{"57P01", 7, "FATAL: terminating connection due to administrator command"}, "与数据库服务器的连接断开了"},
        {{"55P03", 7, "ERROR: canceling statement due to lock timeout"}, "数据库在规定的时间内没有答复"},
        {{"08003"}, "数据库没有打开。"},
        {{"HY000", 19, "[SQLite]UNIQUE constraint failed: 单位信息.单位名称 (19)"},
         "数据库拒绝保存：有一项内容不符合它的规定（例如不许重复的一项与已有的单位相同）。"},
        {{"23000", -1605, "[Microsoft][ODBC Microsoft Access Driver] The changes you requested to the table were not "
                          "successful because they would create duplicate values in the index."},
         "数据库拒绝保存：有一项内容不符合它的规定（例如不许重复的一项与已有的单位相同）。"},
    };
    for (const auto& c : cases) {
        const std::string told = failureReason(c.failure, kAccess);
        EXPECT_EQ(told.rfind(c.told, 0), 0u) << c.failure.message << "\n -> " << told;
        EXPECT_EQ(told.find('\n'), std::string::npos) << told;
    }
}

// Any other failure is told by the driver's own message, on one line,
// without the brackets naming who said it; a long one is cut.
TEST(DatabaseFailure, OtherwiseTheDriversOwnMessage) {
    EXPECT_EQ(failureReason({"42S02", -1305, "[Microsoft][ODBC Microsoft Access Driver] 找不到输入表或查询 '单位信息'。"}),
              "数据库的说明：找不到输入表或查询 '单位信息'。");
    EXPECT_EQ(failureReason({"HY000", 0, "first line\r\n\tsecond line\n"}), "数据库的说明：first line second line");
    EXPECT_EQ(failureReason({"HY000"}), "数据库出错了（SQLSTATE HY000）。");
    const std::string told = failureReason({"HY000", 0, std::string(1000, 'x')});
    EXPECT_EQ(told, "数据库的说明：" + std::string(300, 'x') + "…");
    EXPECT_EQ(failureReason({"IM002"}, "DSN=vo;"), "这台电脑上没有安装名为“vo”的ODBC驱动程序。");
    EXPECT_EQ(failureReason({"IM002"}), "这台电脑上没有安装连接数据库所需的ODBC驱动程序。");
}
