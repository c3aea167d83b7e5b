#pragma once

#include <QWidget>

struct PropsContext;

// The contents page: the folders, files and bytes in the trees of the
// context's entries, counted when the page is made.
class ContentsPage : public QWidget {
    Q_OBJECT
public:
    explicit ContentsPage(const PropsContext& context, QWidget* parent = nullptr);
};
