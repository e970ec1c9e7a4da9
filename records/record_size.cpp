#include "records/record_size.h"

#include <algorithm>

#include "base/gbk.h"

namespace records {

std::size_t recordChars(const UnitTexts& values) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (kFields[k].maxChars > 0) n += base::gbkCharCount(values[k]);
    return n;
}

bool recordTooLarge(const UnitTexts& values, const UnitTexts* stored) {
    const std::size_t chars = recordChars(values);
    return chars > kMaxRecordChars && (!stored || chars > recordChars(*stored));
}

std::vector<int> longestFields(const UnitTexts& values, std::size_t count) {
    std::vector<int> fields;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (kFields[k].maxChars > 0 && !values[k].empty()) fields.push_back(static_cast<int>(k) + 1);
    auto chars = [&](int n) { return base::gbkCharCount(values[static_cast<std::size_t>(n - 1)]); };
    std::stable_sort(fields.begin(), fields.end(), [&](int a, int b) { return chars(a) > chars(b); });
    if (fields.size() > count) fields.resize(count);
    return fields;
}

}  // namespace records
