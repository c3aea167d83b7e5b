#pragma once

#include <QWidget>

struct PropsContext;

// The general page of one entry: its name (editable), type, location, size,
// dates and attribute boxes. The name field and the boxes edit the context.
class GeneralPage : public QWidget {
    Q_OBJECT
public:
    GeneralPage(PropsContext& context, bool hideExtensions, QWidget* parent = nullptr);
};
