/*
 * Makes a named line edit that takes at most pathChars - 1 characters.
 */
#include "options/pathedit.h"

#include "common/appsettings.h"

#include <QLineEdit>

QLineEdit* pathEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(pathChars - 1);
    return edit;
}
