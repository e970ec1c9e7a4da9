// This machine without the Access driver, while an object lives: the
// driver's entry in the ODBC part of the registry (where Windows keeps the
// installed drivers, and Wine's SQLConfigDataSource finds the setup library)
// is gone, and comes back after.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

class NoAccessDriver {
public:
    NoAccessDriver() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return;
        for (Value& v : values_) {
            char data[MAX_PATH * 2];
            DWORD size = sizeof data, type = 0;
            if (RegQueryValueExA(key, v.name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS)
                v.data.assign(data, size);
        }
        RegCloseKey(key);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
    }
    ~NoAccessDriver() {
        HKEY key = nullptr;
        if (RegCreateKeyA(HKEY_LOCAL_MACHINE, kKey, &key) != ERROR_SUCCESS) return;
        for (const Value& v : values_)
            if (!v.data.empty())
                RegSetValueExA(key, v.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.data.data()),
                               static_cast<DWORD>(v.data.size()));
        RegCloseKey(key);
    }
    NoAccessDriver(const NoAccessDriver&) = delete;
    NoAccessDriver& operator=(const NoAccessDriver&) = delete;

private:
    static constexpr const char* kKey = "Software\\ODBC\\ODBCINST.INI\\Microsoft Access Driver (*.mdb)";
    struct Value {
        const char* name;
        std::string data;
    } values_[2] = {{"Driver", {}}, {"Setup", {}}};
};

}  // namespace testing_support
