// A merge as the program makes it under Windows: a part written through the
// driver's CREATE_DBV4, read as an exchanged file, and merged into the
// office's Access file after its copy, made while the office's connection
// lets go of the file.
#include <gtest/gtest.h>

#include <windows.h>

#include "merge/apply.h"
#include "merge/exchange_file.h"
#include "merge/part.h"
#include "merge/plan.h"
#include "support.h"
#include "tests/unit_database.h"
#include "units/listing.h"

using vo_test_files::taggedUnit;

TEST(Merge, APartOfOneOfficeMergedIntoAnother) {
    const std::string dir = testing_support::tempPath("merge");
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA((dir + "\\MDB").c_str(), nullptr);
    const std::string database = dir + "\\Database1.mdb", part = dir + "\\MDB\\张三.mdb";
    ASSERT_TRUE(vo_test_files::writeUnitDatabase(database, {taggedUnit("甲"), taggedUnit("乙")}));
    records::Connection office;
    ASSERT_TRUE(office.open(database));
    units::RecordRows officeRows, sent, received;
    units::readUnits(office, records::listingStatement(), officeRows);

    // The colleague's office: unit 乙 with another phone, and a new one.
    for (const auto& u : {taggedUnit("乙"), taggedUnit("丙")}) {
        const int r = sent.append(0);
        for (int k = 0; k < sent.kColumns; ++k) sent.setText(r, k, u[static_cast<std::size_t>(k)]);
    }
    sent.setText(0, 7, "新电话");
    ASSERT_EQ(merge::writePart(part, sent, merge::systemFiles()).kind, merge::PartOutcome::Kind::Written);
    EXPECT_EQ(merge::readExchangeFile(database, database, merge::systemFiles(), received).kind,
              merge::ExchangeRead::Kind::OwnDatabase);
    ASSERT_EQ(merge::readExchangeFile(part, database, merge::systemFiles(), received).kind,
              merge::ExchangeRead::Kind::Read);

    auto plan = merge::compare(officeRows, received);
    EXPECT_EQ(merge::decideAll(plan, merge::Match::Different, merge::Choice::Take), 1);
    EXPECT_EQ(merge::decideAll(plan, merge::Match::New, merge::Choice::Add), 1);
    merge::ApplyOptions options;
    options.databaseFile = database;
    SYSTEMTIME now;
    GetLocalTime(&now);
    options.now.tm_year = now.wYear - 1900, options.now.tm_mon = now.wMonth - 1, options.now.tm_mday = now.wDay;
    const merge::ApplyOutcome o = merge::apply(office, officeRows, received, plan, options);
    ASSERT_EQ(o.kind, merge::ApplyOutcome::Kind::Applied) << merge::message(o, received);
    EXPECT_EQ(o.backup.path.rfind(dir + "\\Database1-合并前备份-", 0), 0u) << o.backup.path;

    units::RecordRows merged, old;
    units::readUnits(office, records::listingStatement(), merged);
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged.text(1, 7), "新电话");
    EXPECT_EQ(merged.text(2, 2), "丙-3");
    records::Connection backup;
    ASSERT_TRUE(backup.open(o.backup.path));
    units::readUnits(backup, records::listingStatement(), old);
    ASSERT_EQ(old.size(), 2);
    EXPECT_EQ(old.text(1, 7), "乙-8");

    office.close();
    backup.close();
    for (const std::string& f : {database, part, o.backup.path}) DeleteFileA(f.c_str());
    RemoveDirectoryA((dir + "\\MDB").c_str());
    RemoveDirectoryA(dir.c_str());
}
