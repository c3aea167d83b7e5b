#pragma once

#include "fileops/fileopentry.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <span>

// One delete run, owned by the Delete command.
struct DeleteJob {
    std::span<FileOpEntry> entries; // owned by the caller; the engine sets their done flags
    // Set by the progress dialog's Cancel, read by the worker.
    std::atomic<int> cancel = 0;
    std::int32_t total = 0; // steps the run can take
    std::int32_t done = 0;  // steps taken
    // The system folder that is never copied, moved nor deleted.
    QString windowsFolder;
};
