#pragma once

namespace testing_support {

// What the scenario "edit-first-unit" types as the first unit's phone
// (field 8) before it saves; and what "search" searches for.
inline constexpr char kOtherProgramsPhone[] = "另一个程序填的电话";
inline constexpr char kBusySearch[] = "单位";

// Runs one whole-program scenario and returns its exit code. A scenario
// writes what it observes (such as the clean-up) to the file given with --marker=.
int runChildScenario(const char* name, int argc, char** argv);

}  // namespace testing_support
