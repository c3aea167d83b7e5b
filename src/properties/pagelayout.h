#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

// Pieces the property pages share.
namespace PageLayout {

// A value label: plain text (names are never markup) that can be selected.
QLabel* valueLabel(const QString& objectName, QWidget* parent);
constexpr int iconSize = 32;
// An icon's place, kept when there is no icon to show.
QLabel* iconLabel(const QString& objectName, QWidget* parent);
QFrame* separator(QWidget* parent);

} // namespace PageLayout
