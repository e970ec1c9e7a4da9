// What the update check makes of the fetched status file: the answer and
// the message that tells it. Caption of every message: kUpdateCaption.
#pragma once

#include <string>
#include <string_view>

namespace net {

inline constexpr char kUpdateCaption[] = "提 示：";
inline constexpr char kStatusFilePath[] = "c:\\windows\\soft.ini";
inline constexpr char kStatusFileName[] = "soft.ini";

// "http://" + server + "/soft.ini".
std::string updateAddress(std::string_view server);

enum class UpdateAnswer { NewVersion, NoNewVersion, ServerUnreachable };

// `answered`: the server sent a response at all. `value`: the "duvaze"
// value of the status file this check wrote, empty when it wrote none.
UpdateAnswer updateAnswer(bool answered, std::string_view value);

std::string updateMessage(UpdateAnswer answer, std::string_view webSite);

}  // namespace net
