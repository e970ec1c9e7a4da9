// One owner for a handle of any kind, without any platform's headers: the
// Win32 wrappers (scoped.h) and the ODBC ones (records/odbc.h) are this
// template with their own close function. The handle is released on every
// path out of the scope that holds it.
#pragma once

#include <utility>

namespace base {

template <class H, auto Close>
class Scoped {
public:
    Scoped() = default;
    explicit Scoped(H h) : h_(h) {}
    Scoped(Scoped&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
    Scoped& operator=(Scoped&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, H{}));
        return *this;
    }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    ~Scoped() { reset(); }

    H get() const { return h_; }
    H* out() {  // for functions that hand back a new handle
        reset();
        return &h_;
    }
    H release() { return std::exchange(h_, H{}); }
    void reset(H h = H{}) {
        if (h_) Close(h_);
        h_ = h;
    }
    explicit operator bool() const { return h_ != H{}; }

private:
    H h_{};
};

}  // namespace base
