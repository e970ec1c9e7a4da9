// Who made the program, as the about box, the web-site command and the
// update check name it.
#pragma once

namespace base {

inline constexpr const char* kProgramName = "vo管理工作信息采集系统";
inline constexpr const char* kMakerName = "vu科技公司";
inline constexpr const char* kMakerWebSite = "http://www.example.com/";
// Serves the update status file.
inline constexpr const char* kMakerWebServer = "www.example.com";

}  // namespace base
