// A database file with nothing in it, for tests that need one without the
// unit table: the smallest SQLite file, one page with the file header and an
// empty schema (an empty file is not a database).
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace vo_test_files {

inline bool writeEmptyDatabase(const std::string& path) {
    std::string page(4096, '\0');
    const std::string header("SQLite format 3\0", 16);
    page.replace(0, header.size(), header);
    const struct {
        std::size_t at;
        unsigned char byte;
    } set[] = {
        {16, 0x10},                        // page size 4096, big-endian
        {18, 1},    {19, 1},               // rollback journal
        {21, 64},   {22, 32},  {23, 32},   // payload fractions
        {27, 1},                           // change counter
        {31, 1},                           // one page
        {95, 1},                           // the counter the version below belongs to
        {97, 0x2e}, {98, 0x63}, {99, 0x01},  // written by SQLite 3.40.1
        {100, 0x0d},                       // the schema's page: an empty table leaf
        {105, 0x10},                       // its content starts at 4096
    };
    for (const auto& s : set) page[s.at] = static_cast<char>(s.byte);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace vo_test_files
