/*
 * Wraps one command bar in a band that can show a drag gripper on its left, with an optional label
 * between the gripper and the bar. Layout is done by hand in resizeEvent. A press on the gripper
 * starts a drag that the frame only reports: it emits screen positions until the button is
 * released.
 */
#include "bands/bandframe.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
// Floor on the bar's height, so a bar with a small size hint still fills a usable row.
constexpr int minimumChildHeight = 23;
constexpr int labelGap = 4;
} // namespace

BandFrame::BandFrame(QWidget* child, const QString& label, QWidget* parent)
    : QWidget(parent), m_child(child) {
    child->setParent(this);
    if (!label.isEmpty())
        m_label = new QLabel(label, this);
}

void BandFrame::setGripper(bool shown) {
    m_gripper = shown;
    setCursor(shown ? Qt::SizeAllCursor : Qt::ArrowCursor);
    // The child keeps an arrow cursor, so the move cursor shows only over the gripper and the
    // label.
    m_child->setCursor(Qt::ArrowCursor);
    if (m_label)
        m_label->setCursor(shown ? Qt::SizeAllCursor : Qt::ArrowCursor);
    update();
}

int BandFrame::minimumBandWidth() const {
    const int label = m_label ? m_label->sizeHint().width() + labelGap : 0;
    // Example: with the gripper shown and a label 40 wide, the minimum is 8 + 44 + 24 = 76.
    return gripperWidth() + label + 24;
}

int BandFrame::preferredHeight() const {
    return std::max(minimumChildHeight, m_child->sizeHint().height()) + 2;
}

void BandFrame::paintEvent(QPaintEvent*) {
    if (!m_gripper)
        return;
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(1, 2, gripperWidth() - 2, height() - 4);
    option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
}

void BandFrame::resizeEvent(QResizeEvent*) {
    int x = gripperWidth();
    if (m_label) {
        const QSize hint = m_label->sizeHint();
        m_label->setGeometry(x + 2, (height() - hint.height()) / 2, hint.width(), hint.height());
        x += hint.width() + labelGap + 2;
    }
    // Example: frame height 25 and hint 20 give max 23, then min(23, 23) = 23, placed at y 1.
    const int childHeight =
        std::min(height() - 2, std::max(minimumChildHeight, m_child->sizeHint().height()));
    m_child->setGeometry(x, (height() - childHeight) / 2, std::max(0, width() - x - 2),
                         childHeight);
}

void BandFrame::mousePressEvent(QMouseEvent* event) {
    if (!m_gripper || event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    emit dragStarted(event->globalPosition().toPoint());
}

void BandFrame::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        emit dragMoved(event->globalPosition().toPoint());
}

void BandFrame::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}
