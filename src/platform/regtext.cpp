#include "platform/regtext.h"

#include <QIODevice>
#include <QStringConverter>
#include <QTextStream>
#include <QUtf8StringView>

#include <algorithm>
#include <vector>

namespace {

const QString header = QStringLiteral("Windows Registry Editor Version 5.00");
constexpr qsizetype bytesPerHexLine = 25;

QString quoted(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// "01,02,...", 25 bytes to a line, written a line at a time.
void writeHex(QTextStream& out, const QByteArray& data) {
    static const char digits[] = "0123456789abcdef";
    char line[bytesPerHexLine * 3];
    for (qsizetype start = 0; start < data.size(); start += bytesPerHexLine) {
        const qsizetype end = std::min(data.size(), start + bytesPerHexLine);
        qsizetype length = 0;
        for (qsizetype i = start; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(data[i]);
            line[length++] = digits[byte >> 4];
            line[length++] = digits[byte & 0xf];
            if (i + 1 < data.size())
                line[length++] = ',';
        }
        out << QLatin1StringView(line, length);
        if (end < data.size())
            out << "\\\n  ";
    }
}

// A string is written as text when the text and its terminator (and any zero
// padding after them) are all its bytes; the padding is not kept. Text that
// is not valid UTF-16 (a lone surrogate) could not be written as UTF-8 and
// read back, so it goes as hex.
bool isPlainString(const RegValue& value) {
    const QString text = Registry::decodeString(value.data);
    const QByteArray exact = Registry::encodeString(text);
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
        !QStringView(text).isValidUtf16() || !value.data.startsWith(exact))
        return false;
    return std::all_of(value.data.begin() + exact.size(), value.data.end(),
                       [](char byte) { return byte == 0; });
}

void writeValue(QTextStream& out, const RegValue& value) {
    out << (value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name)) << '=';
    if (value.type == REG_SZ && isPlainString(value)) {
        out << quoted(Registry::decodeString(value.data));
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        out << QString::asprintf("dword:%08x", Registry::decodeDword(value.data));
    } else {
        out << (value.type == REG_BINARY ? QStringLiteral("hex:")
                                         : QString::asprintf("hex(%x):", value.type));
        writeHex(out, value.data);
    }
    out << '\n';
}

// Writes the key and everything below it, depth first in name order. One
// listing per key and no recursion, so neither depth nor width costs more
// than their own size.
bool exportTree(Registry& registry, RegKey top, const QString& topPath, QTextStream& out) {
    struct Pending {
        RegKey key;
        QString path;
    };
    std::vector<Pending> stack{{top, topPath}};
    while (!stack.empty()) {
        const Pending next = std::move(stack.back());
        stack.pop_back();
        const auto values = registry.values(next.key);
        const auto children = registry.subKeys(next.key);
        if (!values || !children)
            return false;
        // A root is only worth a section when it holds values itself.
        if (next.path.contains(QLatin1Char('\\')) || !values->isEmpty()) {
            out << '[' << next.path << "]\n";
            for (const RegValue& value : *values)
                writeValue(out, value);
            out << '\n';
        }
        for (auto child = children->crbegin(); child != children->crend(); ++child)
            stack.push_back({child->key, next.path + QLatin1Char('\\') + child->name});
    }
    return true;
}

struct KeyPath {
    RegRoot root;
    QString path;
};

std::optional<KeyPath> splitKeyPath(const QString& full) {
    const auto root = rootFromName(full.section(QLatin1Char('\\'), 0, 0));
    if (!root)
        return std::nullopt;
    return KeyPath{*root, full.section(QLatin1Char('\\'), 1)};
}

// Reads a quoted string starting at `pos` (on the opening quote); moves `pos` past it.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return text;
        }
        if (c == QLatin1Char('\\') && pos + 1 < line.size())
            ++pos;
        text += line[pos];
    }
    return std::nullopt;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Appends the bytes of "01,ab, 2," to `out`: one or two hex digits between
