/*
 * Runs external programs from the Wine side. runProgram starts a Windows process with stdout and
 * stderr on one pipe, collects its output on a thread and waits for it with a timeout. runUnix
 * starts a shell script through /bin/sh and, since it cannot wait on that process, polls for a
 * file the script writes when it finishes. dosPath maps a Unix path onto Wine's Z: drive.
 */
#include "process_run.h"

#include <thread>

#include "file_printer.h"
#include "support.h"

namespace testing_support {

ProgramRun runProgram(const std::string& commandLine, const char* folder, DWORD ms) {
    ProgramRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
    // The read end is made uninheritable, so the child holds only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    PROCESS_INFORMATION pi{};
    std::string cmd = commandLine;
    run.started = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, folder,
                                 &si, &pi) != FALSE;
    // Closing the parent's copy of the write end lets ReadFile stop once the child has exited, or
    // at once when CreateProcess failed.
    CloseHandle(writeEnd);
    // Read while it runs, so that a full pipe never holds it up.
    std::thread reader([&] {
        char buf[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buf, sizeof buf, &got, nullptr) && got > 0) run.output.append(buf, got);
    });
    if (run.started) {
        run.ended = WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0;
        // On timeout the process is terminated, and exitCode then reads the code passed to
        // TerminateProcess.
        if (!run.ended) TerminateProcess(pi.hProcess, 99);
        GetExitCodeProcess(pi.hProcess, &run.exitCode);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // The reader writes run.output by reference, so it must finish before run is returned.
    reader.join();
    CloseHandle(readEnd);
    return run;
}

std::string dosPath(const std::string& unixPath) {
    // "/tmp/x" becomes "Z:\tmp\x".
    std::string out = "Z:" + unixPath;
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

bool runUnix(const std::string& commandLine, int ms) {
    // Wine starts a Linux program but cannot wait for it: the script leaves
    // its exit code in a file when it is done.
    static int n = 0;
    // The process id and a counter that rises on every call keep each run's files apart.
    const std::string base = printDirUnix() + "/run-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++n);
    const std::string script = base + ".sh", done = base + ".done";
    CreateDirectoryA(printDirDos().c_str(), nullptr);
    DeleteFileA(dosPath(done).c_str());
    // The exit code goes to a .tmp file that is then renamed, so the done file appears only once
    // it is complete and the poll never reads half of it.
    writeFile(dosPath(script), commandLine + "\necho $? > '" + done + ".tmp' && mv '" + done + ".tmp' '" + done + "'\n");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = "/bin/sh " + script;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    while (GetFileAttributesA(dosPath(done).c_str()) == INVALID_FILE_ATTRIBUTES) {
        // The signed difference stays correct when GetTickCount wraps around.
        if (static_cast<LONG>(GetTickCount() - end) >= 0) return false;
        Sleep(20);
    }
    const std::string code = readFile(dosPath(done));
    DeleteFileA(dosPath(done).c_str());
    DeleteFileA(dosPath(script).c_str());
    // True only when the recorded exit code starts with "0": "0\n" passes and "1\n" fails.
    return code.rfind("0", 0) == 0;
}

}  // namespace testing_support
