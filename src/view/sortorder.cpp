#include "view/sortorder.h"

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

char16_t folded(char16_t c) {
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
    return QChar(c).toCaseFolded().unicode();
}

} // namespace

// The same order as comparing without regard to case, with a quick path for
// ASCII: sorting a large folder spends most of its time here.
int compareNames(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        const char16_t fx = folded(x);
        const char16_t fy = folded(y);
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

namespace {

int nameForwards(const FileItem& a, const FileItem& b) {
    return compareNames(a.name, b.name);
}

// Forwards without regard to case; reversed by character code, so names that
// differ only in case order differently in the two directions.
int byName(const FileItem& a, const FileItem& b, bool ascending) {
    if (ascending)
        return nameForwards(a, b);
    return sign(b.name.compare(a.name, Qt::CaseSensitive));
}

int byType(const FileItem& a, const FileItem& b, bool ascending) {
    if (a.kind != File)
        return nameForwards(a, b);
    const QStringView extA = extensionView(a.name);
    const QStringView extB = extensionView(b.name);
    // Files without an extension come first forwards and last reversed; two
    // of them tie.
    if (extA.isEmpty() || extB.isEmpty()) {
        const int withoutFirst = int(extB.isEmpty()) - int(extA.isEmpty());
        return ascending ? withoutFirst : -withoutFirst;
    }
    // Reversed, both comparisons take a and b exchanged.
    const int byExtension = ascending ? compareNames(extA, extB) : compareNames(extB, extA);
    if (byExtension != 0)
        return byExtension;
    return ascending ? nameForwards(a, b) : nameForwards(b, a);
}

int bySize(const FileItem& a, const FileItem& b, bool ascending) {
    if (a.kind != File)
        return nameForwards(a, b);
    const int order = (a.size > b.size) - (a.size < b.size);
    return ascending ? order : -order;
}

int byDate(const FileItem& a, const FileItem& b, bool ascending) {
    const int order = (a.time > b.time) - (a.time < b.time);
    return ascending ? order : -order;
}

} // namespace

int compareItems(const FileItem& a, const FileItem& b, std::int32_t sortKey, bool ascending) {
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (sortKey) {
    case SortByType:
        return byType(a, b, ascending);
    case SortBySize:
        return bySize(a, b, ascending);
    case SortByDate:
        return byDate(a, b, ascending);
    default:
        return byName(a, b, ascending);
    }
}
