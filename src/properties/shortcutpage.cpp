/*
 * Builds the shortcut tab: the shortcut's own name, its stored target in an editable field, and
 * the icon and type of what that target points at. The target is read once, when the page is
 * built. Only when it can be read are oldTarget and newTarget filled and the field wired to keep
 * newTarget in step with its text.
 */
#include "properties/shortcutpage.h"

#include "platform/devicefs.h"
#include "platform/shellinfo.h"
#include "platform/shortcutfile.h"
#include "properties/pagelayout.h"
#include "properties/propscontext.h"
#include "shell/opencommand.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int targetChars = 259;
const QString invalidShortcut = QStringLiteral("Invalid Shortcut");
} // namespace

ShortcutPage::ShortcutPage(PropsContext& context, QWidget* parent) : QWidget(parent) {
    const FileOpEntry& entry = context.entries.front();

    auto* name = PageLayout::valueLabel(QStringLiteral("shortcutName"), this);
    name->setText(entry.name);
    auto* icon = PageLayout::iconLabel(QStringLiteral("targetIcon"), this);
    auto* type = PageLayout::valueLabel(QStringLiteral("targetType"), this);
    auto* target = new QLineEdit(this);
    target->setObjectName(QStringLiteral("target"));
    target->setMaxLength(targetChars);

    const auto text = ShortcutFile::target(context.pathOf(entry));
    // An unreadable shortcut leaves both targets empty and the field disabled.
    if (!text) {
        type->setText(invalidShortcut);
        target->setEnabled(false);
    } else {
        // Both targets are set before the field is connected, so setting its text does not pass
        // through the connection; newTarget already matches.
        context.oldTarget = context.newTarget = *text;
        target->setText(*text);
        connect(target, &QLineEdit::textChanged, this,
                [&context](const QString& edited) { context.newTarget = edited; });
        // Only the path part of the stored target is checked. The icon stays blank when the target
        // is missing.
        const QString targetPath = splitShortcutTarget(*text).path;
        // An empty target names no file, though the device root answers to it.
        if (targetPath.isEmpty() || DeviceFs::attributes(targetPath) == INVALID_FILE_ATTRIBUTES) {
            type->setText(invalidShortcut);
        } else {
            icon->setPixmap(
                ShellInfo::fileIcon(targetPath).pixmap(PageLayout::iconSize, PageLayout::iconSize));
            type->setText(ShellInfo::typeName(targetPath));
        }
    }

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(name, 1);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Target:"), this), 0, 0);
    grid->addWidget(target, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Type:"), this), 1, 0);
    grid->addWidget(type, 1, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageLayout::separator(this));
    layout->addLayout(grid);
    layout->addStretch();
}
