/*
 * Decides whether one listed entry passes a search's criteria, checking the name, then the folder
 * rule, then the date, size and file contents. It also builds the text keys that days are compared
 * by.
 */
#include "search/matchentry.h"

#include "platform/filetime.h"
#include "search/matchname.h"

#include <cstdint>

namespace {

bool dayMatches(FileTime lastWrite, const SearchCriteria& criteria) {
    // The write time becomes a local day key, so days compare as strings against the criteria's
    // day strings.
    const QString day = DateKey(FileTimes::localFieldsOf(FileTimes::utcToLocal(lastWrite)).date());
    switch (criteria.dateMode) {
    case SearchCriteria::SameDay:
        return day == criteria.firstDay;
    case SearchCriteria::BetweenDays:
        return criteria.firstDay <= day && day <= criteria.secondDay;
    case SearchCriteria::OnOrBefore:
        return day <= criteria.firstDay;
    case SearchCriteria::OnOrAfter:
        return day >= criteria.firstDay;
    // Any other date mode lets every entry through.
    default:
        return true;
    }
}

// A file's whole size counts, beyond 4 GB too; a size equal to the one typed
// passes both "MIN" and "MAX".
bool sizeMatches(const FindData& entry, const SearchCriteria& criteria) {
    const std::uint64_t bytes = (std::uint64_t(entry.sizeHigh) << 32) | entry.sizeLow;
    // Sizes are truncated to whole KB: 1023 bytes count as 0 KB, and 1024 to 2047 bytes count as 1
    // KB. So an exact size of 1 matches all of those.
    const std::int64_t kilobytes = std::int64_t(bytes >> 10);
    const std::int64_t wanted = criteria.size;
    switch (criteria.sizeMode) {
    case SearchCriteria::EqualSize:
        return kilobytes == wanted;
    case SearchCriteria::MinSize:
        return kilobytes >= wanted;
    case SearchCriteria::MaxSize:
        return kilobytes <= wanted;
    default:
        return true;
    }
}

} // namespace

QString DateKey(const QDate& day) {
    // The parts are zero-padded to four, two and two digits, so every key has the same length and
    // text order matches date order.
    return QString::asprintf("%04d%02d%02d", day.year(), day.month(), day.day());
}

bool MatchEntry(const FindData& entry, const SearchCriteria& criteria,
                const std::function<bool()>& containsText) {
    const bool named = !criteria.namePattern.isEmpty();
    if (named && !MatchName(entry.name, criteria.namePattern))
        return false;
    if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return named && criteria.dateMode == SearchCriteria::NoDate &&
               criteria.sizeMode == SearchCriteria::NoSize && criteria.text.isEmpty();
    }
    if (criteria.dateMode != SearchCriteria::NoDate && !dayMatches(entry.lastWriteTime, criteria))
        return false;
    if (criteria.sizeMode != SearchCriteria::NoSize && !sizeMatches(entry, criteria))
        return false;
    return criteria.text.isEmpty() || containsText();
}
