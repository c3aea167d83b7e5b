#include "platform/registry.h"

#include "platform/utf16.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <vector>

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
const char* const insertRoots = "INSERT INTO keys(id, parent, name, fold) VALUES"
                                " (1, NULL, 'HKEY_CLASSES_ROOT', 'hkey_classes_root'),"
                                " (2, NULL, 'HKEY_CURRENT_USER', 'hkey_current_user'),"
                                " (3, NULL, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine')";

// Root keys have fixed row ids so that a key handle is just a row id.
constexpr std::int64_t rootId(RegRoot root) {
    switch (root) {
    case RegRoot::ClassesRoot:
        return 1;
    case RegRoot::CurrentUser:
        return 2;
    case RegRoot::LocalMachine:
        return 3;
    }
    return 0;
}

QString fold(const QString& name) {
    return name.toCaseFolded();
}

// Codes that say the database itself cannot be used, as opposed to one call
// being wrong (a value written to a key deleted meanwhile).
bool isDatabaseProblem(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

} // namespace

// One prepared statement, finalized on scope exit. Failures are counted by
// the registry it belongs to, when it has one.
class Registry::Statement {
public:
    // Opens the registry's database first when an earlier try found it locked.
    Statement(Registry& registry, const char* sql)
        : Statement(registry.ready() ? registry.m_db : nullptr, sql) {
        m_owner = &registry;
        if (!m_stmt)
            registry.failed(m_db ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN);
    }
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return m_stmt != nullptr; }
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(m_stmt, index, value); }
    void bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // `data` must outlive the next step: large values are not copied.
    void bindBlob(int index, const QByteArray& data) {
        // A zero-length blob must still be a blob, not NULL.
        sqlite3_bind_blob64(m_stmt, index, data.constData() ? data.constData() : "",
                            sqlite3_uint64(data.size()), SQLITE_STATIC);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() {
        if (!m_stmt)
            return SQLITE_ERROR;
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && m_owner)
            m_owner->failed(rc);
        return rc;
    }
    bool run() { return step() == SQLITE_DONE; }
    // Makes the statement ready to run again with new bindings.
    void reset() { sqlite3_reset(m_stmt); }

    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    std::int64_t int64(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column));
    }
    QByteArray blob(int column) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(p, sqlite3_column_bytes(m_stmt, column));
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    Registry* m_owner = nullptr;
};

namespace {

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

std::optional<std::int64_t> singleNumber(sqlite3* db, const char* sql, int& code) {
    Registry::Statement q(db, sql);
    code = q.valid() ? q.step() : sqlite3_errcode(db);
    if (code != SQLITE_ROW)
        return std::nullopt;
    code = SQLITE_OK;
    return q.int64(0);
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
    Registry::Statement q(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
    for (const Entry& entry : expected) {
        code = q.step();
        if (code != SQLITE_ROW)
            return false;
        if (q.text(0) != QLatin1String(entry.type) || q.text(1) != QLatin1String(entry.name) ||
            q.text(2) != QLatin1String(entry.table) ||
            (entry.sql ? q.text(3) != QLatin1String(entry.sql) : !q.isNull(3)))
            return false;
    }
    code = q.step();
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

} // namespace

Registry::Registry(const QString& databaseFile, ProblemReport report)
    : m_file(databaseFile), m_report(std::move(report)) {
    open();
}

Registry::~Registry() {
    sqlite3_close(m_db);
}

QString Registry::defaultFile() {
    const QString fromEnv = qEnvironmentVariable("TOLVANE_REGISTRY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/tolvane/registry.db");
}

Registry& Registry::global() {
    static Registry instance(defaultFile(), [](const QString& message) {
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << message << Qt::endl;
    });
    return instance;
}

bool Registry::ready() {
    return m_db || (m_tryAgain && open());
}

bool Registry::open() {
    m_tryAgain = false;
    const QFileInfo info(m_file);
    if (info.isDir())
        return refuse(QStringLiteral("it is a folder"));
    const bool fresh = !info.exists() || info.size() == 0;
    if (fresh) {
        QDir().mkpath(info.absolutePath());
    } else {
        const FileHeader header = readHeader(m_file);
        if (!header.readable)
            return refuse(header.error);
        if (!header.sqlite)
            return refuse(QStringLiteral("it is not an SQLite database"));
        if (header.applicationId == 0) {
            // Perhaps ours from before files were marked: look without writing.
            const Inspection look = inspectReadOnly(m_file);
            if (look.content == Content::Unreadable && !isBusy(look.code))
                return refuse(QStringLiteral("it cannot be checked to be this program's (%1)")
                                  .arg(describe(look)));
            if (look.content != Content::Unmarked)
                return refuse(describe(look), isBusy(look.code));
        } else if (header.applicationId != applicationId) {
            return refuse(describe({Content::Foreign}));
        } else if (header.userVersion != schemaVersion) {
            return refuse(describe({Content::OtherVersion}));
        }
    }

    sqlite3* db = nullptr;
    const Inspection look = openForWriting(m_file, fresh, db);
    if (look.code != SQLITE_OK || !isAccepted(look.content)) {
        sqlite3_close(db);
        return refuse(describe(look), isBusy(look.code));
    }
    m_db = db;
    return true;
}

bool Registry::refuse(const QString& reason, bool transient) {
    m_tryAgain = transient;
    report(reason);
    return false;
}

void Registry::failed(int code) {
    ++m_failures;
    if (isDatabaseProblem(code))
        report(QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code)));
}

