#pragma once

#include <QColor>
#include <QIconEngine>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tavelo {

// An icon of one of our symbols that is drawn when it is first shown, not when it is made: a window makes
// icons it may never show (menus not open, pages behind the one shown, a plain set that a restyle
// replaces). Shown, the symbol is drawn straight at the pixel size it is shown at (a square as large as
// the size asked allows), so it is crisp at every scale and never drawn larger than shown; the disabled
// and selected forms are the ones the style makes of it.
class GamepadSymbolIconEngine final : public QIconEngine {
public:
    GamepadSymbolIconEngine(QString name, QColor color);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QString m_name;
    QColor m_color;
};

}  // namespace tavelo
