#pragma once

// Reading and writing single settings values the way the settings store does:
// a value is taken only when it was read and fits its field; otherwise the
// field keeps what it had. Each load says whether it took the value.

#include "platform/registry.h"

#include <cstdint>

namespace SettingsValues {

// A number stored in at most 4 bytes; fewer bytes replace the start of the field.
bool load(Registry& registry, RegKey key, const QString& name, std::int32_t& field);
bool load(Registry& registry, RegKey key, const QString& name, std::uint32_t& field);
// A string that fits `fieldChars` characters with its terminator.
bool load(Registry& registry, RegKey key, const QString& name, QString& field, int fieldChars);

void saveDword(Registry& registry, RegKey key, const QString& name, std::int32_t value);
void saveBinary32(Registry& registry, RegKey key, const QString& name, std::uint32_t value);
void saveString(Registry& registry, RegKey key, const QString& name, const QString& value);

} // namespace SettingsValues
