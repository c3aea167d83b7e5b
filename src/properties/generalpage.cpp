/*
 * Builds the general page for the first entry of a property context: an editable name, an icon,
 * the type, location, size, dates and attribute boxes. The entry is looked up once with
 * DeviceFs::findData, and that one result decides which facts are shown, which attribute boxes can
 * be used and which attributes the context starts from. The name field and the three attribute
 * boxes write straight into the context through signal connections, so the context must outlive
 * the page. Nothing is applied here.
 */
#include "properties/generalpage.h"

#include "platform/devicefs.h"
#include "platform/filenames.h"
#include "platform/shellinfo.h"
#include "properties/pagelayout.h"
#include "properties/propscontext.h"
#include "view/formats.h"
#include "view/rootdisplayname.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int nameChars = 259;

QIcon deviceIcon() {
    QIcon icon = QIcon::fromTheme(QStringLiteral("computer"));
    return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon) : icon;
}

QString sizeText(std::uint64_t bytes) {
    return QStringLiteral("%1 (%2 bytes)")
        .arg(formatSize(bytes, QStringLiteral("%s KB"), QStringLiteral("%s MB")),
             formatCount(std::int64_t(bytes)));
}

// A time with either half unset is taken as none.
QString timeText(FileTime time) {
    if (std::uint32_t(time) == 0 || std::uint32_t(time >> 32) == 0)
        return {};
    // The time is converted from UTC to local time before its fields are formatted.
    return formatDate(FileTimes::localFieldsOf(FileTimes::utcToLocal(time)), false);
}

// A box that sets or clears `bit` of the context's attributes.
QCheckBox* attributeBox(const QString& text, const QString& objectName, std::uint32_t bit,
                        PropsContext& context, bool enabled, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    box->setEnabled(enabled);
    // A disabled box is left unchecked whatever the attribute is. Its state is set before the
    // connection is made, so this initial state writes nothing back to the context.
    box->setChecked(enabled && (context.attributes & bit));
    QObject::connect(box, &QCheckBox::toggled, parent, [&context, bit](bool checked) {
        context.attributes = checked ? (context.attributes | bit) : (context.attributes & ~bit);
    });
    return box;
}

} // namespace

GeneralPage::GeneralPage(PropsContext& context, bool hideExtensions, QWidget* parent)
    : QWidget(parent) {
    const FileOpEntry& entry = context.entries.front();
    const QString path = context.pathOf(entry);

    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("name"));
    name->setMaxLength(nameChars);
    // The connection is made before the text is set, so newName starts as the shown name rather
    // than empty. With extensions hidden, that name has no extension.
    connect(name, &QLineEdit::textChanged, this,
            [&context](const QString& text) { context.newName = text; });
    name->setText(hideExtensions && entry.kind == File ? withoutExtension(entry.name) : entry.name);
    name->setReadOnly(context.root); // the device itself has no name to change
    // Focus given to the page passes to the name field, which the sheet relies on when it focuses
    // its first page.
    setFocusProxy(name);

    auto* icon = PageLayout::iconLabel(QStringLiteral("icon"), this);
    const QIcon image = context.root ? deviceIcon() : ShellInfo::fileIcon(path);
    icon->setPixmap(image.pixmap(PageLayout::iconSize, PageLayout::iconSize));

    auto* location = PageLayout::valueLabel(QStringLiteral("location"), this);
    location->setText(context.folder.isEmpty() ? RootDisplayName() : context.folder);

    FindData data;
    // One lookup serves the size, dates, attributes and type suffix. When it fails, all of these
    // stay blank or unset.
    const bool found = DeviceFs::findData(path, data);
    const bool isFile = found && !(data.attributes & FILE_ATTRIBUTE_DIRECTORY);
    auto* size = PageLayout::valueLabel(QStringLiteral("size"), this);
    auto* created = PageLayout::valueLabel(QStringLiteral("created"), this);
    auto* modified = PageLayout::valueLabel(QStringLiteral("modified"), this);
    // Folders and entries that were not found get no size and no dates.
    if (isFile) {
        // The size joins the two 32-bit halves: a high half of 1 and a low half of 0 give
        // 4294967296 bytes.
        size->setText(sizeText((std::uint64_t(data.sizeHigh) << 32) | data.sizeLow));
        created->setText(timeText(data.creationTime));
        modified->setText(timeText(data.lastWriteTime));
    }

    // This is set before the attribute boxes are made, because each box reads its initial state
    // from context.attributes. initialAttributes keeps the starting value while the boxes change
    // attributes.
    context.attributes = context.initialAttributes =
        found ? data.attributes : INVALID_FILE_ATTRIBUTES;
    // Only a file that was found gets usable attribute boxes. A folder's boxes are shown disabled
    // and unchecked.
    const bool editable = found && entry.kind == File;
    auto* type = PageLayout::valueLabel(QStringLiteral("type"), this);
    const QString typeName = ShellInfo::typeName(path);
    type->setText(found && (data.attributes & FILE_ATTRIBUTE_INROM)
                      ? QStringLiteral("%1 (in ROM)").arg(typeName)
                      : typeName);

    auto* rom = new QCheckBox(QStringLiteral("ROM"), this);
    rom->setObjectName(QStringLiteral("rom"));
    rom->setEnabled(false);
    // The ROM box is never enabled. It only shows a partial check, for an editable file that has
    // the system attribute.
    rom->setTristate(true);
    if (editable && (data.attributes & FILE_ATTRIBUTE_SYSTEM))
        rom->setCheckState(Qt::PartiallyChecked);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(name, 1);

    auto* facts = new QGridLayout;
    const auto addFact = [&](int row, const char* caption, QLabel* value) {
        facts->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        facts->addWidget(value, row, 1);
    };
    addFact(0, "Type:", type);
    addFact(1, "Location:", location);
    addFact(2, "Size:", size);
    addFact(3, "Created:", created);
    addFact(4, "Modified:", modified);
    facts->setColumnStretch(1, 1);

    auto* boxes = new QGridLayout;
    boxes->addWidget(attributeBox(QStringLiteral("Read only"), QStringLiteral("readOnly"),
                                  FILE_ATTRIBUTE_READONLY, context, editable, this),
                     0, 0);
    boxes->addWidget(attributeBox(QStringLiteral("Hidden"), QStringLiteral("hidden"),
                                  FILE_ATTRIBUTE_HIDDEN, context, editable, this),
                     0, 1);
    boxes->addWidget(attributeBox(QStringLiteral("Archive"), QStringLiteral("archive"),
                                  FILE_ATTRIBUTE_ARCHIVE, context, editable, this),
                     1, 0);
    boxes->addWidget(rom, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageLayout::separator(this));
    layout->addLayout(facts);
    layout->addWidget(PageLayout::separator(this));
    layout->addWidget(new QLabel(QStringLiteral("Attributes:"), this));
    layout->addLayout(boxes);
    layout->addStretch();
}
