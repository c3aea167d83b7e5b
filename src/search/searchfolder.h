#pragma once

#include "search/searchcriteria.h"
#include "view/searchresultlist.h"

#include <QString>

#include <functional>

// Appends to `results` every entry below `folder` that the criteria accept,
// in the order of a depth-first walk: the entries of a folder in the order the
// file system gives them, each folder tested itself before its contents (into
// which the walk goes only with "subfolders"). Hidden, system and ROM entries
// count like any other. A symbolic link is one entry of its own: the walk
// never follows it into a folder, and a link to a file is tested as the file
// it points to. `pause` is called often on the calling thread, between one
// entry and the next.
void SearchFolder(const SearchCriteria& criteria, const QString& folder, SearchResultList& results,
                  const std::function<void()>& pause = {});
