// WinINet, reached by name: each function is looked up in "wininet.dll" of
// the system folder at the moment it is called; the library, once loaded,
// stays loaded for the rest of the run. A function that can't be found
// fails like the call would (a zero handle, FALSE).
#pragma once

#include <windows.h>
#include <wininet.h>

#include <initializer_list>
#include <type_traits>
#include <utility>

#include "base/scoped.h"

namespace net::wininet {

FARPROC lookup(const char* name);

// Calls the function `F` (the type of the real declaration) named `name`.
template <class F, class... Args>
auto call(const char* name, Args&&... args) {
    using Result = std::invoke_result_t<F, Args...>;
    const auto f = reinterpret_cast<F>(reinterpret_cast<void*>(lookup(name)));
    if (!f) return Result{};
    return f(std::forward<Args>(args)...);
}

void closeHandle(HINTERNET h);
using Handle = base::Scoped<HINTERNET, closeHandle>;

// Sets each time-out option in `options` on `h` to the network wait (kNetworkWait).
void limitWaits(HINTERNET h, std::initializer_list<DWORD> options);

}  // namespace net::wininet

// The function's own declaration gives the types, its name the look-up.
#define VO_WININET(function, ...) ::net::wininet::call<decltype(&::function)>(#function, __VA_ARGS__)
