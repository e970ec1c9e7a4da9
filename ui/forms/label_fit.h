// Fitting a field label into its place with the font the system really
// has. The places were made for one type face; another may be wider (Wine
// puts a substitute in for the face the labels ask for). A label never
// reaches into its control: its box ends a little before the control, and
// when its text does not fit the box at the label's own height it is set
// smaller, a pixel at a time, until it does.
#pragma once

#include <functional>
#include <string_view>

#include "ui/forms/form_layout.h"

namespace forms {

// Room kept free between a label and its control.
inline constexpr int kLabelGap = 2;
// The smallest height a label's type is set at.
inline constexpr int kSmallestLabelHeight = 9;

// What the label's font at a given pixel height measures.
struct LabelFont {
    // How far the ink of `text` reaches on one line, from the left edge of
    // its first character: a trailing full-width colon, whose dot sits at
    // the left of its cell, counts as far as its dot.
    std::function<int(std::string_view text, int height)> width;
    // Distance between the tops of two lines, and the height the characters
    // themselves take (without the font's internal leading).
    std::function<int(int height)> lineHeight;
    std::function<int(int height)> characterHeight;
};

struct LabelFit {
    Box at;      // relative to the tab control, as the table's places
    int height;  // of the label's type, in pixels
};

// The box within the row's label place that stays off its control.
Box labelBox(const FieldRow& row);

// Whether the label's text fits `box` at type height `height`: on one line
// (centred vertically) for a label that does not wrap, else broken into
// lines at the box's width and set from the top, as close together as the
// characters allow.
bool labelFits(const FieldRow& row, const Box& box, int height, const LabelFont& font);

// The label's box and the largest type height, from the label's own height
// down to the smallest, at which its text fits (the smallest when none does).
LabelFit fitLabel(const FieldRow& row, const LabelFont& font);

}  // namespace forms
