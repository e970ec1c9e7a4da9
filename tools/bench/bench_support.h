// What the benchmarks share: the wall-clock time of a step, the process's
// peak memory, the thread's processor time, and for those that drive the
// program's windows, the start-up the program itself makes.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <psapi.h>

#include "ui/common/message_box.h"
#else
#include <sys/resource.h>
#include <time.h>
#endif

#include <chrono>
#include <functional>
#include <string>

#include "records/sql_text.h"

namespace bench {

// What a benchmark opens: an argument holding "=" is an ODBC connection
// text (a server's), any other the path of an Access file.
inline std::string connectionFor(const std::string& arg) {
    return arg.find('=') != std::string::npos ? arg : records::connectionText(arg);
}

// The seconds `run` takes, by the wall clock.
inline double seconds(const std::function<void()>& run) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double peakMegabytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0);
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
#endif
}

// The processor time of this thread, in seconds: on a machine others share,
// the wall clock also counts their work.
inline double processorSeconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return (static_cast<double>(user.dwLowDateTime) + static_cast<double>(user.dwHighDateTime) * 4294967296.0) / 1e7;
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

#ifdef _WIN32
// COM and the common controls as the program starts them, for the scope's
// length; message boxes are answered with Yes (or OK) and never shown.
class WindowBench {
public:
    WindowBench() {
        OleInitialize(nullptr);
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        ui::setMessageBoxFunction(&answerYes);
    }
    ~WindowBench() { OleUninitialize(); }
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

private:
    static int WINAPI answerYes(HWND, LPCSTR, LPCSTR, UINT style) {
        return (style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }
};
#endif

}  // namespace bench
