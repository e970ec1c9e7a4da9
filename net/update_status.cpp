#include "net/update_status.h"

namespace net {

std::string updateAddress(std::string_view server) { return "http://" + std::string(server) + "/soft.ini"; }

UpdateAnswer updateAnswer(bool answered, std::string_view value) {
    if (!answered) return UpdateAnswer::ServerUnreachable;
    return value == "1" ? UpdateAnswer::NewVersion : UpdateAnswer::NoNewVersion;
}

std::string updateMessage(UpdateAnswer answer, std::string_view webSite) {
    switch (answer) {
    case UpdateAnswer::NewVersion: return "软件有新版本！ 请到 " + std::string(webSite) + " 下载新版本使用。。。";
    case UpdateAnswer::NoNewVersion: return "软件暂时没有新版本用于更新！";
    case UpdateAnswer::ServerUnreachable: return "无法连接到更新服务器，请稍后再试！";
    }
    return {};
}

}  // namespace net
