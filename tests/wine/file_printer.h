// A PostScript printer of the tests' own: Wine's PostScript driver with a
// small A4 printer description, its jobs written to a file on the Linux
// side, and ghostscript to read them back as text or pictures.
#pragma once

#include <string>

namespace testing_support {

class FilePrinter {
public:
    static constexpr const char* kName = "Vo测试打印机";

    // Installs the printer as the default one; its jobs go to `unixOutput`
    // (a Linux path; a pipe when it starts with '|').
    explicit FilePrinter(const std::string& unixOutput);
    ~FilePrinter();
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;
    bool installed() const { return installed_; }

    // Removes the printer (and its driver) if a test left it behind.
    static void remove();

private:
    bool installed_ = false;
};

// How many printers Wine knows of.
int installedPrinters();

// The folder the print tests write into, on the Linux side; and as Windows
// sees it.
std::string printDirUnix();
std::string printDirDos();

// A Windows path on drive Z: (the Linux root) as the Linux path it is.
std::string unixPathOf(const std::string& dosPath);

// The text of a PostScript file (UTF-8), as ghostscript reads it; empty when it cannot.
std::string postScriptText(const std::string& unixPath);

// Text in GBK as UTF-8, to look for in what ghostscript read.
std::string utf8(const std::string& gbk);

}  // namespace testing_support
