#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace tavelo::test {

// Watches every paint the application delivers to a widget that `matches`, from its making to its end:
// counts them and calls `seen` just before each paint runs. Given another `kind` of event (a layout
// request, say), it watches those instead.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(std::function<bool(const QWidget&)> matches, std::function<void()> seen = {},
                        QEvent::Type kind = QEvent::Paint)
        : m_matches(std::move(matches)), m_seen(std::move(seen)), m_kind(kind) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Paints of the widgets of `window`.
    static std::function<bool(const QWidget&)> inWindow(const QWidget& window) {
        return [&window](const QWidget& widget) { return widget.window() == &window; };
    }
    // Paints of widgets of a kind and of their children.
    template <class Kind>
    static std::function<bool(const QWidget&)> within() {
        return [](const QWidget& widget) {
            for (const QObject* o = &widget; o; o = o->parent()) {
                if (qobject_cast<const Kind*>(o))
                    return true;
            }
            return false;
        };
    }

    int count() const { return m_count; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == m_kind && watched->isWidgetType() &&
            m_matches(*static_cast<QWidget*>(watched))) {
            ++m_count;
            if (m_seen)
                m_seen();
        }
        return false;
    }

private:
    std::function<bool(const QWidget&)> m_matches;
    std::function<void()> m_seen;
    QEvent::Type m_kind;
    int m_count = 0;
};

}  // namespace tavelo::test
