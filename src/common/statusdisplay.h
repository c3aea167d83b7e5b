#pragma once

#include <QString>

// Where a pane reports its status texts: one, two or three parts.
class StatusDisplay {
public:
    virtual ~StatusDisplay() = default;

    virtual void showText(const QString& text) = 0;
    virtual void showTwo(const QString& first, const QString& second) = 0;
    virtual void showThree(const QString& first, const QString& second, const QString& third) = 0;
};
