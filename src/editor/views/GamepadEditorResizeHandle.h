#pragma once

#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// The thin handle between two columns of the wide editor: a 1-point line with a small grip, 10 points
// wide and as tall as the layout makes it. A press and drag report the horizontal translation since the
// press (points); the release ends the drag.
class GamepadEditorResizeHandle : public QWidget {
    Q_OBJECT

public:
    static constexpr int handleWidth = 10;  // points

    GamepadEditorResizeHandle(ColorSchemeSource& schemes, const QString& accessibilityLabel,
                              QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    void dragChanged(double translation);
    void dragEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<double> m_pressX;  // global x of the press
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
