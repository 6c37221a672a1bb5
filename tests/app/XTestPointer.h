#pragma once

#include <linux/input-event-codes.h>

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "AppFixture.h"
#include "output/linux/XTestEventPoster.h"
#include "platform/X11WindowPlacement.h"

namespace tavelo::test {

// The X server's own pointer and Ctrl key, moved and pressed through XTest as a mouse and a keyboard do.
// The events reach the application through the server, the window manager and Qt's event reader, so what
// a press sets off before its release comes (a focus change, a scroll, a menu) happens as it does for a
// person. For an application on the xcb platform at scale 1.
class XTestPointer {
public:
    // Empty, with the reason in `whyNot`, when the display has no XTest.
    static std::unique_ptr<XTestPointer> open(const QString& displayName, QString* whyNot) {
        Result<std::unique_ptr<XTestEventPoster>> poster = XTestEventPoster::create(displayName);
        if (!poster) {
            *whyNot = poster.error();
            return nullptr;
        }
        return std::unique_ptr<XTestPointer>(new XTestPointer(std::move(poster.value())));
    }

    // Where the X server shows `at` of `widget` (the window's origin as the server has it; Qt's own record
    // can lag behind the window manager's placing).
    static QPoint onServer(const QWidget& widget, QPoint at) {
        const QWidget* window = widget.window();
        const QPoint origin =
            x11WindowOrigin(*window->windowHandle()).value_or(window->mapToGlobal(QPoint(0, 0)));
        return origin + widget.mapTo(window, at);
    }

    // Moves to `at` of `widget`, presses `button` with Ctrl held when asked, and releases it only once the
    // application has handled the press. True once the release has been handled too.
    bool click(const QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint target = onServer(widget, at);
        m_poster->moveBy(target.x() - QCursor::pos().x(), target.y() - QCursor::pos().y());
        if (!AppFixture::waitUntil([target] { return QCursor::pos() == target; })) {
            qWarning() << "the pointer is at" << QCursor::pos() << "instead of" << target;
            return false;
        }
        const bool control = modifiers.testFlag(Qt::ControlModifier);
        if (control)
            postControl(true);
        const ControllerPointerButton pressed =
            button == Qt::RightButton ? ControllerPointerButton::right : ControllerPointerButton::left;
        m_poster->postButton(pressed, true);
        const bool handledPress =
            AppFixture::waitUntil([button] { return QGuiApplication::mouseButtons() == button; });
        m_poster->postButton(pressed, false);
        const bool handledRelease =
            AppFixture::waitUntil([] { return QGuiApplication::mouseButtons() == Qt::NoButton; });
        if (control)
            postControl(false);
        AppFixture::settleLayouts();
        if (!handledPress || !handledRelease)
            qWarning() << "press handled:" << handledPress << "release handled:" << handledRelease;
        return handledPress && handledRelease;
    }
    bool click(const QWidget& widget, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return click(widget, widget.rect().center(), button, modifiers);
    }

private:
    explicit XTestPointer(std::unique_ptr<XTestEventPoster> poster) : m_poster(std::move(poster)) {}

    void postControl(bool down) {
        const KeyAction action{KEY_LEFTCTRL, down};
        m_poster->postKeyActions({&action, 1});
    }

    std::unique_ptr<XTestEventPoster> m_poster;
};

}  // namespace tavelo::test
