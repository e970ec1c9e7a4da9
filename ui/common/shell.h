// The shell calls that reach outside the program: the notification-area
// icon, opening a document or program, the browse dialog and the open and
// save dialogs. Tests swap them, because none has anything to show under a
// headless display.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

namespace ui::shell {

using NotifyIconFunction = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAA);
using ExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using BrowseFunction = PIDLIST_ABSOLUTE(WINAPI*)(LPBROWSEINFOA);
using PathOfItemFunction = BOOL(WINAPI*)(PCIDLIST_ABSOLUTE, LPSTR);
using SaveFileNameFunction = BOOL(WINAPI*)(LPOPENFILENAMEA);
using OpenFileNameFunction = BOOL(WINAPI*)(LPOPENFILENAMEA);

BOOL notifyIcon(DWORD message, NOTIFYICONDATAA* data);
HINSTANCE execute(HWND owner, const char* verb, const char* file, const char* parameters, const char* directory,
                  int show);
BOOL saveFileName(OPENFILENAMEA* dialog);
BOOL openFileName(OPENFILENAMEA* dialog);

// The browse dialog rooted at the desktop: the chosen item's file-system
// path; empty when it is cancelled or the item has no such path.
std::string browseForPath(HWND owner, const char* title, UINT flags);

NotifyIconFunction setNotifyIconFunction(NotifyIconFunction f);
ExecuteFunction setExecuteFunction(ExecuteFunction f);
BrowseFunction setBrowseFunction(BrowseFunction f);
PathOfItemFunction setPathOfItemFunction(PathOfItemFunction f);
SaveFileNameFunction setSaveFileNameFunction(SaveFileNameFunction f);
OpenFileNameFunction setOpenFileNameFunction(OpenFileNameFunction f);

// The program file and the folder that holds it (no trailing backslash).
std::string programPath();
std::string runDirectory();

}  // namespace ui::shell
