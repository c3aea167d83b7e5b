#pragma once

#include <QString>

#include <cstdint>

// Writes `text` into the caller's output buffer of `bytes` bytes as UTF-16,
// cut to fit and always zero-terminated.
void writeOutputMessage(char16_t* output, std::uint32_t bytes, const QString& text);
