#include "search/searchfolder.h"

#include "platform/devicepath.h"
#include "platform/orderedparallel.h"
#include "search/filecontainstext.h"
#include "search/matchentry.h"
#include "search/matchname.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Entries whose name fits are gathered in this many, then tested on every
// core at once and taken in their walk order. Each folder they come from
// stays open meanwhile, so their folders are counted too.
constexpr std::size_t batchSize = 4096;
constexpr std::size_t batchFolders = 256;

unsigned testHelpers() {
    constexpr unsigned mostHelpers = 3;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min(cores - 1, mostHelpers);
}

// An entry whose name fits, waiting for the rest of its tests.
struct Candidate {
    QString folder;
    std::shared_ptr<const DeviceFs::FolderLook> look; // the folder, open
    QString name;
    DeviceFs::EntryType type;
    bool found = false;
    FindData data;
};

class SearchWalk {
public:
    SearchWalk(const SearchCriteria& criteria, SearchResultList& results,
               const std::function<void()>& pause)
        : m_criteria(criteria), m_text(criteria.text, criteria.caseSensitive), m_results(results),
          m_pause(pause) {}

    void walk(const QString& folder) {
        std::shared_ptr<const DeviceFs::FolderLook> look; // opened for the first candidate
        DeviceFs::enumerateTypes(folder, [&](const QString& name, DeviceFs::EntryType type) {
            if (m_pause)
                m_pause();
            // Longer paths cannot be named on the device.
            if (folder.size() + 1 + name.size() > DevicePath::maxLength)
                return true;
            if (m_criteria.namePattern.isEmpty() || MatchName(name, m_criteria.namePattern)) {
                if (!look) {
                    look = std::make_shared<const DeviceFs::FolderLook>(folder);
                    ++m_batchFolders;
                }
                m_candidates.push_back(Candidate{folder, look, name, type, false, {}});
                if (m_candidates.size() >= batchSize || m_batchFolders >= batchFolders)
                    finishCandidates();
            }
            if (m_criteria.subfolders && type == DeviceFs::EntryType::Folder)
                walk(DevicePath::join(folder, name));
            return true;
        });
    }

    void finishCandidates() {
        forEachInOrder(
            m_candidates.size(), testHelpers(), [this](std::size_t i) { test(m_candidates[i]); },
            [this](std::size_t i) {
                take(m_candidates[i]);
                return true;
            });
        m_candidates.clear();
        m_batchFolders = 0;
    }

private:
    // Runs on any thread. The record (an attribute look) is read before the
    // contents only where the date or size decides, or where only it tells
    // a folder from a file; else only for an entry that is found.
    void test(Candidate& candidate) const {
        using DeviceFs::EntryType;
        const DeviceFs::FolderLook& folder = *candidate.look;
        const bool plain = candidate.type == EntryType::File || candidate.type == EntryType::Folder;
        const bool recordFirst = !plain || m_criteria.dateMode != SearchCriteria::NoDate ||
                                 m_criteria.sizeMode != SearchCriteria::NoSize;
        FindData& data = candidate.data;
        if (recordFirst) {
            if (!folder.findData(candidate.name, data))
                return;
        } else {
            data.name = candidate.name;
            data.attributes = candidate.type == EntryType::Folder
                                  ? std::uint32_t(FILE_ATTRIBUTE_DIRECTORY)
                                  : std::uint32_t(FILE_ATTRIBUTE_NORMAL);
        }
        // Devices, pipes and sockets hold no text to read.
        const bool readable = candidate.type != EntryType::Other;
        const bool matched = MatchEntry(data, m_criteria, [&] {
            return readable && FileContainsText(folder, candidate.name,
                                                candidate.type == EntryType::File, m_text);
        });
        candidate.found = matched && (recordFirst || folder.findData(candidate.name, data));
    }

    void take(const Candidate& candidate) {
        if (m_pause)
            m_pause();
        if (!candidate.found)
            return;
        const FindData& data = candidate.data;
        const bool folder = data.attributes & FILE_ATTRIBUTE_DIRECTORY;
        m_results.push_back(FoundEntry{candidate.folder, candidate.name, data.attributes,
                                       folder ? data.creationTime : data.lastWriteTime,
                                       folder ? 0 : data.sizeLow});
    }

    const SearchCriteria& m_criteria;
    const TextMatcher m_text;
    SearchResultList& m_results;
    const std::function<void()>& m_pause;
    std::vector<Candidate> m_candidates;
    std::size_t m_batchFolders = 0;
};

} // namespace

void SearchFolder(const SearchCriteria& criteria, const QString& folder, SearchResultList& results,
                  const std::function<void()>& pause) {
    SearchWalk walk(criteria, results, pause);
    walk.walk(folder);
    walk.finishCandidates();
}
