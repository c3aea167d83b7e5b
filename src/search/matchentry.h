#pragma once

#include "platform/devicefs.h"
#include "search/searchcriteria.h"

#include <QDate>
#include <QString>

#include <functional>

// The key a day is compared by: "yyyymmdd", so that comparing two keys as
// text compares the days.
QString DateKey(const QDate& day);

// Whether the search finds `entry`. Tested cheapest first: the name, then
// the rule that a folder is found by its name alone (so never without a name
// pattern, and never under a date, size or text condition), then a file's
// local day of last writing and its size in whole KB (each only under its
// condition, so a caller may leave the times and sizes out otherwise), and
// last `containsText`, asked only when there is text to find.
bool MatchEntry(const FindData& entry, const SearchCriteria& criteria,
                const std::function<bool()>& containsText);
