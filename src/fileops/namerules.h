#pragma once

#include <QString>

class QWidget;

// The characters no entry name may hold, shared by every place that names an
// entry: the list's and the tree's in-place editors and the user paths.
bool hasRefusedNameCharacter(const QString& name);
// Tells the user which characters those are.
void showRefusedNameMessage(QWidget* owner);
