#include "bands/addressbar.h"

#include "bands/recentlist.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr int pathChars = 260;
constexpr int initialWidth = 480;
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
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            emit addressSelected(itemText(index).left(pathChars));
    });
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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed(typedText());
        return;
    }
    QComboBox::keyPressEvent(event);
}

void AddressBar::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    emit editFocusIn();
}

void AddressBar::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    emit editFocusOut();
}
