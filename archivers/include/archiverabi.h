#pragma once

#include <cstdint>

// The entry point both archiver libraries export (UnZip, Unlha): no window,
// the command line, an output buffer of `outputBytes` bytes for a message
// (UTF-16, zero-terminated) and its size. 0 is success; any other value is a
// failure whose message is in the buffer.
extern "C" {
using ArchiverEntryPoint = int (*)(void* window, const char16_t* commandLine, char16_t* output,
                                   std::uint32_t outputBytes);
}

#define TOLVANE_ARCHIVER_EXPORT extern "C" __attribute__((visibility("default")))
