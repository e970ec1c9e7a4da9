// This machine without the Access driver, while an object lives: the
// driver's entry in the ODBC part of the registry (where Windows keeps the
// installed drivers, and Wine's SQLConfigDataSource finds the setup library)
// is gone, and comes back after.
#pragma once

#include <windows.h>

#include <string>

#include "base/scoped.h"
#include "settings_fixture.h"

namespace testing_support {

class NoAccessDriver {
public:
    NoAccessDriver() {
        for (Value& v : values_)
            if (auto data = platformValue(HKEY_LOCAL_MACHINE, kKey, v.name)) v.data = *data;
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
    }
    ~NoAccessDriver() {
        // One key for both values, made again even when neither was there.
        base::ScopedKey key;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, key.out(), nullptr) !=
            ERROR_SUCCESS)
            return;
        for (const Value& v : values_)
            if (!v.data.empty())
                RegSetValueExA(key.get(), v.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.data.data()),
                               static_cast<DWORD>(v.data.size()));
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
