#include "units/edit_merge.h"

namespace units {

EditMerge mergeEdit(const records::UnitTexts& original, const records::UnitTexts& current,
                    const records::UnitTexts& typed) {
    EditMerge m;
    m.merged = typed;
    for (std::size_t k = 0; k < typed.size(); ++k) {
        if (current[k] == original[k] || current[k] == typed[k]) continue;  // theirs unchanged, or the same change
        if (typed[k] == original[k])
            m.merged[k] = current[k];  // only they changed it
        else
            m.conflicts.push_back(static_cast<int>(k) + 1);
    }
    return m;
}

}  // namespace units
