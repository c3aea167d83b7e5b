/*
 * Keeps a tree of registry keys and typed values in an SQLite database. Keys are rows of keys
 * linked by parent id, values are rows of vals tied to a key id, and both are matched by a
 * case-folded name. Every query goes through Statement, which sends errors to failed(). That count
 * lets inTransaction roll back whenever any statement inside the work failed, even if the work
 * itself returned true. The database opens through openRegistryFile and is retried later only
 * after a transient failure; only the first problem is reported.
 */
#include "platform/registry.h"

#include "platform/registryfile.h"
#include "platform/utf16.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Root keys have fixed row ids (made with the file) so that a key handle is
// just a row id.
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

// Names are stored beside their folded form and looked up by it, so "Software" and "SOFTWARE"
// reach the same key while the stored name keeps the spelling it was created with.
QString fold(const QString& name) {
    return name.toCaseFolded();
}

// Codes that say the database itself cannot be used, as opposed to one call
// being wrong (a value written to a key deleted meanwhile).
bool isDatabaseProblem(int code) {
    // Extended result codes keep the primary code in the low byte, so for example
    // SQLITE_IOERR_READ masks to SQLITE_IOERR.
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

// One prepared statement of the registry, finalized on scope exit. Its
// failures are counted (and reported) by the registry.
class Registry::Statement {
public:
    // Opens the registry's database first when an earlier try found it locked.
    Statement(Registry& registry, const char* sql) : m_owner(registry) {
        if (!registry.ready()) {
            // This counts as a failure, so an enclosing transaction rolls back; m_stmt stays null,
            // and step then returns SQLITE_ERROR without calling SQLite.
            registry.failed(SQLITE_CANTOPEN);
            return;
        }
        if (sqlite3_prepare_v2(registry.m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            // sqlite3_finalize accepts a null statement, so this holds whether or not prepare left
            // one behind.
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            registry.failed(sqlite3_errcode(registry.m_db));
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return m_stmt != nullptr; }
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(m_stmt, index, value); }
    void bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 is destroyed when bind
        // returns.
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
        // The constructor has already counted this statement's failure, so it is not counted
        // again.
        if (!m_stmt)
            return SQLITE_ERROR;
        const int rc = sqlite3_step(m_stmt);
        // Only a row or done is normal; any other code is counted, which fails an enclosing
        // transaction.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            m_owner.failed(rc);
        return rc;
    }
    // For statements that return no rows; one that yields a row reports false.
    bool run() { return step() == SQLITE_DONE; }
    // Makes the statement ready to run again with new bindings.
    void reset() { sqlite3_reset(m_stmt); }

    std::int64_t int64(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString text(int column) const {
        // Column readers are meaningful only after step returned SQLITE_ROW; the pointer is taken
        // before sqlite3_column_bytes, the order SQLite asks for.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column));
    }
    QByteArray blob(int column) const {
        // An empty blob gives a null pointer with size 0, which becomes an empty array.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(p, sqlite3_column_bytes(m_stmt, column));
    }

private:
    // Statements are locals inside registry methods, so the registry outlives each one.
    Registry& m_owner;
    sqlite3_stmt* m_stmt = nullptr;
};

Registry::Registry(const QString& databaseFile, ProblemReport report)
    : m_file(databaseFile), m_report(std::move(report)) {
    // A failed open is reported here, and when transient it is tried again by the next ready().
    open();
}

Registry::~Registry() {
    // sqlite3_close accepts null, so a registry that never opened closes without harm.
    sqlite3_close(m_db);
}

// The order is TOLVANE_REGISTRY, then XDG_CONFIG_HOME, then $HOME/.config, each followed by
// tolvane/registry.db when the variable is not used directly.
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
    // Made on first call; problems go to stderr, prefixed with the application name.
    static Registry instance(defaultFile(), [](const QString& message) {
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << message << Qt::endl;
    });
    return instance;
}

bool Registry::ready() {
    // Once open, the database stays open; after a failure, a new open is tried only when that
    // failure was transient.
    return m_db || (m_tryAgain && open());
}

bool Registry::open() {
    const RegistryFile opened = openRegistryFile(m_file);
    if (!opened.db)
        return refuse(opened.problem, opened.transient);
    m_db = opened.db;
    m_tryAgain = false;
    return true;
}

bool Registry::refuse(const QString& reason, bool transient) {
    // A lasting failure clears m_tryAgain, so later calls fail at once without touching the file.
    m_tryAgain = transient;
    report(reason);
    return false;
}

void Registry::failed(int code) {
    // Every error is counted for transactions, but only database-wide problems are reported;
    // without a connection, SQLite's generic text for the code is used.
    ++m_failures;
    if (isDatabaseProblem(code))
        report(QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code)));
}

