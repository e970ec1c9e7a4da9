// Runs another program to its end, as an installer or a user would, and
// keeps what it printed.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

struct ProgramRun {
    bool started = false;
    bool ended = false;  // false: it was still running after the time allowed (it is ended then)
    DWORD exitCode = 0;
    std::string output;  // stdout and stderr together, as printed
};

// `commandLine` as CreateProcess takes it; `folder` the current folder (none: ours).
ProgramRun runProgram(const std::string& commandLine, const char* folder = nullptr, DWORD ms = 120000);

// A Linux path as the Windows path it is on drive Z: (the Linux root).
std::string dosPath(const std::string& unixPath);

// Runs a shell command line on the Linux side and waits for it (up to
// `ms`); false when it failed or did not end in time.
bool runUnix(const std::string& commandLine, int ms = 30000);

}  // namespace testing_support
