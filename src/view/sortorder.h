#pragma once

#include "platform/filenames.h"
#include "view/fileitem.h"

// The list's four orders. Kinds always come first in the same direction:
// "..", then folders, then files, whatever the direction.
enum SortKey : std::int32_t { SortByName = 0, SortByType = 1, SortBySize = 2, SortByDate = 3 };

// Negative when a goes first, positive when b does, 0 when they tie.
int compareItems(const FileItem& a, const FileItem& b, std::int32_t sortKey, bool ascending);

// Names in the list's forward order: without regard to case. Negative when a
// goes first, positive when b does, 0 when they differ only in case.
int compareNames(QStringView a, QStringView b);
