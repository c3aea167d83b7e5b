/*
 * Font page: a check box that turns the custom font on, and two lists, family and size, filled on
 * the first show. The family list starts with the systemFontName entry, followed by the installed
 * families. apply writes the name cut to fontNameChars - 1 characters and the size as a number. It
 * then calls applyFont so the pane takes the font at once.
 */
#include "options/fontpage.h"

#include "common/appsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The sizes offered in the size list. A stored size not among them shows as the first entry, 1.
const int offeredSizes[] = {1, 4, 6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26};

// A list the wheel changes only once it has the focus, so that scrolling
// over the page never picks another font by accident.
class WheelNeedsFocus : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps an unfocused wheel event from reaching the list. Every other event is
    // handled as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QComboBox* fontList(const QString& objectName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setEditable(false);
    // StrongFocus leaves the wheel unable to focus the list, which the filter depends on.
    list->setFocusPolicy(Qt::StrongFocus);
    // A list of its own height, not a menu over the whole screen.
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    list->setMaxVisibleItems(12);
    list->installEventFilter(new WheelNeedsFocus(list));
    return list;
}

} // namespace

const QString FontPage::systemFontName = QStringLiteral("System");

FontPage::FontPage(AppSettings& app, std::function<void()> applyFont, QWidget* parent)
    : OptionsPage(parent), m_app(app), m_applyFont(std::move(applyFont)),
      m_change(new QCheckBox(QStringLiteral("Change the icon font"), this)),
      m_names(fontList(QStringLiteral("FontName"), this)),
      m_sizes(fontList(QStringLiteral("FontSize"), this)) {
    m_change->setObjectName(QStringLiteral("FontChange"));
    m_names->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_names->setMinimumContentsLength(20);
    auto* lists = new QFormLayout;
    lists->addRow(QStringLiteral("Font:"), m_names);
    lists->addRow(QStringLiteral("Size:"), m_sizes);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_change);
    layout->addLayout(lists);
    layout->addStretch();
    // The box takes effect at once and stays, even when the sheet is cancelled.
    connect(m_change, &QCheckBox::clicked, this, [this](bool checked) {
        m_app.FontChange = checked ? 1 : 0;
        enableLists(checked);
    });
}

void FontPage::load() {
    m_change->setChecked(m_app.FontChange != 0);
    // load runs once per page, so the lists are filled only once.
    m_names->addItem(systemFontName);
    m_names->addItems(QFontDatabase::families());
    // The match is exact and case-sensitive. A stored name that is no longer installed falls back
    // to index 0, the System entry.
    const int name = m_names->findText(m_app.FontName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_names->setCurrentIndex(name >= 0 ? name : 0);
    for (const int size : offeredSizes)
        m_sizes->addItem(QString::number(size));
    const int size = m_sizes->findText(QString::number(m_app.FontSize), Qt::MatchExactly);
    m_sizes->setCurrentIndex(size >= 0 ? size : 0);
    enableLists(m_app.FontChange != 0);
}

void FontPage::apply() {
    // The box is stored here again, alongside what its click handler already wrote.
    m_app.FontChange = m_change->isChecked() ? 1 : 0;
    // At most fontNameChars - 1 characters are kept. With fontNameChars of 32, a 40-character
    // family keeps its first 31.
    m_app.FontName = m_names->currentText().left(fontNameChars - 1);
    m_app.FontSize = m_sizes->currentText().toInt();
    // Called after all three fields are stored, since it sets the font from them.
    m_applyFont();
}

void FontPage::enableLists(bool enabled) {
    m_names->setEnabled(enabled);
    m_sizes->setEnabled(enabled);
}
