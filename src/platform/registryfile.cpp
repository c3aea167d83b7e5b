#include "platform/registryfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Marks in the database header that say "this is our registry, in this layout".
constexpr std::uint32_t applicationId = 0x546F6C76; // "Tolv"
constexpr std::uint32_t schemaVersion = 1;
// Another process writing is waited for this long before a call gives up.
constexpr int busyTimeoutMs = 5000;

const char* const createKeys = "CREATE TABLE keys(id INTEGER PRIMARY KEY,"
                               " parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,"
                               " name TEXT NOT NULL, fold TEXT NOT NULL, UNIQUE(parent, fold))";
const char* const createVals =
    "CREATE TABLE vals(key INTEGER NOT NULL REFERENCES keys(id)"
    " ON DELETE CASCADE, name TEXT NOT NULL, fold TEXT NOT NULL,"
    " type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key, fold))";
// The roots' row ids are the key handles the registry gives for them.
const char* const insertRoots = "INSERT INTO keys(id, parent, name, fold) VALUES"
                                " (1, NULL, 'HKEY_CLASSES_ROOT', 'hkey_classes_root'),"
                                " (2, NULL, 'HKEY_CURRENT_USER', 'hkey_current_user'),"
                                " (3, NULL, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine')";

// What a database file holds, as far as we are concerned.
enum class Content {
    Blank,        // no tables and no marks: a fresh file, if we made it
    Ours,         // marked, this layout
    Unmarked,     // our tables exactly, from before files were marked
    OtherVersion, // marked, another layout
    Foreign,      // another program's
    Unreadable,   // could not be looked at (see the code)
};

struct Inspection {
    Content content = Content::Unreadable;
    int code = SQLITE_OK;
};

// One prepared statement, finalized on scope exit.
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    return Statement(stmt, &sqlite3_finalize);
}

std::optional<std::int64_t> singleNumber(sqlite3* db, const char* sql, int& code) {
    const Statement q = prepare(db, sql);
    code = q ? sqlite3_step(q.get()) : sqlite3_errcode(db);
    if (code != SQLITE_ROW)
        return std::nullopt;
    code = SQLITE_OK;
    return sqlite3_column_int64(q.get(), 0);
}

// Whether a text column holds `expected`, or is NULL when that is nullptr.
bool columnIs(sqlite3_stmt* stmt, int column, const char* expected) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return expected ? text && std::strcmp(text, expected) == 0 : text == nullptr;
}

// The schema holds exactly our two tables (and their automatic indexes), and
// the three roots exist.
bool hasOurLayout(sqlite3* db, int& code) {
    struct Entry {
        const char* type;
        const char* name;
        const char* table;
        const char* sql; // nullptr for an automatic index
    };
    static const Entry expected[] = {
        {"table", "keys", "keys", createKeys},
        {"index", "sqlite_autoindex_keys_1", "keys", nullptr},
        {"index", "sqlite_autoindex_vals_1", "vals", nullptr},
        {"table", "vals", "vals", createVals},
    };
    const Statement q =
        prepare(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
    if (!q) {
        code = sqlite3_errcode(db);
        return false;
    }
    for (const Entry& entry : expected) {
        code = sqlite3_step(q.get());
        if (code != SQLITE_ROW)
            return false;
        if (!columnIs(q.get(), 0, entry.type) || !columnIs(q.get(), 1, entry.name) ||
            !columnIs(q.get(), 2, entry.table) || !columnIs(q.get(), 3, entry.sql))
            return false;
    }
    code = sqlite3_step(q.get());
    if (code != SQLITE_DONE)
        return false;
    const auto roots = singleNumber(db,
                                    "SELECT count(*) FROM keys WHERE parent IS NULL AND ("
                                    "(id = 1 AND name = 'HKEY_CLASSES_ROOT') OR"
                                    " (id = 2 AND name = 'HKEY_CURRENT_USER') OR"
                                    " (id = 3 AND name = 'HKEY_LOCAL_MACHINE'))",
                                    code);
    return roots == 3;
}

Inspection inspect(sqlite3* db) {
    Inspection result;
    const auto id = singleNumber(db, "PRAGMA application_id", result.code);
    if (!id)
        return result;
    const auto version = singleNumber(db, "PRAGMA user_version", result.code);
    if (!version)
        return result;
    const auto entries = singleNumber(db, "SELECT count(*) FROM sqlite_master", result.code);
    if (!entries)
        return result;
    if (*id != 0 && std::uint32_t(*id) != applicationId) {
        result.content = Content::Foreign;
        return result;
    }
    if (*id == 0 && *version == 0 && *entries == 0) {
        result.content = Content::Blank;
        return result;
    }
    const bool ourLayout = hasOurLayout(db, result.code);
    if (result.code != SQLITE_OK && result.code != SQLITE_ROW && result.code != SQLITE_DONE)
        return result;
    result.code = SQLITE_OK;
    if (*id == 0)
        result.content = ourLayout && *version == 0 ? Content::Unmarked : Content::Foreign;
    else
        result.content =
            ourLayout && *version == schemaVersion ? Content::Ours : Content::OtherVersion;
    return result;
}

// Looks at a database through a read-only connection, which never changes
// the file (not even to roll back another program's unfinished write).
Inspection inspectReadOnly(const QString& file) {
    sqlite3* db = nullptr;
    Inspection result;
    result.code =
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (result.code == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyTimeoutMs);
        result = inspect(db);
    }
    sqlite3_close(db);
    return result;
}

