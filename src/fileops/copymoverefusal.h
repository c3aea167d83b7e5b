#pragma once

#include "fileops/fileopjob.h"

#include <QString>

#include <optional>

// The message that refuses a copy or move before anything is touched, or
// nothing when the run may go ahead. The checks run in a fixed order: a move
// into the entries' own folder, then per folder the system folder and a
// target inside the folder itself.
std::optional<QString> CopyMoveRefusal(const FileOpJob& job);

// Shown whenever the system folder is to be moved, copied or deleted.
QString windowsFolderMessage();
