#include "search/runsearch.h"

#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/waitcursor.h"
#include "search/searchfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// How long the windows may go unpainted during a search.
constexpr qint64 paintIntervalMs = 100;

} // namespace

QString SearchLocation(const QString& typed) {
    QString path = DevicePath::fromTyped(typed.left(DevicePath::maxLength));
    if (path.isEmpty())
        return QString();
    if (!path.startsWith(QLatin1Char('\\')))
        path.prepend(QLatin1Char('\\'));
    const std::uint32_t attributes = DeviceFs::attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return QString();
    return path;
}

int RunSearch(const SearchCriteria& criteria, SearchResultList& results) {
    WaitCursor wait;
    results.clear();
    // Gathered apart, so that a listing of the results that a timer starts
    // meanwhile never shows half a search.
    SearchResultList found;
    QElapsedTimer sincePaint;
    sincePaint.start();
    SearchFolder(criteria, criteria.location, found, [&sincePaint] {
        if (sincePaint.elapsed() < paintIntervalMs)
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sincePaint.restart();
    });
    results = std::move(found);
    return 1;
}
