// A part of the office's units written to a new database file through the
// driver, and read back as a colleague's program reads an exchanged file.
#include <gtest/gtest.h>

#include <filesystem>

#include "merge/exchange_file.h"
#include "merge/part.h"
#include "tests/temp_folder.h"
#include "tests/unit_database.h"

namespace fs = std::filesystem;
using Kind = merge::PartOutcome::Kind;

namespace {

class PartTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        path_ = dir_ + "/给李四.mdb";
        auto odd = vo_test_files::taggedUnit("乙");
        odd[2] = "O'Brien | 100% [x]";
        odd[70] = "第一行\r\n" + std::string(5000, 'R');
        units_ = {vo_test_files::taggedUnit("甲"), odd, records::UnitTexts{}};
        // Listed after a search: numbers with gaps.
        for (std::size_t i = 0; i < units_.size(); ++i) {
            const int r = listed_.append(static_cast<std::int32_t>(10 * i + 7));
            for (int k = 0; k < listed_.kColumns; ++k) listed_.setText(r, k, units_[i][static_cast<std::size_t>(k)]);
        }
    }
    vo_test_files::TempFolder folder_;
    const std::string dir_ = folder_.path();
    std::string path_;
    std::vector<records::UnitTexts> units_;
    units::RecordRows listed_;
};

}  // namespace

TEST_F(PartTest, TheListedUnitsAreWrittenAndReadBack) {
    int told = 0;
    const merge::PartOutcome o = merge::writePart(path_, listed_, merge::systemFiles(), [&](int done, int total) {
        EXPECT_EQ(total, 3);
        EXPECT_EQ(done, ++told);
        return true;
    });
    ASSERT_EQ(o.kind, Kind::Written) << merge::message(o, path_, listed_);
    EXPECT_EQ(o.written, 3);
    units::RecordRows back;
    ASSERT_EQ(merge::readExchangeFile(path_, "", merge::systemFiles(), back).kind, merge::ExchangeRead::Kind::Read);
    ASSERT_EQ(back.size(), 3);
    for (int r = 0; r < back.size(); ++r) {
        EXPECT_EQ(back.recordNumber(r), r + 1) << "the new file numbers its units anew";
        for (int k = 0; k < back.kColumns; ++k) EXPECT_EQ(back.text(r, k), listed_.text(r, k)) << r << " " << k;
    }
    // Never over a file that is there.
    EXPECT_EQ(merge::writePart(path_, listed_, merge::systemFiles()).kind, Kind::Exists);
    back.clear();
    ASSERT_EQ(merge::readExchangeFile(path_, "", merge::systemFiles(), back).kind, merge::ExchangeRead::Kind::Read);
    EXPECT_EQ(back.size(), 3);
}

TEST_F(PartTest, NoFileIsLeftWhenTheUnitsAreNotAllWritten) {
    const struct {
        const char* what;
        std::function<void(units::RecordRows&)> change;
        std::function<bool(int, int)> progress;
        Kind kind;
        int tooLongField = 0;  // TooLong: the field named, 0 for the whole record
    } cases[] = {
        {"a value too long for the file", [](units::RecordRows& rows) { rows.setText(1, 12, std::string(256, 'x')); },
         nullptr, Kind::TooLong, 13},
        {"a unit larger than the Access driver's record",
         [](units::RecordRows& rows) {
             for (int k = 30; k < 40; ++k) rows.setText(1, k, std::string(210, 'z'));  // 2,100 characters
         },
         nullptr, Kind::TooLong},
        {"cancelled", nullptr, [](int done, int) { return done < 2; }, Kind::Stopped},
        {"a folder that is not there", nullptr, nullptr, Kind::NotMade},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        units::RecordRows rows = listed_;
        if (c.change) c.change(rows);
        const std::string path = c.kind == Kind::NotMade ? dir_ + "/没有/新.mdb" : path_;
        const merge::PartOutcome o = merge::writePart(path, rows, merge::systemFiles(), c.progress);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(merge::message(o, path, rows).empty());
        if (o.kind == Kind::TooLong) {
            ASSERT_EQ(o.tooLong.size(), 1u);
            EXPECT_EQ(o.tooLong[0].fileRow, 1);
            EXPECT_EQ(o.tooLong[0].field, c.tooLongField);
        }
    }
}
