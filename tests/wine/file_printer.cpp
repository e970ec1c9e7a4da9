#include "file_printer.h"

#include <windows.h>
#include <winspool.h>

#include <cstdio>

#include "process_run.h"
#include "settings_fixture.h"
#include "support.h"

namespace testing_support {

namespace {

const char kDriver[] = "Vo Test PostScript";
const char kPort[] = "LPT3:";
const char kPpdName[] = "vo-test-a4.ppd";
const char kSpoolerKey[] = "Software\\Wine\\Printing\\Spooler";

// Enough of a printer description for the driver: A4 paper, 600 dpi.
const char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"VOTEST.PPD\"\n*Manufacturer: \"Generic\"\n"
    "*Product: \"(File)\"\n*ModelName: \"Test file printer\"\n*ShortNickName: \"Test file printer\"\n"
    "*NickName: \"Test file printer\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
    "*ColorDevice: False\n*DefaultColorSpace: Gray\n*TTRasterizer: Type42\n*DefaultResolution: 600dpi\n"
    "*OpenUI *PageSize: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 18 577 824\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n"
    "*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n";

std::string driverDirectory() {
    char dir[MAX_PATH] = {};
    DWORD needed = 0;
    GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(dir), sizeof dir, &needed);
    return dir;
}

}  // namespace

FilePrinter::FilePrinter(const std::string& unixOutput) {
    remove();
    writeFile(driverDirectory() + "\\" + kPpdName, kPpd);
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriver);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(kPpdName);
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    driver.pDefaultDataType = const_cast<char*>("RAW");
    if (!AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) return;
    // Wine's spooler sends the port's jobs to the file this value names.
    if (!setPlatformValue(HKEY_CURRENT_USER, kSpoolerKey, kPort, REG_SZ, unixOutput + '\0')) return;
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<char*>(kName);
    info.pPortName = const_cast<char*>(kPort);
    info.pDriverName = const_cast<char*>(kDriver);
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer) return;
    ClosePrinter(printer);
    installed_ = SetDefaultPrinterA(kName) != FALSE;
}

FilePrinter::~FilePrinter() { remove(); }

void FilePrinter::remove() {
    HANDLE printer = nullptr;
    if (OpenPrinterA(const_cast<char*>(kName), &printer, nullptr)) {
        DeletePrinter(printer);
        ClosePrinter(printer);
    }
    DeletePrinterDriverA(nullptr, nullptr, const_cast<char*>(kDriver));
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kSpoolerKey, kPort);
}

int installedPrinters() {
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) return 0;
    std::string buffer(needed, '\0');
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, reinterpret_cast<BYTE*>(buffer.data()),
                  needed, &needed, &count);
    return static_cast<int>(count);
}

std::string unixPathOf(const std::string& dos) {
    std::string out = dos.rfind("Z:", 0) == 0 || dos.rfind("z:", 0) == 0 ? dos.substr(2) : dos;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string printDirUnix() { return VO_PRINT_DIR; }
std::string printDirDos() { return dosPath(VO_PRINT_DIR); }

std::string postScriptText(const std::string& unixPath) {
    const std::string out = unixPath + ".txt";
    if (!runUnix("/usr/bin/gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile='" + out + "' '" +
                 unixPath + "'"))
        return {};
    const std::string text = readFile(dosPath(out));
    DeleteFileA(dosPath(out).c_str());
    // The font names some glyphs after their compatibility code points (a
    // unified ideograph and its compatibility twin share a glyph): read them
    // as the characters they are.
    const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), w.data(), wide);
    std::wstring normal(w.size() * 2 + 16, L'\0');
    const int n = NormalizeString(NormalizationC, w.data(), wide, normal.data(), static_cast<int>(normal.size()));
    if (n <= 0) return text;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, normal.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, normal.data(), n, out8.data(), bytes, nullptr, nullptr);
    return out8;
}

std::string utf8(const std::string& gbk) {
    const int wide = MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), w.data(), wide);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
    return out;
}

}  // namespace testing_support
