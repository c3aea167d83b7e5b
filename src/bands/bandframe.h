#pragma once

#include <QWidget>

class QLabel;

// One band of the command bands: a gripper to drag it by, an optional label
// and its command bar.
class BandFrame : public QWidget {
    Q_OBJECT
public:
    BandFrame(QWidget* child, const QString& label, QWidget* parent);

    void setGripper(bool shown);
    QWidget* child() const { return m_child; }
    int minimumBandWidth() const;
    int preferredHeight() const;

signals:
    // The gripper was pressed, and the pointer moved with the button held;
    // the positions are the pointer's on the screen.
    void dragStarted(QPoint globalPos);
    void dragMoved(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int gripperWidth() const { return m_gripper ? 8 : 0; }

    QWidget* m_child;
    QLabel* m_label = nullptr;
    bool m_gripper = true;
    bool m_dragging = false;
};
