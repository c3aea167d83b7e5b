/*
 * Keeps the folder history. push drops every entry newer than the current one and then appends,
 * and the move methods step the current index only within bounds.
 */
#include "view/historylist.h"

void HistoryList::push(const QString& path) {
    if (!m_paths.empty()) {
        if (m_paths[m_current] == path)
            return;
        m_paths.resize(m_current + 1);
    }
    m_paths.push_back(path);
    m_current = m_paths.size() - 1;
}

bool HistoryList::moveOlder() {
    if (!hasOlder())
        return false;
    --m_current;
    return true;
}

bool HistoryList::moveNewer() {
    if (!hasNewer())
        return false;
    ++m_current;
    return true;
}
