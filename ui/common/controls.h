// Controls described as tables. Each window lists its controls once, as
// ControlSpec rows (id, kind, text, place, container), or as ControlRow
// rows that add the control's tooltip and what a click on it runs; create()
// builds them and keeps them by id. A control inside a container (picture
// box, frame, group box) is a real child of it and is placed relative to
// it; containers pass their children's notifications on to the window.
#pragma once

#include <windows.h>

#include <cstddef>
#include <map>

#include "ui/common/window.h"

namespace ui {

enum class Kind {
    Button,
    Edit,          // single line, sunken border
    Password,      // single line, typed characters shown as '*'
    MultiLineEdit, // word-wrapping, Enter starts a line, no scroll bars
    Combo,         // drop-down list with an editable text field
    Label,
    TransparentLabel,  // one line, centred vertically, over what lies beneath
    WrappingLabel,     // like TransparentLabel, broken into lines at its width from the top
    Picture,
    Frame,
    GroupBox,      // etched frame, with its text as caption when it has one
    Page,          // a tab page: shows its backdrop window (the tab control) beneath its controls
    ListView,      // report style
    StatusBar,
    IpAddress,
    RichEdit,
    Tab,
};

struct ControlSpec {
    int id;
    Kind kind;
    const char* text;
    int x, y, width, height;
    int container = 0;  // id of the containing control; 0 for the window itself
    DWORD style = 0;    // added to the kind's own styles
};

// What a click on a control or a menu item runs: a handler of window W.
// Most handlers show a message box or a modal window before they are done,
// and a second click may wait in the queue meanwhile: those run once at a
// time (a click while one runs does nothing). The others run every time.
template <class W>
struct Command {
    void (W::*run)() = nullptr;
    bool onceAtATime = true;
};

// A row of window W's control table that says all about a control: how it
// is made, its tooltip (nullptr for none) and what a click on it runs.
template <class W>
struct ControlRow {
    ControlSpec control;
    const char* tip = nullptr;
    Command<W> onClick{};
};

// An item of a pop-up menu and what choosing it runs.
template <class W>
struct MenuRow {
    int id;
    const char* text;
    Command<W> onChoose;
};

// The command of the row with this id among `rows`; nullptr when none has one.
template <class W, std::size_t N>
const Command<W>* commandOf(const ControlRow<W> (&rows)[N], int id) {
    for (const auto& r : rows)
        if (r.control.id == id && r.onClick.run) return &r.onClick;
    return nullptr;
}
template <class W, std::size_t N>
const Command<W>* commandOf(const MenuRow<W> (&rows)[N], int id) {
    for (const auto& r : rows)
        if (r.id == id && r.onChoose.run) return &r.onChoose;
    return nullptr;
}

// Runs `command` on `window`, once at a time where the command asks for
// it; `running` tells whether such a command is under way.
template <class W>
void run(W& window, const Command<W>& command, bool& running) {
    if (!command.onceAtATime) {
        (window.*command.run)();
        return;
    }
    OnceAtATime once(running);
    if (once) (window.*command.run)();
}

class Controls {
public:
    template <std::size_t N>
    bool create(HWND window, const ControlSpec (&specs)[N]) {
        return create(window, specs, N);
    }
    bool create(HWND window, const ControlSpec* specs, std::size_t count);
    // Creates the controls of the rows and attaches their tooltips.
    template <class W, std::size_t N>
    bool create(HWND window, const ControlRow<W> (&rows)[N]) {
        ControlSpec specs[N];
        for (std::size_t i = 0; i < N; ++i) specs[i] = rows[i].control;
        if (!create(window, specs, N)) return false;
        for (const auto& r : rows)
            if (r.tip) attachTip(r.control.id, r.tip);
        return true;
    }
    HWND operator[](int id) const;
    void clear() { byId_.clear(); }

private:
    void attachTip(int id, const char* text);

    std::map<int, HWND> byId_;
};

}  // namespace ui