// The marks in the first 100 bytes of an SQLite file, read without SQLite so
// that a file of another program is never opened for writing.
struct FileHeader {
    bool readable = false;
    QString error;
    qint64 size = 0;
    bool sqlite = false;
    std::uint32_t applicationId = 0;
    std::uint32_t userVersion = 0;
};

FileHeader readHeader(const QString& file) {
    FileHeader header;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        header.error = in.errorString();
        return header;
    }
    header.readable = true;
    header.size = in.size();
    const QByteArray bytes = in.read(100);
    header.sqlite =
        bytes.size() == 100 && bytes.startsWith(QByteArrayView("SQLite format 3\0", 16));
    if (header.sqlite) {
        header.userVersion = qFromBigEndian<std::uint32_t>(bytes.constData() + 60);
        header.applicationId = qFromBigEndian<std::uint32_t>(bytes.constData() + 68);
    }
    return header;
}

QString describe(const Inspection& inspection) {
    switch (inspection.content) {
    case Content::Foreign:
    case Content::Blank:
        return QStringLiteral("it is another program's database");
    case Content::OtherVersion:
        return QStringLiteral("it was made by another version of this program");
    case Content::Ours:
    case Content::Unmarked:
    case Content::Unreadable:
        break;
    }
    return QString::fromUtf8(sqlite3_errstr(inspection.code));
}

int run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Makes a fresh file our registry, or marks one of ours from before files
// were marked. Anything else needs nothing.
int prepareLayout(sqlite3* db, Content content) {
    if (content != Content::Blank && content != Content::Unmarked)
        return SQLITE_OK;
    if (content == Content::Blank) {
        for (const char* sql : {createKeys, createVals, insertRoots}) {
            if (const int rc = run(db, sql); rc != SQLITE_OK)
                return rc;
        }
    }
    const QByteArray mark = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2")
                                .arg(applicationId)
                                .arg(schemaVersion)
                                .toLatin1();
    return run(db, mark.constData());
}

bool isAccepted(Content content) {
    return content == Content::Blank || content == Content::Ours || content == Content::Unmarked;
}

// Opens the file for writing and looks at it again under the write lock (it
// may have changed since it was first looked at, and two starts at once must
// not both make the tables); then makes or marks our tables where that is due.
Inspection openForWriting(const QString& file, bool fresh, sqlite3*& db) {
    Inspection look;
    look.code = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (look.code == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyTimeoutMs);
        look.code = run(db, "PRAGMA foreign_keys = ON");
    }
    const bool writable = look.code == SQLITE_OK && !sqlite3_db_readonly(db, "main");
    if (look.code == SQLITE_OK)
        look.code = run(db, writable ? "BEGIN IMMEDIATE" : "BEGIN");
    if (look.code != SQLITE_OK)
        return look;
    look = inspect(db);
    // An empty database we did not just make is someone else's.
    if (look.content == Content::Blank && !fresh)
        look.content = Content::Foreign;
    if (look.code == SQLITE_OK && look.content == Content::Blank && !writable)
        look.code = SQLITE_READONLY;
    else if (look.code == SQLITE_OK && writable)
        look.code = prepareLayout(db, look.content);
    if (look.code == SQLITE_OK && isAccepted(look.content))
        look.code = run(db, "COMMIT");
    if (look.code != SQLITE_OK || !isAccepted(look.content))
        run(db, "ROLLBACK");
    return look;
}

bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

RegistryFile refused(const QString& reason, bool transient = false) {
    RegistryFile result;
    result.problem = reason;
    result.transient = transient;
    return result;
}

} // namespace

RegistryFile openRegistryFile(const QString& file) {
    const QFileInfo info(file);
    if (info.isDir())
        return refused(QStringLiteral("it is a folder"));
    const bool fresh = !info.exists() || info.size() == 0;
    if (fresh) {
        QDir().mkpath(info.absolutePath());
    } else {
        const FileHeader header = readHeader(file);
        if (!header.readable)
            return refused(header.error);
        if (!header.sqlite)
            return refused(QStringLiteral("it is not an SQLite database"));
        if (header.applicationId == 0) {
            // Perhaps ours from before files were marked: look without writing.
            const Inspection look = inspectReadOnly(file);
            if (look.content == Content::Unreadable && !isBusy(look.code))
                return refused(QStringLiteral("it cannot be checked to be this program's (%1)")
                                   .arg(describe(look)));
            if (look.content != Content::Unmarked)
                return refused(describe(look), isBusy(look.code));
        } else if (header.applicationId != applicationId) {
            return refused(describe({Content::Foreign}));
        } else if (header.userVersion != schemaVersion) {
            return refused(describe({Content::OtherVersion}));
        }
    }

    RegistryFile opened;
    const Inspection look = openForWriting(file, fresh, opened.db);
    if (look.code != SQLITE_OK || !isAccepted(look.content)) {
        sqlite3_close(opened.db);
        return refused(describe(look), isBusy(look.code));
    }
    return opened;
}
