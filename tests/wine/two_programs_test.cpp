// Two programs on one database, an Access file and a database of the
// PostgreSQL server: this test's window is one, a copy of the program
// started in the database's folder is the other.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "child_scenarios.h"
#include "record_form_fixture.h"
#include "units/unit_store.h"

using namespace testing_support;
using forms::RecordForm;
using ui::MainWindow;

namespace {

class TwoProgramsTest : public OnEachDatabase<RecordFormTest> {
public:
    // Waits until the other program marked `what`.
    static bool marked(ChildProgram& run, const std::string& what, int ms) {
        return pumpUntil([&] { return readFile(run.marker).find(what + "\n") != std::string::npos; }, ms);
    }
    // Copies the units until there are `n` (numbered 1 to n), one statement a time.
    void growTo(int n) {
        std::string names;
        for (const auto& f : records::kFields) names += (names.empty() ? "" : ",") + records::bracketedName(f);
        const std::string copy = std::string("insert into ") + records::kTable + " (" + names + ") select " + names +
                                 " from " + records::kTable + " where " + records::kIdColumn + "<=";
        records::Connection db;
        ASSERT_TRUE(db.openWith(connection_));
        for (int units = 1; units < n; units += std::min(units, n - units))
            ASSERT_EQ(db.execute(copy + std::to_string(std::min(units, n - units))), 1);
    }
};

}  // namespace

// One program's edit form is open on a unit while the other program changes
// that unit and saves: the first save then shows what the other stored and
// lets the user choose; nothing is lost on either side. (Saving over their
// change, the Yes answer, is covered with the store's own tests.)
TEST_P(TwoProgramsTest, TheSecondSaveOfAUnitShowsTheFirstAndLosesNothing) {
    makeUnits(1);
    openWithForms();
    select(0);
    press(MainWindow::kEdit);
    RecordForm& form = *editForm();
    form.writeField(3, "我的名称");
    {
        ChildProgram other("edit-first-unit", programBesideDatabase());
        EXPECT_EQ(other.exitCode(30000), 0u);
        EXPECT_EQ(readFile(other.marker), "saved\ncleanup\n");
    }
    auto theirs = unit("单位1");
    theirs[7] = kOtherProgramsPhone;
    {
        MessageBoxes boxes({IDCANCEL});
        click(form.control(RecordForm::kAction));
        ASSERT_EQ(boxes.shown().size(), 1u);
        const std::string& shown = boxes.shown()[0].text;
        EXPECT_NE(shown.find(std::string("法定代表人联系电话\r\n    现在是：") + kOtherProgramsPhone + "\r\n    您填的：单位1-8"),
                  std::string::npos)
            << shown;
        EXPECT_EQ(boxes.shown()[0].style, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONWARNING));
        EXPECT_EQ(stored(1), theirs);
        EXPECT_EQ(form.readField(3), "我的名称");
        EXPECT_EQ(form.readField(8), "单位1-8") << "cancel keeps every entry";
    }
    {
        MessageBoxes boxes({IDNO});  // take their change into the form
        click(form.control(RecordForm::kAction));
        ASSERT_TRUE(form.exists());
        EXPECT_EQ(form.readField(8), kOtherProgramsPhone);
        EXPECT_EQ(form.readField(3), "我的名称") << "the user's own change stays";
    }
    click(form.control(RecordForm::kAction));  // no conflict left
    EXPECT_FALSE(form.exists());
    auto both = theirs;
    both[2] = "我的名称";
    EXPECT_EQ(stored(1), both);
    EXPECT_EQ(rowTexts(0), both);
}

// A save in one program does not wait for another program's search through
// a hundred thousand units: it is done while that search has read only a
// part of them, and the search then lists every unit.
TEST_P(TwoProgramsTest, ASaveGoesThroughWhileAnotherProgramSearches) {
    constexpr int kUnits = 100000;
    makeUnits(1);
    growTo(kUnits);
    ChildProgram other("search", programBesideDatabase());
    ASSERT_TRUE(marked(other, "searching", 60000)) << readFile(other.marker);
    records::Connection db;
    ASSERT_TRUE(db.openWith(connection_));
    units::RecordRows rows;
    units::UnitStore store(db, rows);
    auto changed = unit("单位1");
    changed[7] = "新电话";
    EXPECT_EQ(store.update(1, unit("单位1"), changed).kind, units::SaveOutcome::Kind::Saved);
    const std::string saved = other.marker + ".saved";
    writeFile(saved, "");  // the other program notes how far its search has come
    EXPECT_TRUE(marked(other, "searched " + std::to_string(kUnits), 120000)) << "the search lists every unit";
    EXPECT_EQ(other.exitCode(30000), 0u);
    DeleteFileA(saved.c_str());
    const std::string marks = readFile(other.marker);
    const auto at = marks.find("saved at row ");
    ASSERT_NE(at, std::string::npos) << "the save waited until the other program's search had ended: " << marks;
    EXPECT_LT(std::stoi(marks.substr(at + 13)), kUnits / 2) << marks;
    EXPECT_EQ(stored(1), changed);
}

INSTANTIATE_TEST_SUITE_P(Databases, TwoProgramsTest, testing::Values(Database::AccessFile, Database::Server),
                         databaseName);
