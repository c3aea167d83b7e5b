/*
 * Matches entry names against patterns with * and ?, ignoring case, and exposes the same case
 * folding to other callers. Both strings are folded into stack buffers, and then the pattern is
 * walked with a cursor into the name.
 */
#include "search/matchname.h"

#include <QVarLengthArray>

namespace {

constexpr qsizetype nameChars = 259;

char16_t foldChar(char16_t c) {
    // ASCII letters fold without a lookup; other UTF-16 units go through QChar::toLower one unit
    // at a time.
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return QChar::toLower(c);
}

using FoldedText = QVarLengthArray<char16_t, nameChars + 1>;

void foldInto(QStringView text, FoldedText& folded) {
    folded.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        folded[i] = foldChar(text[i].unicode());
}

bool isWildcard(char16_t c) {
    return c == u'*' || c == u'?';
}

} // namespace

QString foldName(QStringView text) {
    FoldedText folded;
    foldInto(text, folded);
    return QString(reinterpret_cast<const QChar*>(folded.constData()), folded.size());
}

bool MatchName(QStringView name, QStringView pattern) {
    // Folded in place of a copy: this runs once for every entry of a search.
    FoldedText foldedName;
    FoldedText foldedPattern;
    // Names longer than nameChars are compared by their first nameChars characters only.
    foldInto(name.left(nameChars), foldedName);
    foldInto(pattern, foldedPattern);
    const QStringView text(foldedName.constData(), foldedName.size());
    const QStringView wanted(foldedPattern.constData(), foldedPattern.size());

    qsizetype at = 0;
    for (qsizetype p = 0; p < wanted.size();) {
        const char16_t c = wanted[p].unicode();
        if (c == u'*') {
            ++p;
            continue;
        }
        if (at >= text.size())
            return false;
        if (c == u'?') {
            ++at;
            ++p;
            continue;
        }
        qsizetype end = p;
        while (end < wanted.size() && !isWildcard(wanted[end].unicode()))
            ++end;
        const QStringView run = wanted.sliced(p, end - p);
        // Each literal run takes its first occurrence at or after the cursor and is not tied to
        // the start or end of the name, so "ab" matches "xaby".
        const qsizetype found = text.indexOf(run, at);
        if (found < 0)
            return false;
        at = found + run.size();
        p = end;
    }
    return true;
}
