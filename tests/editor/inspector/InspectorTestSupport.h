#pragma once

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

#include "design/ColorSchemeSource.h"
#include "design/Geist.h"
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

// Writes the widget in the light scheme above the dark one into the build folder; true when written and
// the two differ.
inline bool writeBothSchemes(QWidget& widget, ManualColorSchemeSource& schemes, const QString& fileName) {
    const bool filled = widget.autoFillBackground();
    const QPalette palette = widget.palette();
    QImage images[2];
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        schemes.setColorScheme(scheme);
        widget.setAutoFillBackground(true);
        QPalette background = widget.palette();
        background.setColor(QPalette::Window, Geist::color(Geist::ColorToken::background100, scheme));
        widget.setPalette(background);
        QCoreApplication::processEvents();
        images[scheme == ColorScheme::dark ? 1 : 0] = widget.grab().toImage();
    }
    QImage both(images[0].width(), images[0].height() + images[1].height(), QImage::Format_ARGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, images[0]);
    painter.drawImage(0, images[0].height(), images[1]);
    painter.end();
    schemes.setColorScheme(ColorScheme::light);
    widget.setAutoFillBackground(filled);
    widget.setPalette(palette);
    return both.save(QDir(QCoreApplication::applicationDirPath()).filePath(fileName)) &&
           images[0] != images[1];
}

}  // namespace tavelo::test
