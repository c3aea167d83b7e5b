#pragma once

#include "search/searchcriteria.h"
#include "view/searchresultlist.h"

#include <QString>

// The folder a search starts from, as typed in the search dialog: the root
// ("") for "\" and for anything that is no existing folder, such as the
// root's display name.
QString SearchLocation(const QString& typed);

// Replaces `results` with what the criteria find. Runs on the calling (user
// interface) thread under the wait cursor; the windows are repainted now and
// then meanwhile, and input waits until the search is done.
int RunSearch(const SearchCriteria& criteria, SearchResultList& results);
