#include "design/widgets/DeferredStandardIconStyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <functional>
#include <optional>
#include <utility>

namespace tavelo {

namespace {

// An icon that is made when something first draws or measures it.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // QIcon asks for the size in device pixels; it takes the size in logical ones.
        return icon().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Not null before it is made, so a button keeps room for it.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("tavelo-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon() {
        if (m_make)
            m_icon = std::exchange(m_make, nullptr)();
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

}  // namespace

DeferredStandardIconStyle::DeferredStandardIconStyle(const QString& key) : QProxyStyle(key) {}

QIcon DeferredStandardIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                              const QWidget* widget) const {
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // What the style reads from the option and the widget is kept for when the icon is made: the option
    // does not outlive this call, and the widget may be gone by then.
    std::optional<QStyleOption> kept;
    if (option) {
        kept = *option;
        kept->styleObject = nullptr;
    }
    return QIcon(new DeferredIconEngine([style = QPointer<QStyle>(baseStyle()), which, kept,
                                         owner = QPointer<const QWidget>(widget)]() -> QIcon {
        if (!style)
            return {};
        return style->standardIcon(which, kept ? &*kept : nullptr, owner.data());
    }));
}

}  // namespace tavelo
