#pragma once

#include <QString>

#include <vector>

// The visited folders, oldest first, with the current entry. Going somewhere
// new drops every entry newer than the current one.
class HistoryList {
public:
    // Makes `path` the current entry, unless it already is (exact comparison).
    void push(const QString& path);

    bool isEmpty() const { return m_paths.empty(); }
    const QString& current() const { return m_paths[m_current]; }
    bool hasOlder() const { return !m_paths.empty() && m_current > 0; }
    bool hasNewer() const { return !m_paths.empty() && m_current + 1 < m_paths.size(); }
    // Move the current entry; false when there is nothing in that direction.
    bool moveOlder();
    bool moveNewer();

    size_t size() const { return m_paths.size(); }
    const QString& at(size_t index) const { return m_paths[index]; }

private:
    std::vector<QString> m_paths;
    size_t m_current = 0;
};
