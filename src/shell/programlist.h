#pragma once

#include <QStringList>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
struct AssocContext;
struct AssocEntry;

// The lists of programs and of file types: one row per entry, with the small
// icon of the entry's program, and the entry's index as the row's data.
namespace ProgramList {

// Single selection, always shown, whole rows, no tree lines.
void setUp(QTreeWidget* list, int columns);
// Rows for the context's entries in scan order, with the texts `texts`
// gives; nothing selected. Each entry keeps its icon's place.
void fill(QTreeWidget* list, AssocContext& context,
          const std::function<QStringList(const AssocEntry&)>& texts);
// The row of the entry at `entryIndex`, or nullptr.
QTreeWidgetItem* rowOf(const QTreeWidget* list, int entryIndex);

} // namespace ProgramList
