// The regional figures in the program's settings file, read and written
// through the platform's private-profile functions.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "checks/figure_settings.h"

namespace checks_ui {

using FigureTexts = std::array<std::string, checks::kFigureCount>;
using FigureValues = std::array<std::optional<double>, checks::kFigureCount>;

// The texts kept in the file at `path`, in the order of kFigureSettings.
FigureTexts storedFigureTexts(const std::string& path);

// The figures kept in the file at `path`; none set when it has none.
checks::RegionalFigures loadFigures(const std::string& path);

// Keeps the values (a value not set as an empty text); true only when the
// file, read back, holds them.
bool saveFigures(const std::string& path, const FigureValues& values);

}  // namespace checks_ui
