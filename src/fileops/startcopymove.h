#pragma once

#include "fileops/fileopjob.h"

#include <span>

class QWidget;

// Copies or moves `entries` into `target` on a worker thread behind the modal
// progress dialog, with the questions for files and folders in the way.
// Returns 2 when the request was refused (its message shown, nothing
// touched), 1 once the run has ended, whether finished, cancelled or stopped
// by a failure; the caller then refreshes its views. The job's windowsFolder
// is the caller's to set.
int StartCopyMove(QWidget* mainWindow, FileOpJob& job, const QString& target,
                  std::span<FileOpEntry> entries, bool move);
