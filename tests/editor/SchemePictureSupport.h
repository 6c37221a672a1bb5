/*
 * Renders a widget once per colour scheme, stacks the two pictures in one image file and compares
 * them, so a widget that ignores the scheme is noticed.
 */
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "design/ColorSchemeSource.h"
#include "design/Geist.h"

namespace tavelo::test {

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
        // Lets updates queued by the scheme and palette change run before the picture is taken.
        QCoreApplication::processEvents();
        images[scheme == ColorScheme::dark ? 1 : 0] = widget.grab().toImage();
    }
    // The light picture sets the width: two of 300 by 200 give 300 by 400, the dark one starting
    // at y = 200.
    QImage both(images[0].width(), images[0].height() + images[1].height(), QImage::Format_ARGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, images[0]);
    painter.drawImage(0, images[0].height(), images[1]);
    painter.end();
    schemes.setColorScheme(ColorScheme::light);
    widget.setAutoFillBackground(filled);
    widget.setPalette(palette);
    // Saving comes first in the condition, so the file is written even when the pictures turn out
    // equal.
    return both.save(QDir(QCoreApplication::applicationDirPath()).filePath(fileName)) &&
           images[0] != images[1];
}

}  // namespace tavelo::test
