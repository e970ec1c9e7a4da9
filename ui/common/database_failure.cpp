#include "ui/common/database_failure.h"

#include <cstring>

#include "base/gbk_search.h"
#include "ui/common/text_lines.h"

namespace ui {

namespace {

// A cause the user can act on: known by the start of its SQLSTATE or by
// words of the driver's message (in English or in Chinese, as drivers on a
// Chinese system write them; letters regardless of case). The first that
// fits is told.
struct Cause {
    const char* states[6];
    const char* words[9];
    const char* told;
    bool withMessage;  // the driver's message follows, for what only it knows
};

constexpr Cause kCauses[] = {
    {{"IM002", "IM003"},
     {"can't open lib", "data source name not found", "未发现数据源名称", "找不到数据源名称"},
     nullptr,  // told with the driver's name
     false},
    {{"28"}, {"password", "密码", "口令"}, "数据库不接受所给的用户名或密码。", false},
    {{},
     {"file not found", "could not find file", "not a valid path", "找不到文件", "不是一个有效的路径"},
     "找不到数据库文件（可能被移走、改名或删除了）。",
     false},
    {{},
     {"locked", "opened exclusively", "already in use", "独占", "锁定", "正被使用", "已在使用中"},
     "数据库文件正被另一个程序独占或锁定着，等了一会儿仍用不了；请等那个程序用完（或关掉它）再试。",
     false},
    {{},
     {"malformed", "not a database", "unrecognized database format", "isn't a database", "needs to be repaired",
      "无法识别的数据库格式", "需要修复", "不是数据库"},
     "数据库文件已经损坏，或者不是数据库文件，读不出里面的数据；请用备份的数据库文件替换它。",
     false},
    {{"HYT00", "HYT01", "S1T00", "57014", "55P03"},
     {},
     "数据库在规定的时间内没有答复（数据可能正被别的程序占用），请稍后再试。",
     false},
    {{},
     {"connection refused", "could not connect", "could not translate host", "no route to host", "timeout expired",
      "is the server running", "tcp/ip", "拒绝连接", "服务器是否在"},
     "连接不上数据库服务器（服务器可能没有运行，或者网络不通）。",
     false},
    {{"08S01", "08004", "08006", "08007", "57P0"},
     {"server closed the connection", "communication link failure", "no connection to the server", "意外关闭连接",
      "没有到服务器的连接"},
     "与数据库服务器的连接断开了（服务器可能已经停止，或者网络中断）。",
     false},
    {{"08003"}, {}, "数据库没有打开。", false},
    {{"08"}, {}, "连接不上数据库：", true},
    {{"23"},
     {"constraint failed", "duplicate values", "重复的值"},
     "数据库拒绝保存：有一项内容不符合它的规定（例如不许重复的一项与已有的单位相同）。",
     false},
};

bool startsWith(std::string_view s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

bool fits(const Cause& c, const records::Failure& f) {
    for (const char* s : c.states)
        if (s && startsWith(f.state, s)) return true;
    for (const char* w : c.words)
        if (w && base::containsIgnoringCase(f.message, w)) return true;
    return false;
}

// The driver's message on one line, without the brackets naming who said
// it ("[Microsoft][ODBC Microsoft Access Driver] ..."), of a length a box shows.
std::string plainMessage(std::string_view m) {
    constexpr std::size_t kShown = 300;
    for (;;) {
        while (!m.empty() && (m.front() == ' ' || m.front() == '\t')) m.remove_prefix(1);
        const std::size_t close = m.find(']');
        if (m.empty() || m.front() != '[' || close == std::string_view::npos) break;
        m.remove_prefix(close + 1);
    }
    std::string line;
    for (std::size_t i = 0; i < m.size(); i += base::gbkCharLength(m, i)) {
        const char c = m[i];
        if (c == '\r' || c == '\n' || c == '\t') {
            if (!line.empty() && line.back() != ' ') line += ' ';
            continue;
        }
        line.append(m.data() + i, base::gbkCharLength(m, i));
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return shortened(line, kShown);
}

// The driver the connection text names ("Driver={...}" or "DSN=...").
std::string driverOf(std::string_view connection) {
    for (const char* key : {"driver=", "dsn="}) {
        const std::size_t at = base::findIgnoringCase(connection, key);
        if (at == std::string_view::npos || (at > 0 && connection[at - 1] != ';')) continue;
        std::string_view value = connection.substr(at + std::strlen(key));
        if (!value.empty() && value.front() == '{') {
            value.remove_prefix(1);
            value = value.substr(0, value.find('}'));
        } else {
            value = value.substr(0, value.find(';'));
        }
        if (!value.empty()) return std::string(value);
    }
    return {};
}

}  // namespace

std::string failureReason(const records::Failure& failure, std::string_view connection) {
    const std::string message = plainMessage(failure.message);
    for (const Cause& c : kCauses) {
        if (!fits(c, failure)) continue;
        if (!c.told) {
            const std::string driver = driverOf(connection);
            return driver.empty() ? "这台电脑上没有安装连接数据库所需的ODBC驱动程序。"
                                  : "这台电脑上没有安装名为“" + driver + "”的ODBC驱动程序。";
        }
        if (c.withMessage && !message.empty()) return c.told + message;
        if (c.withMessage) return std::string(c.told) + "SQLSTATE " + failure.state;
        return c.told;
    }
    if (!message.empty()) return "数据库的说明：" + message;
    return "数据库出错了（SQLSTATE " + (failure.state.empty() ? std::string("HY000") : failure.state) + "）。";
}

}  // namespace ui
