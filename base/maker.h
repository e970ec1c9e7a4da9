// The program's name and heading, and who made it, as the windows, the
// printed sheet, the about box, the web-site command and the update check
// name them.
#pragma once

namespace base {

inline constexpr const char* kProgramName = "vo管理工作信息采集系统";
// The office's heading over the program's name: the main window's banner
// and the printed record sheet carry it.
inline constexpr const char* kProgramHeading = "zev劳动保障vo管理工作信息采集系统";
inline constexpr const char* kMakerName = "vu科技公司";
inline constexpr const char* kMakerWebSite = "http://www.example.com/";
// Serves the update status file.
inline constexpr const char* kMakerWebServer = "www.example.com";

}  // namespace base
