#pragma once

#include "fileops/deletejob.h"

#include <span>

class QWidget;

// Asks once whether to delete `entries`; after a yes deletes them on a worker
// thread behind the modal progress dialog, which asks again before each
// top-level folder and each read-only or system file when there are several.
// Returns 1 once the run has ended (finished, cancelled or stopped; the done
// flags tell which entries went), 2 when the user declined. The job's
// windowsFolder is the caller's to set.
int StartDelete(QWidget* mainWindow, DeleteJob& job, std::span<FileOpEntry> entries);
