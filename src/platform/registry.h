#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

struct sqlite3;

// Value types as the settings and associations store them.
enum RegType : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine };

// An open key. Only meaningful for the Registry that handed it out.
struct RegKey {
    std::int64_t id = 0;
};

struct RegSubKey {
    RegKey key;
    QString name;
};

struct RegValue {
    QString name;
    std::uint32_t type = REG_NONE;
    QByteArray data;
};

// Outcome of reading a value into a caller's buffer of a given size.
struct RegRead {
    enum Status { Ok, NotFound, MoreData, Failed };
    Status status = Failed;
    std::uint32_t type = REG_NONE;
    QByteArray data;        // the bytes read (only when Ok)
    std::uint32_t size = 0; // bytes read, or the size needed when MoreData

    bool ok() const { return status == Ok; }
};

// A hierarchical key/value store with three roots in one SQLite file.
// Key and value names compare without regard to case; subkeys enumerate in
// name order. Every write is its own transaction, so a killed process leaves
// either the old or the new value. Every failure is a plain return value.
//
// The file is marked as ours; any other database (another program's, or ours
// with another layout) is refused and left exactly as it is.
class Registry {
public:
    // Told once, with the reason, when the registry turns out unusable.
    using ProblemReport = std::function<void(const QString& message)>;

    explicit Registry(const QString& databaseFile, ProblemReport report = {});
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The registry of this program: TOLVANE_REGISTRY, else
    // $XDG_CONFIG_HOME/tolvane/registry.db. Its problems go to standard error.
    static Registry& global();
    static QString defaultFile();

    // A database that another program held locked for longer than the busy
    // wait is tried again by the next call, so a slow writer costs no session.
    bool isUsable() { return ready(); }

    std::optional<RegKey> createKey(RegRoot root, const QString& path);
    // Creates or opens `path` below an open key.
    std::optional<RegKey> createKey(RegKey parent, const QString& path);
    std::optional<RegKey> openKey(RegRoot root, const QString& path);
    RegRead readValue(RegKey key, const QString& name, std::uint32_t bufferSize);
    bool writeValue(RegKey key, const QString& name, std::uint32_t type, const QByteArray& data);
    bool deleteValue(RegKey key, const QString& name);
    // The name of the subkey at `index` in name order, or nothing past the end.
    std::optional<QString> enumSubKey(RegKey key, int index);
    // Removes the key with every key and value below it.
    bool deleteKey(RegRoot root, const QString& path);

    // Runs `work` as one transaction: everything it wrote stays only when it
    // returns true and none of its registry calls failed. Transactions nest.
    bool transaction(const std::function<bool()>& work);
    // Runs `work`, which only reads, on one unchanging state of the registry.
    bool readTransaction(const std::function<bool()>& work);

    // Whole-key listings, for export, in name order.
    std::optional<QList<RegSubKey>> subKeys(RegKey key);
    std::optional<QList<RegValue>> values(RegKey key);

    // Typed conveniences over readValue/writeValue.
    std::optional<std::uint32_t> readDword(RegKey key, const QString& name);
    // A REG_SZ of at most maxChars characters including the terminator.
    std::optional<QString> readString(RegKey key, const QString& name, int maxChars);
    bool writeDword(RegKey key, const QString& name, std::uint32_t value);
    bool writeString(RegKey key, const QString& name, const QString& text);

    static QByteArray encodeString(const QString& text); // UTF-16LE with terminator
    static QString decodeString(const QByteArray& data); // up to the first NUL
    static QByteArray encodeDword(std::uint32_t value);
    static std::uint32_t decodeDword(const QByteArray& data); // short data zero-extended

private:
    class Statement;

    bool ready();
    bool open();
    bool refuse(const QString& reason, bool transient = false);
    void failed(int code);
    void report(const QString& reason);
    bool exec(const char* sql);
    bool inTransaction(const char* begin, const std::function<bool()>& work);
    std::optional<std::int64_t> findChild(std::int64_t parent, const QString& name);
    std::optional<std::int64_t> walk(std::int64_t from, const QString& path, bool create);

    QString m_file;
    ProblemReport m_report;
    sqlite3* m_db = nullptr;
    bool m_tryAgain = false; // the last open failed only because the file was locked
    bool m_reported = false;
    int m_failures = 0;         // failed statements so far, for transactions
    int m_transactionDepth = 0; // only the outermost level begins a transaction
};

QString rootName(RegRoot root);
std::optional<RegRoot> rootFromName(const QString& name);
// Splits "A\B\\C" into its non-empty components.
QStringList keyComponents(const QString& path);
