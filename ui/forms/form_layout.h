// The record form as data: the window, the three tab pages, and for each of
// the 71 fields its label, its control and its help text. The add form and
// the edit form are built from these tables alike; they differ only in their
// texts (FormTexts) and in what their action button does.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "records/schema.h"
#include "ui/forms/choice_lists.h"

namespace forms {

struct Box {
    int x, y, width, height;
};

enum class ControlKind {
    Text,       // single-line text box
    MultiLine,  // the remark box
    Choice,     // editable drop-down list; its items are choiceListFor(field)
};

struct FieldRow {
    int field;  // place in the unit record, 1..71 (records::field(n) gives its name)
    const char* label;
    int page;   // 1..3
    Box labelAt;  // relative to the tab control, as every place on a page
    bool wraps;   // label broken into lines at its width, from the top
    const char* control;  // the control's own name on the form
    ControlKind kind;
    Box controlAt;
    const char* help;  // balloon text, nullptr for none
};

extern const std::array<FieldRow, records::kFieldCount> kFieldRows;

// Row of field n (1..71).
const FieldRow& fieldRow(int field);
// The label of field n without its closing colon, as messages name the field.
std::string fieldLabel(int field);

inline constexpr int kPageCount = 3;

struct FormTexts {
    const char* title;
    std::array<const char*, kPageCount> pageTitles;
    const char* action;
};

extern const FormTexts kAddTexts;
extern const FormTexts kEditTexts;

// The window and what is not on a page.
inline constexpr Box kWindowAt{250, 120, 556, 638};  // outer
inline constexpr Box kBannerAt{-1, -1, 555, 64};
inline constexpr Box kTabAt{0, 61, 550, 545};
inline constexpr Box kActionAt{173, 566, 205, 32};
inline constexpr Box kFindingsAt{394, 566, 136, 32};  // shows the findings, beside the action button
inline constexpr Box kSeparatorAt{4, 495, 541, 1};  // on each page, relative to the tab control
inline constexpr std::array<const char*, kPageCount> kSeparatorNames{"外形框1", "外形框2", "外形框3"};

// Looks of the labels, the remark box and the choice lists.
inline constexpr int kLabelHeight = 12;  // bold, GB2312 character set
inline constexpr unsigned long kLabelColor = 0x008050FF;   // RGB(255, 80, 128)
inline constexpr unsigned long kRemarkColor = 0x00ECECEC;  // RGB(236, 236, 236)
inline constexpr int kDroppedListReach = 160;  // below the top of a choice box

}  // namespace forms
