/*
 * Reads and writes single settings values through Registry, checking each read against its field's
 * size before it replaces the field.
 */
#include "common/settingsvalues.h"

#include <QtEndian>

#include <cstring>

namespace SettingsValues {

namespace {
// Every settings value is read into a buffer of this size.
constexpr std::uint32_t readBufferBytes = 520;
} // namespace

bool load(Registry& registry, RegKey key, const QString& name, std::uint32_t& field) {
    const RegRead read = registry.readValue(key, name, readBufferBytes);
    if (!read.ok() || read.data.size() > 4)
        return false;
    // The field's own little-endian bytes are the base, and the read bytes overwrite their start.
    // For example, a field of 256 (00 01 00 00) read as the single byte 05 becomes 05 01 00 00,
    // which is 261. Zero bytes leave the field unchanged yet still return true.
    unsigned char bytes[4];
    qToLittleEndian(field, bytes);
    std::memcpy(bytes, read.data.constData(), size_t(read.data.size()));
    field = qFromLittleEndian<std::uint32_t>(bytes);
    return true;
}

bool load(Registry& registry, RegKey key, const QString& name, std::int32_t& field) {
    // This goes through the unsigned reader, so the signed field keeps its bit pattern both ways.
    auto value = std::uint32_t(field);
    const bool taken = load(registry, key, name, value);
    field = std::int32_t(value);
    return taken;
}

bool load(Registry& registry, RegKey key, const QString& name, QString& field, int fieldChars) {
    const RegRead read = registry.readValue(key, name, readBufferBytes);
    if (!read.ok())
        return false;
    const QString text = Registry::decodeString(read.data);
    // fieldChars counts the terminator: with pathChars (260), a text of 259 characters is taken
    // and one of 260 is not.
    if (text.size() >= fieldChars)
        return false;
    field = text;
    return true;
}

void saveDword(Registry& registry, RegKey key, const QString& name, std::int32_t value) {
    registry.writeDword(key, name, std::uint32_t(value));
}

void saveBinary32(Registry& registry, RegKey key, const QString& name, std::uint32_t value) {
    registry.writeValue(key, name, REG_BINARY, Registry::encodeDword(value));
}

void saveString(Registry& registry, RegKey key, const QString& name, const QString& value) {
    registry.writeString(key, name, value);
}

} // namespace SettingsValues
