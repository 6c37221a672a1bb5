#pragma once

#include <QApplication>
#include <QTest>

#include "editor/SchemePictureSupport.h"
#include "platform/FileManagerRevealer.h"

namespace tavelo::test {

// A desktop without a file manager to reveal files in.
struct RevealNothing final : FileManagerRevealer {
    Result<void> reveal(const QString&) override {
        return fail(QStringLiteral("no file manager is available"));
    }
};

// Shows a widget in an active window, as a user would meet it, so focus and typing behave.
inline bool showActive(QWidget& window, QSize size) {
    window.resize(size);
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace tavelo::test
