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

}  // namespace testing_support
