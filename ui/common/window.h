// Base of every window of the program: the window procedure finds the C++
// object through GWLP_USERDATA and hands each message to the object's
// onMessage(), which dispatches to short named handlers.
//
// Top-level windows of the program are counted: when the last one is
// destroyed the event loop is told to stop. Hidden windows still count; the
// shared tooltip window and other helper windows do not.
#pragma once

#include <windows.h>

#include <string>
#include <utility>


namespace ui {

struct WindowSpec {
    const char* className;
    const char* title;
    DWORD style;
    DWORD exStyle;
    int x, y, width, height;  // outer size
    HWND owner;
    HICON icon;
};

class Window {
public:
    Window() = default;
    // Derived windows destroy their window in their own destructor (call
    // destroy() there), so that their handlers still see WM_DESTROY; a debug
    // build asserts that no window is left for this one to destroy.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }
    bool exists() const { return hwnd_ != nullptr; }
    void destroy();

    // Destroys every top-level window of the program.
    static void destroyAll();

protected:
    bool createTopLevel(const WindowSpec& spec);
    // A child window of `spec.owner` with control id `id`; WS_CHILD is added
    // to the style. Children do not count among the program's windows.
    bool createChild(const WindowSpec& spec, int id);
    virtual LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT defaultProc(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd_, msg, wp, lp); }
    // Runs after the window is gone (WM_NCDESTROY); hwnd() is already null.
    virtual void onDestroyed() {}

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    HWND hwnd_ = nullptr;
};

// Keeps a handler from running again while it is still under way: a message
// box or a modal window it shows processes the queue, where a second click
// may already wait. Hold one for the handler's length; false means the
// handler runs already and this call should do nothing.
class OnceAtATime {
public:
    explicit OnceAtATime(bool& running) : running_(running), entered_(!running) { running_ = true; }
    ~OnceAtATime() {
        if (entered_) running_ = false;
    }
    OnceAtATime(const OnceAtATime&) = delete;
    OnceAtATime& operator=(const OnceAtATime&) = delete;
    explicit operator bool() const { return entered_; }

private:
    bool& running_;
    bool entered_;
};

// The top-left corner that centres a window of this outer size over
// `owner`, or over the screen when there is no owner.
POINT centredOver(HWND owner, int width, int height);
// The outer rectangle of a window of this size centred over `owner`, made
// no larger than the screen's work area and kept inside it.
RECT centredInWorkArea(HWND owner, int width, int height);

// Sent to the top-level window of a key press before the dialog keys
// apply, with the MSG as lParam: a window answering nonzero has taken the
// key (a shortcut of its own, such as Ctrl+Tab).
inline constexpr UINT kBeforeDialogKeys = WM_APP + 0x200;

// The one rule for handing a message on, shared by the event loop, modal
// runs and the pumps: a key press goes first to its top-level window
// (kBeforeDialogKeys); Tab and the arrow keys move between the controls of
// that window, Esc and Enter reach it as IDCANCEL and IDOK.
void dispatch(MSG& m);

// Processes the pending messages of the thread and returns. A WM_QUIT met
// on the way is posted again for the event loop; the result is then false.
bool pumpPending();

// A modal run of `window`: `owner` takes no input until the window is gone.
void runModal(Window& window, HWND owner);

// Brings an open window to the front, restoring it first when minimised.
void bringToFront(HWND hwnd);

// The text of a window or control.
std::string windowText(HWND hwnd);

// A window of which one at most is open: it is known from its creation
// until it is gone, and open() finds it.
template <class W>
class SingleWindow : public Window {
public:
    // The window of this kind that is open now, if any.
    static W* open() { return open_; }

protected:
    bool createTopLevel(const WindowSpec& spec) {
        if (!Window::createTopLevel(spec)) return false;
        open_ = static_cast<W*>(this);
        return true;
    }
    void onDestroyed() override {
        if (open_ == static_cast<W*>(this)) open_ = nullptr;
    }

private:
    static inline W* open_ = nullptr;
};

// Runs a modal window of kind W, made from `args`, over `owner`; when one is
// open already, that one comes to the front instead.
template <class W, class... Args>
void runModalOnce(HWND owner, Args&&... args) {
    if (W* open = W::open()) {
        bringToFront(open->hwnd());
        return;
    }
    W window(std::forward<Args>(args)...);
    if (window.create(owner)) runModal(window, owner);
}

// The program's module instance.
HINSTANCE instance();

}  // namespace ui
