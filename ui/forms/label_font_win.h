// The record form labels' bold type as this system draws it, measured for
// fitting the labels into their places.
#pragma once

#include "ui/forms/label_fit.h"

namespace forms {

LabelFont systemLabelFont();

}  // namespace forms