void Registry::report(const QString& reason) {
    if (m_reported || !m_report)
        return;
    m_reported = true;
    m_report(QStringLiteral("cannot use the registry %1: %2").arg(m_file, reason));
}

bool Registry::exec(const char* sql) {
    if (!ready())
        return false;
    const int rc = run(m_db, sql);
    if (rc != SQLITE_OK)
        failed(rc);
    return rc == SQLITE_OK;
}

bool Registry::transaction(const std::function<bool()>& work) {
    // The write lock is taken at once: a read lock that has to grow into a
    // write lock later fails without waiting when another process writes.
    return inTransaction("BEGIN IMMEDIATE", work);
}

bool Registry::readTransaction(const std::function<bool()>& work) {
    return inTransaction("BEGIN", work);
}

bool Registry::inTransaction(const char* begin, const std::function<bool()>& work) {
    // Only the outermost level begins; inner levels are savepoints.
    const bool outermost = m_transactionDepth == 0;
    if (!exec(outermost ? begin : "SAVEPOINT work"))
        return false;
    const int failuresBefore = m_failures;
    ++m_transactionDepth;
    const bool worked = work();
    --m_transactionDepth;
    if (worked && m_failures == failuresBefore && exec(outermost ? "COMMIT" : "RELEASE work"))
        return true;
    if (outermost) {
        exec("ROLLBACK");
    } else {
        exec("ROLLBACK TO work");
        exec("RELEASE work");
    }
    return false;
}

std::optional<std::int64_t> Registry::findChild(std::int64_t parent, const QString& name) {
    Statement q(*this, "SELECT id FROM keys WHERE parent = ? AND fold = ?");
    q.bind(1, parent);
    q.bind(2, fold(name));
    if (q.step() != SQLITE_ROW)
        return std::nullopt;
    return q.int64(0);
}

std::optional<std::int64_t> Registry::walk(std::int64_t from, const QString& path, bool create) {
    if (!ready())
        return std::nullopt;
    std::int64_t id = from;
    for (const QString& part : keyComponents(path)) {
        if (auto child = findChild(id, part)) {
            id = *child;
            continue;
        }
        if (!create)
            return std::nullopt;
        Statement insert(*this, "INSERT INTO keys(parent, name, fold) VALUES (?, ?, ?)");
        insert.bind(1, id);
        insert.bind(2, part);
        insert.bind(3, fold(part));
        if (!insert.run())
            return std::nullopt;
        id = sqlite3_last_insert_rowid(m_db);
    }
    return id;
}

std::optional<RegKey> Registry::createKey(RegRoot root, const QString& path) {
    return createKey(RegKey{rootId(root)}, path);
}

std::optional<RegKey> Registry::createKey(RegKey parent, const QString& path) {
    // An existing key needs no write lock.
    if (const auto existing = walk(parent.id, path, false))
        return RegKey{*existing};
    // The whole chain of missing keys appears at once or not at all.
    std::optional<std::int64_t> id;
    if (!transaction([&] { return (id = walk(parent.id, path, true)).has_value(); }))
        return std::nullopt;
    return RegKey{*id};
}

std::optional<RegKey> Registry::openKey(RegRoot root, const QString& path) {
    const auto id = walk(rootId(root), path, false);
    if (!id)
        return std::nullopt;
    return RegKey{*id};
}

RegRead Registry::readValue(RegKey key, const QString& name, std::uint32_t bufferSize) {
    RegRead result;
    Statement q(*this, "SELECT type, data FROM vals WHERE key = ? AND fold = ?");
    if (!q.valid())
        return result;
    q.bind(1, key.id);
    q.bind(2, fold(name));
    const int rc = q.step();
    if (rc == SQLITE_DONE) {
        result.status = RegRead::NotFound;
        return result;
    }
    if (rc != SQLITE_ROW)
        return result;
    const QByteArray data = q.blob(1);
    result.type = std::uint32_t(q.int64(0));
    result.size = std::uint32_t(data.size());
    if (std::uint32_t(data.size()) > bufferSize) {
        result.status = RegRead::MoreData;
        return result;
    }
    result.status = RegRead::Ok;
    result.data = data;
    return result;
}

bool Registry::writeValue(RegKey key, const QString& name, std::uint32_t type,
                          const QByteArray& data) {
    Statement q(*this, "INSERT INTO vals(key, name, fold, type, data) VALUES (?, ?, ?, ?, ?)"
                       " ON CONFLICT(key, fold) DO UPDATE SET"
                       " type = excluded.type, data = excluded.data");
    q.bind(1, key.id);
    q.bind(2, name);
    q.bind(3, fold(name));
    q.bind(4, std::int64_t(type));
    q.bindBlob(5, data);
    return q.run();
}

