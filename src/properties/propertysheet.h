#pragma once

#include "properties/propscontext.h"

#include <QDialog>

// The property sheet of a context: its caption and its pages for the kind
// of what is shown, with OK and Cancel.
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    PropertySheet(PropsContext& context, SheetKind kind, bool hideExtensions, QWidget* mainWindow);
};
