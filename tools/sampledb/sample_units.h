// Fictional employer units for sample and benchmark databases: choice-box
// fields take items of their lists, the others plausible names and numbers.
// The staff, contract, working-hours, wage and insurance figures of a unit
// agree with each other as a careful inspector types them; about one unit in
// six breaks a rule the checks know (a likely violation, a contradiction or
// a figure typed so that it cannot be read), and some type their figures
// with unit words or full-width digits.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "records/sql_text.h"

namespace sampledb {

class UnitMaker {
public:
    explicit UnitMaker(std::uint32_t seed = 20121) : rng_(seed) {}
    records::UnitTexts next();

private:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) { return items[between(0, static_cast<int>(N) - 1)]; }
    std::string digits(int n);
    std::string person();
    std::string company();
    std::string address();
    std::string phone(bool mobile);
    void figures(records::UnitTexts& u, int staff);
    void breakARule(records::UnitTexts& u);
    void typeLoosely(records::UnitTexts& u);

    std::mt19937 rng_;
    int serial_ = 0;
};

}  // namespace sampledb
