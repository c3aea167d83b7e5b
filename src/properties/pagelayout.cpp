/*
 * Builds the small widgets every property page reuses: selectable plain-text value labels,
 * fixed-size icon slots and sunken horizontal separator lines. Each is created as a child of the
 * given parent, which owns it.
 */
#include "properties/pagelayout.h"

#include <QFrame>
#include <QLabel>

namespace PageLayout {

QLabel* valueLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* iconLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFixedSize(iconSize, iconSize);
    return label;
}

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace PageLayout
