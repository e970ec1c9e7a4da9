#include "ui/checks/figure_store.h"

#include "ui/common/settings_file.h"

namespace checks_ui {

FigureTexts storedFigureTexts(const std::string& path) {
    FigureTexts texts;
    for (std::size_t i = 0; i < checks::kFigureCount; ++i)
        texts[i] = ui::profileText(path, checks::kFigureSection, checks::kFigureSettings[i].key);
    return texts;
}

checks::RegionalFigures loadFigures(const std::string& path) { return checks::figuresFrom(storedFigureTexts(path)); }

bool saveFigures(const std::string& path, const FigureValues& values) {
    FigureTexts wanted;
    for (std::size_t i = 0; i < checks::kFigureCount; ++i) {
        wanted[i] = checks::storedText(values[i]);
        ui::writeProfileText(path, checks::kFigureSection, checks::kFigureSettings[i].key, wanted[i]);
    }
    // What the writes report proves little; what reads back does.
    return storedFigureTexts(path) == wanted;
}

}  // namespace checks_ui
