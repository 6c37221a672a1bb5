#pragma once

#include <QColor>
#include <QIconEngine>
#include <QPixmap>
#include <QString>

namespace tavelo {

// An icon of one of our symbols that is drawn when it is first shown, not when it is made: a window makes
// icons it may never show (menus not open, pages behind the one shown, a plain set that a restyle
// replaces). Shown, it gives what an icon of the symbol's drawing gives: the drawing scaled down smoothly
// to the size asked, and the disabled and selected forms the style makes of it.
class GamepadSymbolIconEngine final : public QIconEngine {
public:
    // The drawing's side in pixels: large, so an icon only ever scales it down.
    static constexpr int drawnPixelSize = 96;

    GamepadSymbolIconEngine(QString name, QColor color);

    // The symbol's drawing in `color`, made once per name and colour and shared by every icon of it. Main
    // thread; the names are our own symbols, never a document's, so the set stays small.
    static QPixmap drawing(const QString& name, const QColor& color);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QString m_name;
    QColor m_color;
};

}  // namespace tavelo
