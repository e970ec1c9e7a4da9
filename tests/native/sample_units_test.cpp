#include <gtest/gtest.h>

#include <set>
#include <string>

#include "checks/check.h"

#include "tools/sampledb/sample_units.h"
#include "ui/forms/choice_lists.h"

TEST(SampleUnits, ChoiceFieldsHoldItemsOfTheirLists) {
    sampledb::UnitMaker maker(7);
    for (int i = 0; i < 50; ++i) {
        const auto u = maker.next();
        for (const auto& list : forms::kChoiceLists) {
            const std::string& v = u[static_cast<std::size_t>(list.field - 1)];
            bool found = false;
            for (std::size_t k = 0; k < list.count; ++k) found = found || v == list.items[k];
            EXPECT_TRUE(found) << "field " << list.field << ": " << v;
        }
        EXPECT_FALSE(u[2].empty());  // every unit has a name
        EXPECT_NE(u[26].find_first_not_of("0123456789"), 0u);
    }
    sampledb::UnitMaker again(7);
    EXPECT_EQ(again.next(), sampledb::UnitMaker(7).next()) << "the same seed makes the same units";
}

// Sample databases exercise the checks as real ones would: most units are
// clean, and somewhere among them every rule is broken.
TEST(SampleUnits, MostAreCleanAndEveryRuleIsBrokenSomewhere) {
    sampledb::UnitMaker maker(11);
    const checks::RegionalFigures figures{2690, 24, 1.5};
    constexpr int kUnits = 3000;
    std::set<std::string> fired;
    int serious = 0;
    for (int i = 0; i < kUnits; ++i) {
        const checks::Findings f = checks::check(maker.next(), figures);
        serious += checks::summarize(f).serious > 0;
        for (const checks::Finding& finding : f.list) fired.insert(finding.rule->id);
    }
    EXPECT_GT(serious, kUnits * 10 / 100);
    EXPECT_LT(serious, kUnits * 25 / 100);
    for (const checks::Rule& rule : checks::kRules) EXPECT_EQ(fired.count(rule.id), 1u) << rule.id;
    EXPECT_EQ(fired.count(checks::kUnreadableNumber.id), 1u);
}
