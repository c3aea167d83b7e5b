#include "platform/registry.h"

#include "platform/utf16.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace {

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

// One prepared statement, finalized on scope exit.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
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
    void bindBlob(int index, const QByteArray& data) {
        // A zero-length blob must still be a blob, not NULL.
        sqlite3_bind_blob(m_stmt, index, data.constData() ? data.constData() : "", int(data.size()),
                          SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    bool run() { return step() == SQLITE_DONE; }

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
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

Registry::Registry(const QString& databaseFile) {
    open(databaseFile);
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
    static Registry instance(defaultFile());
    return instance;
}

bool Registry::open(const QString& file) {
    // A fresh user has no file yet: create it and its folder. Anything that
    // exists but is not our database stays untouched and every call fails.
    QDir().mkpath(QFileInfo(file).absolutePath());
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    m_db = db;

    sqlite3_busy_timeout(m_db, 2000);
    bool ok = exec("PRAGMA foreign_keys = ON");
    if (ok) {
        Statement probe(m_db, "SELECT 1 FROM sqlite_master WHERE name = 'keys'");
        const int step = probe.step();
        ok = step == SQLITE_ROW || step == SQLITE_DONE;
        if (ok && step == SQLITE_DONE) {
            ok = exec("BEGIN IMMEDIATE") &&
                 exec("CREATE TABLE keys(id INTEGER PRIMARY KEY,"
                      " parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,"
                      " name TEXT NOT NULL, fold TEXT NOT NULL, UNIQUE(parent, fold))") &&
                 exec("CREATE TABLE vals(key INTEGER NOT NULL REFERENCES keys(id)"
                      " ON DELETE CASCADE, name TEXT NOT NULL, fold TEXT NOT NULL,"
                      " type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key, fold))") &&
                 exec("INSERT INTO keys(id, parent, name, fold) VALUES"
                      " (1, NULL, 'HKEY_CLASSES_ROOT', 'hkey_classes_root'),"
                      " (2, NULL, 'HKEY_CURRENT_USER', 'hkey_current_user'),"
                      " (3, NULL, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine')") &&
                 exec("COMMIT");
            if (!ok)
                exec("ROLLBACK");
        }
    }
    if (!ok) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    return ok;
}

bool Registry::exec(const char* sql) {
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Registry::transaction(const std::function<bool()>& work) {
    // Savepoints nest, so a transaction may hold calls that open their own.
    if (!exec("SAVEPOINT work"))
        return false;
    if (work() && exec("RELEASE work"))
        return true;
    exec("ROLLBACK TO work");
    exec("RELEASE work");
    return false;
}

std::optional<std::int64_t> Registry::findChild(std::int64_t parent, const QString& name) {
    Statement q(m_db, "SELECT id FROM keys WHERE parent = ? AND fold = ?");
    q.bind(1, parent);
    q.bind(2, fold(name));
    if (q.step() != SQLITE_ROW)
        return std::nullopt;
    return q.int64(0);
}

std::optional<std::int64_t> Registry::walk(RegRoot root, const QString& path, bool create) {
    if (!m_db)
        return std::nullopt;
    std::int64_t id = rootId(root);
    for (const QString& part : keyComponents(path)) {
        if (auto child = findChild(id, part)) {
            id = *child;
            continue;
        }
        if (!create)
            return std::nullopt;
        Statement insert(m_db, "INSERT INTO keys(parent, name, fold) VALUES (?, ?, ?)");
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
    // The whole chain of missing keys appears at once or not at all.
    std::optional<std::int64_t> id;
    if (!transaction([&] { return (id = walk(root, path, true)).has_value(); }))
        return std::nullopt;
    return RegKey{*id};
}

std::optional<RegKey> Registry::openKey(RegRoot root, const QString& path) {
    const auto id = walk(root, path, false);
    if (!id)
        return std::nullopt;
    return RegKey{*id};
}

RegRead Registry::readValue(RegKey key, const QString& name, std::uint32_t bufferSize) {
    RegRead result;
    Statement q(m_db, "SELECT type, data FROM vals WHERE key = ? AND fold = ?");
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
    Statement q(m_db, "INSERT INTO vals(key, name, fold, type, data) VALUES (?, ?, ?, ?, ?)"
                      " ON CONFLICT(key, fold) DO UPDATE SET"
                      " type = excluded.type, data = excluded.data");
    q.bind(1, key.id);
    q.bind(2, name);
    q.bind(3, fold(name));
    q.bind(4, std::int64_t(type));
    q.bindBlob(5, data);
    return q.valid() && q.run();
}

bool Registry::deleteValue(RegKey key, const QString& name) {
    Statement q(m_db, "DELETE FROM vals WHERE key = ? AND fold = ?");
    q.bind(1, key.id);
    q.bind(2, fold(name));
    return q.valid() && q.run() && sqlite3_changes(m_db) > 0;
}

std::optional<QString> Registry::enumSubKey(RegKey key, int index) {
    if (index < 0)
        return std::nullopt;
    Statement q(m_db, "SELECT name FROM keys WHERE parent = ? ORDER BY fold LIMIT 1 OFFSET ?");
    q.bind(1, key.id);
    q.bind(2, std::int64_t(index));
    if (q.step() != SQLITE_ROW)
        return std::nullopt;
    return q.text(0);
}

bool Registry::deleteKey(RegRoot root, const QString& path) {
    if (keyComponents(path).isEmpty())
        return false; // a root cannot be deleted
    const auto id = walk(root, path, false);
    if (!id)
        return false;
    // Subkeys and values follow through the cascading references.
    Statement q(m_db, "DELETE FROM keys WHERE id = ?");
    q.bind(1, *id);
    return q.valid() && q.run();
}

QList<RegValue> Registry::values(RegKey key) {
    QList<RegValue> list;
    Statement q(m_db, "SELECT name, type, data FROM vals WHERE key = ? ORDER BY fold");
    q.bind(1, key.id);
    while (q.step() == SQLITE_ROW)
        list.append(RegValue{q.text(0), std::uint32_t(q.int64(1)), q.blob(2)});
    return list;
}

QString Registry::keyName(RegKey key) {
    Statement q(m_db, "SELECT name FROM keys WHERE id = ?");
    q.bind(1, key.id);
    return q.step() == SQLITE_ROW ? q.text(0) : QString();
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
