// Two programs on one database, an Access file and a database of the
// PostgreSQL server: this test's window is one, a copy of the program
// started in the database's folder is the other.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "child_scenarios.h"
#include "record_form_fixture.h"
#include "transfer_window_fixture.h"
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
// that unit's phone and saves. The first program's user changed the name
// and the phone too: the save shows the phone alone, with both values (the
// name is the user's own change, the rest nobody's); No takes their phone
// into the form, and the next save stores both programs' changes. Nothing
// is lost on either side. (Enter and Yes: record_form_save_test.cpp.)
TEST_P(TwoProgramsTest, TheSecondSaveOfAUnitShowsTheFirstAndLosesNothing) {
    makeUnits(1);
    openWithForms();
    select(0);
    press(MainWindow::kEdit);
    RecordForm& form = *editForm();
    form.writeField(3, "我的名称");
    form.writeField(8, "我的电话");
    {
        ChildProgram other("edit-first-unit", programBesideDatabase());
        EXPECT_EQ(other.exitCode(30000), 0u);
        EXPECT_EQ(readFile(other.marker), "saved\ncleanup\n");
    }
    auto theirs = taggedUnit("单位1");
    theirs[7] = kOtherProgramsPhone;
    {
        MessageBoxes boxes({IDNO});  // take their phone into the form
        click(form.control(RecordForm::kAction));
        ASSERT_EQ(boxes.shown().size(), 1u);
        const std::string& shown = boxes.shown()[0].text;
        EXPECT_NE(shown.find(std::string("法定代表人联系电话\r\n    原来是：单位1-8\r\n    他人改为：") + kOtherProgramsPhone +
                             "\r\n    您改为：我的电话"),
                  std::string::npos)
            << shown;
        EXPECT_EQ(shown.find("单位名称"), std::string::npos) << shown;
        EXPECT_EQ(stored(1), theirs);
        ASSERT_TRUE(form.exists());
        EXPECT_EQ(form.readField(8), kOtherProgramsPhone);
        EXPECT_EQ(form.readField(3), "我的名称") << "the user's own change stays";
    }
    {
        MessageBoxes boxes;
        click(form.control(RecordForm::kAction));  // no conflict left
        EXPECT_TRUE(boxes.shown().empty());
    }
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
    auto changed = taggedUnit("单位1");
    changed[7] = "新电话";
    EXPECT_EQ(store.update(1, taggedUnit("单位1"), changed).kind, units::SaveOutcome::Kind::Saved);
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

namespace {

// The names (field 3) of the units a database file holds.
std::vector<std::string> unitNames(const std::string& path) {
    std::vector<std::string> names;
    records::Connection db;
    if (!db.open(path)) return names;
    records::Result r(db, records::listingStatement());
    for (r.first(); !r.atEnd(); r.next()) names.push_back(records::textForm(r.read("单位名称")));
    std::sort(names.begin(), names.end());
    return names;
}

using UploadTest = RecordFormTest;

}  // namespace

// The office's usual exchange while other inspectors work on the same
// file: this program uploads the live Database1.mdb to the FTP server while
// another program has it open; both save and the other closes; a third
// program starts, and it and this one save; all close. No unit is lost,
// each program sees the others' units, and the uploaded file holds every
// unit saved before the upload.
TEST_F(UploadTest, UploadingTheLiveFileCostsNoUnit) {
    ASSERT_TRUE(exists(kFtpRoot + "\\.ready")) << "no FTP server";
    makeUnits(1);
    openWithForms();
    std::vector<std::string> all = {taggedUnit("单位1")[2]};
    auto saveHere = [&](const std::string& tag) {
        EXPECT_EQ(window_->store().add(taggedUnit(tag)).kind, units::SaveOutcome::Kind::Saved) << tag;
        all.push_back(taggedUnit(tag)[2]);
    };
    // Another program saves a unit "<tag>1", and "<tag>2" when told, then closes.
    auto startOther = [&](const std::string& tag) {
        auto other = std::make_unique<ChildProgram>("save-twice", programBesideDatabase(), "--tag=" + tag);
        EXPECT_TRUE(TwoProgramsTest::marked(*other, "saved " + tag + "1", 30000)) << readFile(other->marker);
        EXPECT_TRUE(TwoProgramsTest::marked(*other, "units " + std::to_string(all.size() + 1), 100))
            << "it sees every unit saved so far: " << readFile(other->marker);
        all.push_back(taggedUnit(tag + "1")[2]);
        return other;
    };
    auto closeOther = [&](std::unique_ptr<ChildProgram> other, const std::string& tag) {
        writeFile(other->marker + ".go", "");
        EXPECT_EQ(other->exitCode(30000), 0u);
        EXPECT_TRUE(TwoProgramsTest::marked(*other, "saved " + tag + "2", 100)) << readFile(other->marker);
        EXPECT_TRUE(TwoProgramsTest::marked(*other, "units " + std::to_string(all.size() + 1), 100))
            << "it sees every unit saved so far: " << readFile(other->marker);
        DeleteFileA((other->marker + ".go").c_str());
        all.push_back(taggedUnit(tag + "2")[2]);
    };

    saveHere("上传前");
    auto b = startOther("B");

    Browse::reset();
    Browse::chosen = path_;
    const auto oldBrowse = ui::shell::setBrowseFunction(&Browse::browse);
    const auto oldPathOf = ui::shell::setPathOfItemFunction(&Browse::pathOf);
    net::FtpSession ftp;
    {
        net::TransferWindow transfer(ftp, [this](const std::function<void()>& work) { window_->withDatabaseClosed(work); });
        ASSERT_TRUE(transfer.create(nullptr));
        using T = net::TransferWindow;
        SendMessageA(transfer.control(T::kAddress), IPM_SETADDRESS, 0, MAKEIPADDRESS(127, 0, 0, 1));
        SetWindowTextA(transfer.control(T::kAccount), "vo");
        SetWindowTextA(transfer.control(T::kPassword), "secret");
        SetWindowTextA(transfer.control(T::kFileName), "live");
        click(transfer.control(T::kUpload));
        EXPECT_EQ(text(transfer.control(T::kResult)), kUploaded);
    }
    ftp.close();
    ui::shell::setBrowseFunction(oldBrowse);
    ui::shell::setPathOfItemFunction(oldPathOf);
    std::vector<std::string> uploaded = all;
    std::sort(uploaded.begin(), uploaded.end());
    const std::string copy = tempPath("uploaded.mdb");
    ASSERT_TRUE(CopyFileA((kFtpRoot + "\\withroot\\wwwroot\\live.mdb").c_str(), copy.c_str(), FALSE));
    EXPECT_EQ(unitNames(copy), uploaded) << "the uploaded file holds every unit saved before";
    DeleteFileA(copy.c_str());

    saveHere("上传后");
    closeOther(std::move(b), "B");
    auto c = startOther("C");
    saveHere("C启动后");
    closeOther(std::move(c), "C");
    window_->fullListing();
    EXPECT_EQ(rowsShown(), static_cast<int>(all.size())) << "this program sees every unit";
    window_.reset();  // this program closes too
    std::sort(all.begin(), all.end());
    EXPECT_EQ(unitNames(path_), all);
}

INSTANTIATE_TEST_SUITE_P(Databases, TwoProgramsTest, testing::Values(Database::AccessFile, Database::Server),
                         databaseName);
