#pragma once

#include <QString>

#include <functional>

struct PropsContext;

// Where applying reports: its messages, and the shortcut whose icon changed.
struct ApplyHost {
    std::function<void(const QString& text)> message;
    std::function<void(const QString& path)> iconChanged;
};

// Applies what the sheet of a single entry changed, after OK: a shortcut's
// new target, then the attributes, then the new name, so that the first two
// reach the entry under its old name. Each failure shows its own message and
// stops nothing else. True when at least one change was made. Afterwards the
// context's new name is the name the entry has.
bool ApplyProperties(PropsContext& context, bool hideExtensions, const ApplyHost& host);