void Registry::report(const QString& reason) {
    // Only the first problem reaches the callback; later ones are dropped.
    if (m_reported || !m_report)
        return;
    m_reported = true;
    m_report(QStringLiteral("cannot use the registry %1: %2").arg(m_file, reason));
}

bool Registry::exec(const char* sql) {
    if (!ready())
        return false;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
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
    // Every nested level reuses the savepoint name work; SQLite resolves ROLLBACK TO and RELEASE
    // to the most recent savepoint of that name, so each level pairs with its own.
    if (!exec(outermost ? begin : "SAVEPOINT work"))
        return false;
    // Failures are compared rather than trusting work(), so a statement error the work ignored
    // still rolls everything back.
    const int failuresBefore = m_failures;
    ++m_transactionDepth;
    const bool worked = work();
    --m_transactionDepth;
    if (worked && m_failures == failuresBefore && exec(outermost ? "COMMIT" : "RELEASE work"))
        return true;
    if (outermost) {
        exec("ROLLBACK");
    } else {
        // ROLLBACK TO leaves the savepoint open, so RELEASE is still needed to pop it.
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

// keyComponents drops empty parts, so doubled or trailing backslashes are ignored and an empty
// path returns from itself.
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
        // This is read right after the insert on the same connection, so it is the new key's id.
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
    // The walk is repeated inside the write lock, because another writer may have created part of
    // the chain since the first look.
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

// The result keeps its default status on errors. Type and size are filled even for MoreData, so a
// caller learns the needed size; for example, a 10-byte value read with bufferSize 4 gives
// MoreData, size 10 and no data.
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
    // On conflict only type and data change, so the name keeps the spelling of its first write.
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
    // Deleting a value that does not exist reports false.
    return q.run() && sqlite3_changes(m_db) > 0;
}

std::optional<QString> Registry::enumSubKey(RegKey key, int index) {
    if (index < 0)
        return std::nullopt;
    // Each call runs the query again and skips index rows in folded-name order; an index past the
    // end gives nothing.
    Statement q(*this, "SELECT name FROM keys WHERE parent = ? ORDER BY fold LIMIT 1 OFFSET ?");
    q.bind(1, key.id);
    q.bind(2, std::int64_t(index));
    if (q.step() != SQLITE_ROW)
        return std::nullopt;
    return q.text(0);
}

bool Registry::deleteKey(RegRoot root, const QString& path) {
    // A path made only of backslashes has no components and names the root itself.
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
        // All ids are collected before any delete, so the deletes do not change the recursive
        // query while it runs.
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
            // reset lets the same statement run again with the next id.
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
    // An error gives nothing, which a caller can tell apart from an empty list.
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
    // A value over 4 bytes comes back as MoreData and so gives nothing; a shorter one is
    // zero-padded by decodeDword.
    const RegRead r = readValue(key, name, 4);
    if (!r.ok())
        return std::nullopt;
    return decodeDword(r.data);
}

std::optional<QString> Registry::readString(RegKey key, const QString& name, int maxChars) {
    // maxChars counts UTF-16 units of 2 bytes; for example, maxChars 4 allows 8 bytes, and decoded
    // text of 4 or more characters is refused.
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
    // Stored little-endian; for example, 0x0201 becomes the bytes 01 02 00 00.
    qToLittleEndian(value, bytes.data());
    return bytes;
}

std::uint32_t Registry::decodeDword(const QByteArray& data) {
    unsigned char le[4] = {0, 0, 0, 0};
    // Missing high bytes stay zero; for example, the data 01 02 reads as 0x0201.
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
    // Full root names and the short forms HKCR, HKCU and HKLM are all matched in any case, so
    // "hkcu" gives CurrentUser.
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
    // Empty parts are skipped; for example, A, two backslashes, B and a trailing backslash give
    // just A and B.
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}
