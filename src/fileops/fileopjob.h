#pragma once

#include "fileops/fileopentry.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <span>

// One copy or move run, owned by the command that starts it.
struct FileOpJob {
    std::span<FileOpEntry> entries; // owned by the caller
    QString target;                 // the folder everything goes into
    std::int32_t move = 0;          // 0 copy, 1 move
    // Set by the progress dialog's Cancel, read by the worker.
    std::atomic<int> cancel = 0;
    std::int32_t total = 0; // steps the run can take
    std::int32_t done = 0;  // steps taken
    // The system folder that is never copied, moved nor deleted.
    QString windowsFolder;
};