bool Registry::deleteValue(RegKey key, const QString& name) {
    Statement q(*this, "DELETE FROM vals WHERE key = ? AND fold = ?");
    q.bind(1, key.id);
    q.bind(2, fold(name));
    return q.run() && sqlite3_changes(m_db) > 0;
}

std::optional<QString> Registry::enumSubKey(RegKey key, int index) {
    if (index < 0)
        return std::nullopt;
    Statement q(*this, "SELECT name FROM keys WHERE parent = ? ORDER BY fold LIMIT 1 OFFSET ?");
    q.bind(1, key.id);
    q.bind(2, std::int64_t(index));
    if (q.step() != SQLITE_ROW)
        return std::nullopt;
    return q.text(0);
}

bool Registry::deleteKey(RegRoot root, const QString& path) {
    if (keyComponents(path).isEmpty())
        return false; // a root cannot be deleted
    return transaction([&] {
        const auto top = walk(rootId(root), path, false);
        if (!top)
            return false;
        // The deepest keys go first, so that no delete cascades into subkeys:
        // a cascade stops at a fixed depth and would leave a deep tree behind.
        // Values still follow their key.
        Statement tree(*this, "WITH RECURSIVE tree(id, depth) AS (SELECT ?, 0 UNION ALL"
                              " SELECT keys.id, tree.depth + 1 FROM keys JOIN tree"
                              " ON keys.parent = tree.id)"
                              " SELECT id FROM tree ORDER BY depth DESC");
        tree.bind(1, *top);
        std::vector<std::int64_t> ids;
        int rc = SQLITE_ROW;
        while ((rc = tree.step()) == SQLITE_ROW)
            ids.push_back(tree.int64(0));
        if (rc != SQLITE_DONE)
            return false;
        Statement remove(*this, "DELETE FROM keys WHERE id = ?");
        for (const std::int64_t id : ids) {
            remove.bind(1, id);
            if (!remove.run())
                return false;
            remove.reset();
        }
        return true;
    });
}

std::optional<QList<RegSubKey>> Registry::subKeys(RegKey key) {
    Statement q(*this, "SELECT id, name FROM keys WHERE parent = ? ORDER BY fold");
    q.bind(1, key.id);
    QList<RegSubKey> list;
    int rc = SQLITE_ROW;
    while ((rc = q.step()) == SQLITE_ROW)
        list.append(RegSubKey{RegKey{q.int64(0)}, q.text(1)});
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return list;
}

std::optional<QList<RegValue>> Registry::values(RegKey key) {
    Statement q(*this, "SELECT name, type, data FROM vals WHERE key = ? ORDER BY fold");
    q.bind(1, key.id);
    QList<RegValue> list;
    int rc = SQLITE_ROW;
    while ((rc = q.step()) == SQLITE_ROW)
        list.append(RegValue{q.text(0), std::uint32_t(q.int64(1)), q.blob(2)});
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return list;
}

std::optional<std::uint32_t> Registry::readDword(RegKey key, const QString& name) {
    const RegRead r = readValue(key, name, 4);
    if (!r.ok())
        return std::nullopt;
    return decodeDword(r.data);
}

std::optional<QString> Registry::readString(RegKey key, const QString& name, int maxChars) {
    const RegRead r = readValue(key, name, std::uint32_t(maxChars) * 2);
    if (!r.ok())
        return std::nullopt;
    const QString text = decodeString(r.data);
    // Data without a terminator inside the buffer would not fit a field of maxChars.
    if (text.size() >= maxChars)
        return std::nullopt;
    return text;
}

bool Registry::writeDword(RegKey key, const QString& name, std::uint32_t value) {
    return writeValue(key, name, REG_DWORD, encodeDword(value));
}

bool Registry::writeString(RegKey key, const QString& name, const QString& text) {
    return writeValue(key, name, REG_SZ, encodeString(text));
}

QByteArray Registry::encodeString(const QString& text) {
    return Utf16::withTerminator(text);
}

QString Registry::decodeString(const QByteArray& data) {
    return Utf16::upToTerminator(data);
}

QByteArray Registry::encodeDword(std::uint32_t value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

std::uint32_t Registry::decodeDword(const QByteArray& data) {
    unsigned char le[4] = {0, 0, 0, 0};
    std::memcpy(le, data.constData(), std::min<size_t>(4, size_t(data.size())));
    return qFromLittleEndian<std::uint32_t>(le);
}

QString rootName(RegRoot root) {
    switch (root) {
    case RegRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RegRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return {};
}

std::optional<RegRoot> rootFromName(const QString& name) {
    for (RegRoot root : {RegRoot::ClassesRoot, RegRoot::CurrentUser, RegRoot::LocalMachine}) {
        if (name.compare(rootName(root), Qt::CaseInsensitive) == 0)
            return root;
    }
    static const std::pair<const char*, RegRoot> shortNames[] = {
        {"HKCR", RegRoot::ClassesRoot},
        {"HKCU", RegRoot::CurrentUser},
        {"HKLM", RegRoot::LocalMachine},
    };
    for (const auto& [text, root] : shortNames) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return root;
    }
    return std::nullopt;
}

QStringList keyComponents(const QString& path) {
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}
