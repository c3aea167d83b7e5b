#pragma once

#include <QWidget>

struct PropsContext;

// The shortcut page: the shortcut's name and its target, which the target
// field edits in the context, with the target's icon and type.
class ShortcutPage : public QWidget {
    Q_OBJECT
public:
    ShortcutPage(PropsContext& context, QWidget* parent = nullptr);
};
