// vo-sampledb: creates the unit database file and fills it with fictional units.
//   vo-sampledb [--db PATH] [--units N] [--seed S] [--replace]
//   vo-sampledb --connect TEXT [--units N] [--seed S]
//   vo-sampledb --server-schema
// The file is made through the Access driver's CREATE_DBV4 (the stand-in on
// Linux hosts makes an SQLite file), the table through ordinary DDL.
// --connect fills the unit table of a server made with the server schema;
// --server-schema prints that script in UTF-8.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <unistd.h>
#endif
#include <odbcinst.h>

#include "records/connection.h"
#include "records/server_schema.h"
#include "records/sql_text.h"
#include "tools/sampledb/sample_units.h"

namespace {

// The driver wants a full path: a relative one has no directory to stand in.
std::string absolutePath(const std::string& path) {
#ifdef _WIN32
    char full[MAX_PATH];
    return _fullpath(full, path.c_str(), MAX_PATH) ? full : path;
#else
    if (!path.empty() && path[0] == '/') return path;
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
#endif
}

bool fileExists(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

bool createFile(const std::string& path) {
    return SQLConfigDataSource(nullptr, ODBC_ADD_DSN, records::kAccessDriver,
                               records::createDatabaseAttributes(path).c_str());
}

bool createTable(records::Connection& db) { return db.execute(records::tableDefinition()) == 1; }

// GBK text in UTF-8.
std::string utf8(const std::string& gbk) {
#ifdef _WIN32
    std::wstring wide(gbk.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(), static_cast<int>(wide.size()))));
    std::string out(wide.size() * 3, '\0');
    out.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                            out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
#else
    iconv_t cd = iconv_open("UTF-8", "GBK");
    std::string in = gbk, out(gbk.size() * 2, '\0');
    char* src = in.data();
    char* dst = out.data();
    std::size_t left = in.size(), room = out.size();
    iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
#endif
}

// A new database file at `path` with the unit table, opened on `db`.
bool makeFile(records::Connection& db, const std::string& path, bool replace) {
    if (fileExists(path)) {
        if (!replace) {
            std::fprintf(stderr, "vo-sampledb: %s exists; --replace makes it anew\n", path.c_str());
            return false;
        }
        std::remove(path.c_str());
    }
    if (!createFile(path)) {
        std::fprintf(stderr, "vo-sampledb: the Access driver could not create %s\n", path.c_str());
        return false;
    }
    if (!db.open(path) || !createTable(db)) {
        std::fprintf(stderr, "vo-sampledb: could not make the table in %s\n", path.c_str());
        return false;
    }
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: vo-sampledb [--db PATH] [--units N] [--seed S] [--replace]\n"
                 "       vo-sampledb --connect TEXT [--units N] [--seed S]\n"
                 "       vo-sampledb --server-schema\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = "Database1.mdb";
    std::string connect;
    long units = 300;
    unsigned long seed = 20121;
    bool replace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--db" && hasValue) {
            path = argv[++i];
        } else if (a == "--units" && hasValue) {
            units = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--seed" && hasValue) {
            seed = std::strtoul(argv[++i], nullptr, 10);
        } else if (a == "--replace") {
            replace = true;
        } else if (a == "--connect" && hasValue) {
            connect = argv[++i];
        } else if (a == "--server-schema") {
            const std::string script = utf8(records::serverSchema("UTF8"));
            std::fwrite(script.data(), 1, script.size(), stdout);
            return 0;
        } else {
            return usage();
        }
    }
    if (units < 0) return usage();
    records::Connection db;
    if (!connect.empty()) {
        path = "the server";
        if (!db.openWith(connect)) {
            std::fprintf(stderr, "vo-sampledb: could not connect with %s\n", connect.c_str());
            return 1;
        }
    } else if (!makeFile(db, absolutePath(path), replace)) {
        return 1;
    }
    sampledb::UnitMaker maker(static_cast<std::uint32_t>(seed));
    db.setAutoCommit(false);
    for (long i = 0; i < units; ++i) {
        if (!db.execute(records::insertStatement(maker.next()))) {
            std::fprintf(stderr, "vo-sampledb: insert %ld failed\n", i + 1);
            return 1;
        }
        if ((i + 1) % 5000 == 0) db.commit();
    }
    db.commit();
    db.setAutoCommit(true);
    std::printf("%s: %ld units\n", path.c_str(), units);
    return 0;
}
