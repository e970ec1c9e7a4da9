// The file operations a merge needs, behind one seam: the system's (Win32 on
// Windows, POSIX natively) or a test's own.
//
// Where the database driver keeps POSIX locks (the stand-in's SQLite files
// under Wine), a process loses every lock it holds on a file when it closes
// any handle of that file. So nothing here opens the program's own database
// while its connection is open: facts() only asks the file system about the
// path, and the copy of the database is made while its connection lets go of it.
#pragma once

#include <string>
#include <string_view>

namespace merge {

struct FileFacts {
    bool exists = false;   // a file (not a folder) is there
    std::string fullPath;  // absolute and normalised, in long names
    // What tells this file from another whatever the path: its volume and
    // its number there; empty when the system cannot tell.
    std::string identity;
};

class Files {
public:
    virtual ~Files() = default;
    // What the file system says about the path, without opening the file.
    virtual FileFacts facts(const std::string& path) = 0;
    // Whether another program holds the file so that no reader may open it
    // (opened it exclusively). Opens the file: never for a file whose
    // database this process has open.
    virtual bool heldByAnother(const std::string& path) = 0;
    // Copies `from` to a new file `to`; false when `to` exists or the copy fails.
    virtual bool copy(const std::string& from, const std::string& to) = 0;
    virtual bool remove(const std::string& path) = 0;
};

// The system's file operations.
Files& systemFiles();

// Whether two names are the same as Windows compares file names: letter
// case aside (Latin, full-width Latin, Greek and Cyrillic letters of GBK),
// "/" and "\" alike.
bool samePathText(std::string_view a, std::string_view b);

// Whether the facts are of one file: the same full path, or the same identity.
bool sameFile(const FileFacts& a, const FileFacts& b);

// The folder part of a path (before its last "\" or "/"), "" when it has none.
std::string folderOf(std::string_view path);
// The separator a path uses: "\" unless it has only "/".
char separatorOf(std::string_view path);

}  // namespace merge
