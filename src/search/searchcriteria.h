#pragma once

#include <QString>

#include <cstdint>

// What one search looks for, as read from the search dialog.
struct SearchCriteria {
    enum DateMode : int { NoDate = 0, SameDay = 1, BetweenDays = 2, OnOrBefore = 3, OnOrAfter = 4 };
    enum SizeMode : int { NoSize = 0, EqualSize = 1, MinSize = 2, MaxSize = 3 };

    bool subfolders = false;
    bool caseSensitive = false; // the text only; names never are
    int dateMode = NoDate;
    int sizeMode = NoSize;
    std::int32_t size = 0; // in whole KB
    QString namePattern;   // folded to lower case
    QString text;
    QString firstDay; // date keys, "yyyymmdd"
    QString secondDay;
    QString location; // "" for the root
};