// commas; empty items are allowed (a line may end in a comma).
bool appendHex(QStringView text, QByteArray& out) {
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char(','), start);
        if (end < 0)
            end = text.size();
        const QStringView digits = text.sliced(start, end - start).trimmed();
        if (digits.size() > 2)
            return false;
        int byte = 0;
        for (const QChar c : digits) {
            const int digit = hexDigit(c);
            if (digit < 0)
                return false;
            byte = byte * 16 + digit;
        }
        if (!digits.isEmpty())
            out.append(char(byte));
        start = end + 1;
    }
    return true;
}

// The type of "hex:" (binary) or "hex(7):" data and the text after the colon.
std::optional<std::pair<std::uint32_t, QStringView>> splitHex(QStringView text) {
    if (!text.startsWith(QLatin1String("hex"), Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const QStringView kind = text.mid(3, colon - 3);
    std::uint32_t type = REG_BINARY;
    if (!kind.isEmpty()) {
        bool ok = false;
        if (!kind.startsWith(QLatin1Char('(')) || !kind.endsWith(QLatin1Char(')')))
            return std::nullopt;
        type = kind.mid(1, kind.size() - 2).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
    }
    return std::pair{type, text.mid(colon + 1)};
}

struct ParsedValue {
    bool remove = false;
    std::uint32_t type = REG_NONE;
    QByteArray data;
};

std::optional<ParsedValue> parseValueData(const QString& text) {
    ParsedValue value;
    if (text == QLatin1String("-")) {
        value.remove = true;
        return value;
    }
    if (text.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        const auto str = readQuoted(text, pos);
        if (!str || pos != text.size())
            return std::nullopt;
        value.type = REG_SZ;
        value.data = Registry::encodeString(*str);
        return value;
    }
    if (text.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(6);
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        if (!ok || digits.size() > 8)
            return std::nullopt;
        value.type = REG_DWORD;
        value.data = Registry::encodeDword(number);
        return value;
    }
    if (const auto hex = splitHex(text)) {
        value.type = hex->first;
        if (!appendHex(hex->second, value.data))
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// The lines of a text: UTF-8, or UTF-16 with a byte-order mark. A line that
// is not valid UTF-8 or cannot be read is an error, not a guess.
class LineReader {
public:
    explicit LineReader(QIODevice& in) : m_in(in) {
        const QByteArray start = in.peek(3);
        if (start.startsWith("\xff\xfe"))
            m_utf16.emplace(QStringConverter::Utf16LE);
        else if (start.startsWith("\xfe\xff"))
            m_utf16.emplace(QStringConverter::Utf16BE);
        else if (start.startsWith("\xef\xbb\xbf"))
            in.skip(3);
        if (m_utf16)
            in.skip(2);
    }

    // The next line without its line break, or nothing at the end or on an error.
    std::optional<QString> next() {
        std::optional<QString> line = m_utf16 ? nextUtf16() : nextUtf8();
        if (line) {
            ++m_number;
            if (line->endsWith(QLatin1Char('\r')))
                line->chop(1);
        }
        return line;
    }
    int number() const { return m_number; }
    const QString& error() const { return m_error; }

private:
    std::optional<QString> nextUtf8() {
        QByteArray raw = m_in.readLine();
        if (raw.isEmpty())
            return atEnd();
        if (raw.endsWith('\n'))
            raw.chop(1);
        if (!QUtf8StringView(raw).isValidUtf8())
            return fail(QStringLiteral("not valid UTF-8"));
        return QString::fromUtf8(raw);
    }

    std::optional<QString> nextUtf16() {
        for (;;) {
            const qsizetype newline = m_pending.indexOf(QLatin1Char('\n'), m_pendingStart);
            if (newline >= 0) {
                const QString line = m_pending.mid(m_pendingStart, newline - m_pendingStart);
                m_pendingStart = newline + 1;
                return line;
            }
            m_pending.remove(0, m_pendingStart);
            m_pendingStart = 0;
            const QByteArray chunk = m_in.read(64 * 1024);
            m_bytesRead += chunk.size();
            if (chunk.isEmpty()) {
                if (m_bytesRead % 2 != 0)
                    return fail(QStringLiteral("not valid UTF-16"));
                if (!m_pending.isEmpty())
                    return std::exchange(m_pending, QString());
                return atEnd();
            }
            m_pending += (*m_utf16)(chunk);
            if (m_utf16->hasError())
                return fail(QStringLiteral("not valid UTF-16"));
        }
    }

    // The end of the text, or a read that failed before it.
    std::optional<QString> atEnd() {
        if (!m_in.atEnd())
            return fail(m_in.errorString());
        return std::nullopt;
    }

    std::optional<QString> fail(const QString& why) {
        ++m_number;
        m_error = why;
        return std::nullopt;
    }

    QIODevice& m_in;
    std::optional<QStringDecoder> m_utf16;
    QString m_pending; // decoded UTF-16 not yet handed out as lines
    qsizetype m_pendingStart = 0;
    qint64 m_bytesRead = 0;
    int m_number = 0;
    QString m_error;
};

// Applies lines one by one. Hex data continued over lines ("01,02,\") is
// gathered as bytes, so a large value is never held as text.
class Importer {
public:
    explicit Importer(Registry& registry) : m_registry(registry) {}

    bool apply(int number, const QString& raw) {
        if (m_continued)
            return continueHex(number, raw);
        const QString line = raw.trimmed();
        // A comment ends at its line, whatever its last character.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line == header ||
            line == QLatin1String("REGEDIT4"))
            return true;
        if (line.startsWith(QLatin1Char('[')))
            return applyKey(number, line);
        return applyValue(number, line);
    }

    // A value continued on a last line that never came is stored as it stands.
    bool finish(int number) {
        if (!m_continued)
            return true;
        return store(number, *std::exchange(m_continued, std::nullopt));
    }

    const RegImportResult& result() const { return m_result; }

private:
    struct Continued {
        QString name;
        std::uint32_t type = REG_NONE;
        QByteArray data;
    };

    bool fail(int number, const QString& why) {
        m_result.line = number;
        m_result.error = why;
        return false;
    }

    bool applyKey(int number, const QString& line) {
        if (!line.endsWith(QLatin1Char(']')))
            return fail(number, QStringLiteral("unterminated key name"));
        QString name = line.mid(1, line.size() - 2);
        const bool remove = name.startsWith(QLatin1Char('-'));
        if (remove)
            name.remove(0, 1);
        const auto where = splitKeyPath(name);
        if (!where)
            return fail(number, QStringLiteral("unknown root key"));
        m_key.reset();
        if (remove) {
            m_open.clear();
            // A key that is not there is already deleted.
            if (!m_registry.deleteKey(where->root, where->path) &&
                m_registry.openKey(where->root, where->path))
                return fail(number, QStringLiteral("cannot delete key"));
            return true;
        }
        m_key = createSectionKey(where->root, keyComponents(where->path));
        return m_key ? true : fail(number, QStringLiteral("cannot create key"));
    }

    // Sections mostly follow their parent's, so the keys along the previous
    // section's path are reused rather than looked up from the root again,
    // which would make a deep tree cost the square of its depth.
    std::optional<RegKey> createSectionKey(RegRoot root, const QStringList& parts) {
        if (m_openRoot != root)
            m_open.clear();
        m_openRoot = root;
        qsizetype common = 0;
        while (common < m_open.size() && common < parts.size() &&
               m_open[common].name == parts[common])
            ++common;
        m_open.resize(common);
        std::optional<RegKey> key =
            common > 0 ? m_open.back().key : m_registry.openKey(root, QString());
        for (qsizetype index = common; key && index < parts.size(); ++index) {
            key = m_registry.createKey(*key, parts[index]);
            if (key)
                m_open.append(RegSubKey{*key, parts[index]});
        }
        return key;
    }

    bool applyValue(int number, const QString& line) {
        if (!m_key)
            return fail(number, QStringLiteral("value outside a key"));
        qsizetype pos = 0;
        QString name;
        if (line.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else {
            const auto quotedName = readQuoted(line, pos);
            if (!quotedName)
                return fail(number, QStringLiteral("bad value name"));
            name = *quotedName;
        }
        if (pos >= line.size() || line[pos] != QLatin1Char('='))
            return fail(number, QStringLiteral("missing '='"));
        const QString data = line.mid(pos + 1).trimmed();
        if (data.endsWith(QLatin1Char('\\'))) {
            const auto hex = splitHex(QStringView(data).chopped(1));
            Continued value{name, hex ? hex->first : REG_NONE, {}};
            if (!hex || !appendHex(hex->second, value.data))
                return fail(number, QStringLiteral("bad value data"));
            m_continued = std::move(value);
            return true;
        }
        const auto value = parseValueData(data);
        if (!value)
            return fail(number, QStringLiteral("bad value data"));
        if (value->remove) {
            // A value that is not there is already deleted.
            if (!m_registry.deleteValue(*m_key, name) &&
                m_registry.readValue(*m_key, name, 0).status != RegRead::NotFound)
                return fail(number, QStringLiteral("cannot delete value"));
            return true;
        }
        return store(number, Continued{name, value->type, value->data});
    }

    bool continueHex(int number, const QString& raw) {
        QStringView text = QStringView(raw).trimmed();
        const bool more = text.endsWith(QLatin1Char('\\'));
        if (more)
            text.chop(1);
        if (!appendHex(text, m_continued->data))
            return fail(number, QStringLiteral("bad value data"));
        return more || finish(number);
    }

    bool store(int number, const Continued& value) {
        return m_registry.writeValue(*m_key, value.name, value.type, value.data)
                   ? true
                   : fail(number, QStringLiteral("cannot write value"));
    }

    Registry& m_registry;
    std::optional<RegKey> m_key;
    std::optional<Continued> m_continued;
    std::optional<RegRoot> m_openRoot;
    QList<RegSubKey> m_open; // the keys along the last section's path
    RegImportResult m_result;
};

} // namespace

RegExportResult exportRegText(Registry& registry, const QString& keyPath, QIODevice& device) {
    RegExportResult result;
    struct Start {
        RegKey key;
        QString path;
    };
    QList<Start> starts;
    if (keyPath.isEmpty()) {
        for (RegRoot root : {RegRoot::ClassesRoot, RegRoot::CurrentUser, RegRoot::LocalMachine}) {
            const auto key = registry.openKey(root, QString());
            if (!key) {
                result.error = QStringLiteral("the registry cannot be read");
                return result;
            }
            starts.append({*key, rootName(root)});
        }
    } else {
        const auto where = splitKeyPath(keyPath);
        const auto key = where ? registry.openKey(where->root, where->path) : std::nullopt;
        if (!key) {
            result.error = QStringLiteral("key not found: %1").arg(keyPath);
            return result;
        }
        QString canonical = rootName(where->root);
        for (const QString& part : keyComponents(where->path))
            canonical += QLatin1Char('\\') + part;
        starts.append({*key, canonical});
    }

    QTextStream out(&device);
    out << header << "\n\n";
    // One state of the registry throughout, read under one lock.
    const bool read = registry.readTransaction([&] {
        return std::all_of(starts.begin(), starts.end(), [&](const Start& start) {
            return exportTree(registry, start.key, start.path, out);
        });
    });
    if (!read) {
        result.error = QStringLiteral("the registry cannot be read");
        return result;
    }
    out.flush();
    if (out.status() != QTextStream::Ok) {
        result.error = device.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

RegImportResult importRegText(Registry& registry, QIODevice& in) {
    LineReader lines(in);
    Importer importer(registry);
    const bool ok = registry.transaction([&] {
        while (const auto line = lines.next()) {
            if (!importer.apply(lines.number(), *line))
                return false;
        }
        return lines.error().isEmpty() && importer.finish(lines.number());
    });
    RegImportResult result = importer.result();
    result.ok = ok;
    if (!ok && result.error.isEmpty()) {
        result.line = lines.error().isEmpty() ? 0 : lines.number();
        result.error = lines.error().isEmpty() ? QStringLiteral("the registry cannot be written")
                                               : lines.error();
    }
    return result;
}
