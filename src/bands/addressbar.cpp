#include "bands/addressbar.h"

#include "bands/recentlist.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
constexpr int pathChars = 260;
constexpr int initialWidth = 480;

// A menu opening or the menu bar taking the keys is not the focus moving
// between the window's parts.
bool isMenuFocusChange(const QFocusEvent* event) {
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
}
} // namespace

AddressBar::AddressBar(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setMaxVisibleItems(12);
    setMinimumContentsLength(20);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    resize(initialWidth, sizeHint().height());
    lineEdit()->setMaxLength(pathChars);
    // Enter goes to the text as typed: nothing may complete it behind the user's back.
    setCompleter(nullptr);
    // The combo also reports activation for arrow keys, the wheel and a typed text that
    // matches an entry when the field loses the focus; none of those is a choice.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_listChoice && index >= 0)
            emit addressSelected(itemText(index).left(pathChars));
    });
}

void AddressBar::showPopup() {
    m_listChoice = true;
    QComboBox::showPopup();
}

void AddressBar::hidePopup() {
    QComboBox::hidePopup();
    // The combo reports the chosen entry right after closing the list.
    QTimer::singleShot(0, this, [this] { m_listChoice = false; });
}

void AddressBar::SetAddressText(const QString& path, const QString& rootDisplayName) {
    const QString text = path.isEmpty() ? rootDisplayName : path;
    setRecentList(RecentList::withAddress(recentList(), text));
    setCurrentIndex(0);
}

QStringList AddressBar::recentList() const {
    QStringList list;
    for (int index = 0; index < count(); ++index)
        list.append(itemText(index));
    return list;
}

void AddressBar::setRecentList(const QStringList& list) {
    const QSignalBlocker quiet(this);
    clear();
    addItems(list);
}

QString AddressBar::typedText() const {
    return currentText().left(pathChars);
}

void AddressBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed(typedText());
        return;
    case Qt::Key_Down:
    case Qt::Key_F4:
        // The down arrow opens the list; walking the entries happens inside it.
        showPopup();
        return;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return;
    default:
        QComboBox::keyPressEvent(event);
    }
}

void AddressBar::wheelEvent(QWheelEvent* event) {
    // The closed field is not a spinner.
    event->ignore();
}

void AddressBar::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (!isMenuFocusChange(event))
        emit editFocusIn();
}

void AddressBar::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (!isMenuFocusChange(event))
        emit editFocusOut();
}
