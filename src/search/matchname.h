#pragma once

#include <QString>
#include <QStringView>

// The one letter case names and patterns are compared in.
QString foldName(QStringView text);

// Whether `name` fits `pattern`, both taken without regard to case: the
// pattern's literal runs must occur in the name in order, each anywhere after
// the previous one; "?" stands for exactly one character right after the
// previous run; "*" only separates runs. What is left of the name after the
// pattern is used up does not matter, so "doc" finds "MyDocument.txt" and
// "*.txt" also finds "a.txt.bak".
bool MatchName(QStringView name, QStringView pattern);
