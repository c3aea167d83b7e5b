#include "platform/regtext.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString header = QStringLiteral("Windows Registry Editor Version 5.00");
constexpr int bytesPerHexLine = 25;

QString quoted(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString hexBytes(const QByteArray& data) {
    QStringList parts;
    for (int i = 0; i < data.size(); ++i) {
        QString part = QString::asprintf("%02x", static_cast<unsigned char>(data[i]));
        if (i + 1 < data.size() && (i + 1) % bytesPerHexLine == 0)
            part += QLatin1String(",\\\n  ");
        else if (i + 1 < data.size())
            part += QLatin1Char(',');
        parts.append(part);
    }
    return parts.join(QString());
}

// A string is written as text when the text and its terminator (and any zero
// padding after them) are all its bytes; the padding is not kept.
bool isPlainString(const RegValue& value) {
    const QString text = Registry::decodeString(value.data);
    const QByteArray exact = Registry::encodeString(text);
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
        !value.data.startsWith(exact))
        return false;
    return std::all_of(value.data.begin() + exact.size(), value.data.end(),
                       [](char byte) { return byte == 0; });
}

QString valueLine(const RegValue& value) {
    QString line = value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
    line += QLatin1Char('=');
    if (value.type == REG_SZ && isPlainString(value))
        line += quoted(Registry::decodeString(value.data));
    else if (value.type == REG_DWORD && value.data.size() == 4)
        line += QString::asprintf("dword:%08x", Registry::decodeDword(value.data));
    else if (value.type == REG_BINARY)
        line += QLatin1String("hex:") + hexBytes(value.data);
    else
        line += QString::asprintf("hex(%x):", value.type) + hexBytes(value.data);
    return line;
}

void exportKey(Registry& registry, RegRoot root, RegKey key, const QString& path, QString& out) {
    const QList<RegValue> values = registry.values(key);
    // A root is only worth a section when it holds values itself.
    if (path.contains(QLatin1Char('\\')) || !values.isEmpty()) {
        out += QLatin1Char('[') + path + QLatin1String("]\n");
        for (const RegValue& value : values)
            out += valueLine(value) + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    for (int index = 0;; ++index) {
        const auto child = registry.enumSubKey(key, index);
        if (!child)
            break;
        const QString childPath = path + QLatin1Char('\\') + *child;
        if (const auto childKey = registry.openKey(root, childPath.section(QLatin1Char('\\'), 1)))
            exportKey(registry, root, *childKey, childPath, out);
    }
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

std::optional<QByteArray> parseHex(const QString& text) {
    QByteArray bytes;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint byte = part.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xff)
            return std::nullopt;
        bytes.append(char(byte));
    }
    return bytes;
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
    if (text.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return std::nullopt;
        const QString kind = text.mid(3, colon - 3);
        value.type = REG_BINARY;
        if (!kind.isEmpty()) {
            bool ok = false;
            if (!kind.startsWith(QLatin1Char('(')) || !kind.endsWith(QLatin1Char(')')))
                return std::nullopt;
            value.type = kind.mid(1, kind.size() - 2).toUInt(&ok, 16);
            if (!ok)
                return std::nullopt;
        }
        const auto bytes = parseHex(text.mid(colon + 1));
        if (!bytes)
            return std::nullopt;
        value.data = *bytes;
        return value;
    }
    return std::nullopt;
}

// Joins continued lines ("...,\" followed by more) into logical lines with their
// first physical line numbers.
QList<std::pair<int, QString>> logicalLines(const QString& text) {
    QList<std::pair<int, QString>> lines;
    const QStringList physical = text.split(QLatin1Char('\n'));
    QString pending;
    int start = 0;
    for (int i = 0; i < physical.size(); ++i) {
        QString line = physical[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (pending.isEmpty())
            start = i + 1;
        else
            line = line.trimmed();
        if (line.endsWith(QLatin1Char('\\')) && !line.trimmed().startsWith(QLatin1Char('['))) {
            pending += line.chopped(1);
            continue;
        }
        lines.append({start, pending + line});
        pending.clear();
    }
    if (!pending.isEmpty())
        lines.append({start, pending});
    return lines;
}

} // namespace

std::optional<QString> exportRegText(Registry& registry, const QString& keyPath) {
    QString out = header + QLatin1String("\n\n");
    if (keyPath.isEmpty()) {
        for (RegRoot root : {RegRoot::ClassesRoot, RegRoot::CurrentUser, RegRoot::LocalMachine}) {
            const auto key = registry.openKey(root, QString());
            if (!key)
                return std::nullopt;
            exportKey(registry, root, *key, rootName(root), out);
        }
        return out;
    }
    const auto where = splitKeyPath(keyPath);
    if (!where)
        return std::nullopt;
    const auto key = registry.openKey(where->root, where->path);
    if (!key)
        return std::nullopt;
    QString canonical = rootName(where->root);
    for (const QString& part : keyComponents(where->path))
        canonical += QLatin1Char('\\') + part;
    exportKey(registry, where->root, *key, canonical, out);
    return out;
}

RegImportResult importRegText(Registry& registry, const QString& text) {
    RegImportResult result;
    std::optional<RegKey> current;
    auto fail = [&](int line, const QString& why) {
        result.line = line;
        result.error = why;
        return false;
    };
    auto applyLine = [&](int number, const QString& raw) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line == header ||
            line == QLatin1String("REGEDIT4"))
            return true;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                return fail(number, QStringLiteral("unterminated key name"));
            QString name = line.mid(1, line.size() - 2);
            const bool remove = name.startsWith(QLatin1Char('-'));
            if (remove)
                name.remove(0, 1);
            const auto where = splitKeyPath(name);
            if (!where)
                return fail(number, QStringLiteral("unknown root key"));
            current.reset();
            if (remove) {
                registry.deleteKey(where->root, where->path);
                return true;
            }
            current = registry.createKey(where->root, where->path);
            return current ? true : fail(number, QStringLiteral("cannot create key"));
        }
        if (!current)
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
        const auto value = parseValueData(line.mid(pos + 1).trimmed());
        if (!value)
            return fail(number, QStringLiteral("bad value data"));
        if (value->remove) {
            registry.deleteValue(*current, name);
            return true;
        }
        return registry.writeValue(*current, name, value->type, value->data)
                   ? true
                   : fail(number, QStringLiteral("cannot write value"));
    };
    result.ok = registry.transaction([&] {
        for (const auto& [number, line] : logicalLines(text)) {
            if (!applyLine(number, line))
                return false;
        }
        return true;
    });
    if (!result.ok && result.error.isEmpty())
        result.error = QStringLiteral("the registry cannot be written");
    return result;
}
