/*
 * Keeps one QAction per command, made on first request and cached by command id. setEnabled and
 * setChecked also go through action(), so they create the action if none exists yet.
 */
#include "bands/commandactions.h"

#include "common/commandids.h"

#include <QAction>

namespace {

// Lists the commands whose items show a check mark: the view styles, the sort keys and the on/off
// settings.
bool isCheckable(int command) {
    switch (command) {
    case CmdViewLarge:
    case CmdViewMedium:
    case CmdViewSmall:
    case CmdViewDetailed:
    case CmdViewDetailedLineSelect:
    case CmdSortName:
    case CmdSortType:
    case CmdSortSize:
    case CmdSortDate:
    case CmdSortReverse:
    case CmdCtrlKeyMode:
    case CmdShiftKeyMode:
    case CmdStatusBar:
    case CmdFolderTree:
    case CmdDragDropMode:
    case CmdToolBar:
    case CmdAddressBar:
        return true;
    default:
        return false;
    }
}

} // namespace

CommandActions::CommandActions(QObject* parent) : QObject(parent) {}

QAction* CommandActions::action(int command) {
    if (QAction* existing = m_actions.value(command))
        return existing;
    auto* created = new QAction(menuText(command), this);
    created->setCheckable(isCheckable(command));
    // Checking is done by the state updates, not by the click itself.
    connect(created, &QAction::triggered, this, [this, created, command] {
        // Qt has already flipped a checkable action before it emits triggered; flipping it back
        // keeps the old mark until the state updates set it.
        if (created->isCheckable())
            created->setChecked(!created->isChecked());
        emit triggered(command);
    });
    m_actions.insert(command, created);
    return created;
}

void CommandActions::setEnabled(int command, bool enabled) {
    action(command)->setEnabled(enabled);
}

void CommandActions::setChecked(int command, bool checked) {
    action(command)->setChecked(checked);
}
