// Owning wrappers for Win32 handles and COM pointers: every handle has one
// owner and is released on every path out of the scope that holds it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

#include "base/owner.h"

namespace base {

inline void closeGdi(HGDIOBJ h) { DeleteObject(h); }
inline void closeMenu(HMENU h) { DestroyMenu(h); }
inline void closeIcon(HICON h) { DestroyIcon(h); }
inline void closeKey(HKEY h) { RegCloseKey(h); }
inline void closeHandle(HANDLE h) { CloseHandle(h); }
inline void closeDC(HDC h) { DeleteDC(h); }
inline void closeImageList(HIMAGELIST h) { ImageList_Destroy(h); }

using ScopedFont = Scoped<HFONT, closeGdi>;
using ScopedBitmap = Scoped<HBITMAP, closeGdi>;
using ScopedBrush = Scoped<HBRUSH, closeGdi>;
using ScopedMenu = Scoped<HMENU, closeMenu>;
using ScopedIcon = Scoped<HICON, closeIcon>;
using ScopedKey = Scoped<HKEY, closeKey>;
using ScopedImageList = Scoped<HIMAGELIST, closeImageList>;
// A device context of one's own, such as CreateCompatibleDC gives.
using ScopedDC = Scoped<HDC, closeDC>;
// A kernel handle that is null when there is none.
using ScopedHandle = Scoped<HANDLE, closeHandle>;

// A file handle from CreateFile, which says INVALID_HANDLE_VALUE where
// others say null: held as the empty handle, so that `if (!file)` tells.
class ScopedFile : public Scoped<HANDLE, closeHandle> {
public:
    ScopedFile() = default;
    explicit ScopedFile(HANDLE h) : Scoped(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    void reset(HANDLE h = nullptr) { Scoped::reset(h == INVALID_HANDLE_VALUE ? nullptr : h); }
};

// A window's device context from GetDC (the screen's for a null window),
// given back with ReleaseDC.
class ScopedWindowDC {
public:
    explicit ScopedWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedWindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { reset(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T** out() {
        reset();
        return &p_;
    }
    void** outVoid() { return reinterpret_cast<void**>(out()); }
    void reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Restores a DC's selected object when the scope ends.
class SelectObjectScope {
public:
    SelectObjectScope(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
    ~SelectObjectScope() { SelectObject(dc_, old_); }
    SelectObjectScope(const SelectObjectScope&) = delete;
    SelectObjectScope& operator=(const SelectObjectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace base
