#include <gtest/gtest.h>

#include <set>
#include <string>

#include "checks/rules.h"
#include "records/schema.h"
#include "ui/forms/choice_lists.h"

// The table as a whole: every rule can be told apart, explained and traced
// to its source, and reads fields that exist, each as what the forms let
// the user enter there.
TEST(Rules, EveryRowIsCompleteAndNamesRealFields) {
    std::set<std::string> ids;
    for (std::size_t r = 0; r < checks::kRuleCount; ++r) {
        const checks::Rule& rule = checks::kRules[r];
        SCOPED_TRACE(rule.id);
        EXPECT_TRUE(ids.insert(rule.id).second) << "ids are unique";
        const auto expected = rule.id[0] == 'A'   ? checks::Severity::Contradiction
                              : rule.id[0] == 'B' ? checks::Severity::LikelyViolation
                                                  : checks::Severity::Information;
        EXPECT_EQ(rule.severity, expected);
        ASSERT_TRUE(rule.messages[0]);
        EXPECT_GT(std::string(rule.messages[0]).size(), 4u);
        ASSERT_TRUE(rule.source);
        EXPECT_GT(std::string(rule.source).size(), 4u);
        EXPECT_TRUE(rule.test);
        const checks::RuleFields& fields = checks::ruleFields()[r];
        const std::size_t uses = fields.count;
        ASSERT_GT(uses, 0u);
        EXPECT_TRUE(fields.known);
        for (std::size_t u = 0; u < uses; ++u) {
            const int field = fields.number[u];
            ASSERT_GT(field, 0) << rule.uses[u].field << " is no field";
            EXPECT_STREQ(records::field(field).name, rule.uses[u].field);
            const forms::ChoiceList* list = forms::choiceListFor(field);
            const bool yesNo = list && list->count == 2 && std::string(list->items[0]) == "是" &&
                               std::string(list->items[1]) == "否";
            EXPECT_EQ(rule.uses[u].as == checks::As::Answer, yesNo) << rule.uses[u].field;
            if (rule.uses[u].as == checks::As::Number) {
                EXPECT_FALSE(list) << rule.uses[u].field;
            }
            // A field is read one way by every rule: a check reads it once.
            if (rule.uses[u].as != checks::As::Text) {
                for (const checks::FieldRead& read : checks::fieldReads()) {
                    if (read.field == field) {
                        EXPECT_EQ(read.as, rule.uses[u].as) << rule.uses[u].field;
                    }
                }
            }
            // The abolished certificate for Taiwan, Hong Kong and Macao is read by no rule.
            EXPECT_STRNE(rule.uses[u].field, "已办理<台港澳人员就业证>人数");
        }
    }
    for (const checks::Rule* rule : {&checks::kUnreadableNumber, &checks::kUnreadableAnswer}) {
        EXPECT_TRUE(ids.insert(rule->id).second) << rule->id;
        EXPECT_EQ(rule->severity, checks::Severity::Information);
        EXPECT_TRUE(rule->messages[0] && rule->source);
    }
}
