/*
 * Decides which symbol names can be drawn and where their SVGs lie. The list in names() is the
 * single source: contains() builds its lookup set from it, and resourcePath() asks contains()
 * before it forms a path. GamepadSymbolCache relies on both, first to fold unknown names into one
 * placeholder entry and then to find the SVG to parse.
 */
#include "model/render/GamepadSymbolCatalog.h"

#include <QSet>

namespace tavelo {

// Built at the first call and never changed afterwards, so the reference stays valid and threads
// can read the list together. A new entry needs an SVG of exactly the same name in the resources;
// without one the cache fails to load it and draws the placeholder.
const QStringList& GamepadSymbolCatalog::names() {
    static const QStringList list{
        // Control faces, fill views and the built-in theme's buttons.
        QStringLiteral("photo"),
        QStringLiteral("cursorarrow"),
        QStringLiteral("chevron.up"),
        QStringLiteral("chevron.down"),
        QStringLiteral("chevron.left"),
        QStringLiteral("chevron.right"),
        QStringLiteral("arrow.up.circle.fill"),
        QStringLiteral("slash.circle.fill"),
        QStringLiteral("wind"),
        QStringLiteral("sparkles"),
        QStringLiteral("map.fill"),
        QStringLiteral("pause.fill"),
        // Window, sidebar, home, status and setup guide.
        QStringLiteral("house.fill"),
        QStringLiteral("keyboard.fill"),
        QStringLiteral("gearshape.fill"),
        QStringLiteral("questionmark.circle"),
        QStringLiteral("exclamationmark.triangle.fill"),
        QStringLiteral("iphone.gen3.radiowaves.left.and.right"),
        QStringLiteral("iphone.gen3.slash"),
        QStringLiteral("iphone.gen3"),
        QStringLiteral("lock.fill"),
        QStringLiteral("lock.open"),
        QStringLiteral("dot.radiowaves.left.and.right"),
        QStringLiteral("xmark.circle.fill"),
        QStringLiteral("xmark.circle"),
        QStringLiteral("xmark"),
        QStringLiteral("circle.lefthalf.filled"),
        QStringLiteral("waveform.path.ecg"),
        QStringLiteral("checkmark.shield.fill"),
        QStringLiteral("macbook"),
        QStringLiteral("macbook.and.iphone"),
        QStringLiteral("checkmark.circle.fill"),
        QStringLiteral("checkmark"),
        QStringLiteral("qrcode"),
        QStringLiteral("qrcode.viewfinder"),
        QStringLiteral("slider.horizontal.3"),
        QStringLiteral("list.bullet.clipboard.fill"),
        QStringLiteral("network"),
        QStringLiteral("wifi"),
        QStringLiteral("wifi.exclamationmark"),
        QStringLiteral("key.fill"),
        QStringLiteral("star.fill"),
        QStringLiteral("rectangle.grid.2x2"),
        QStringLiteral("record.circle.fill"),
        QStringLiteral("keyboard"),
        // Keypad editor, setups sidebar, templates and inspector.
        QStringLiteral("pencil"),
        QStringLiteral("doc.on.doc"),
        QStringLiteral("trash"),
        QStringLiteral("plus"),
        QStringLiteral("minus"),
        QStringLiteral("gamecontroller"),
        QStringLiteral("gamecontroller.fill"),
        QStringLiteral("circle.grid.cross"),
        QStringLiteral("rectangle.roundedtop"),
        QStringLiteral("dpad"),
        QStringLiteral("circle.grid.3x3.fill"),
        QStringLiteral("chevron.up.chevron.down"),
        QStringLiteral("app.badge.fill"),
        QStringLiteral("app.dashed"),
        QStringLiteral("folder"),
        QStringLiteral("play.fill"),
        QStringLiteral("finder"),
        QStringLiteral("iphone"),
        QStringLiteral("iphone.landscape"),
        QStringLiteral("rectangle.dashed"),
        QStringLiteral("scope"),
        QStringLiteral("diamond.fill"),
        QStringLiteral("plus.square.fill"),
        QStringLiteral("rectangle.and.hand.point.up.left"),
        QStringLiteral("arrow.up"),
        QStringLiteral("arrow.down"),
        QStringLiteral("eye"),
        QStringLiteral("eye.slash"),
        QStringLiteral("eye.slash.fill"),
        QStringLiteral("sun.max.fill"),
        QStringLiteral("moon.fill"),
        QStringLiteral("pencil.tip"),
        QStringLiteral("square.grid.3x3"),
        // Canvas tools.
        QStringLiteral("rectangle"),
        QStringLiteral("circle"),
        QStringLiteral("triangle"),
        QStringLiteral("star"),
        // Fill and colour editing.
        QStringLiteral("square.on.square"),
        QStringLiteral("circle.grid.2x2"),
        QStringLiteral("tablecells"),
        QStringLiteral("circle.grid.3x3"),
        QStringLiteral("checkerboard.rectangle"),
        QStringLiteral("line.diagonal"),
        QStringLiteral("arrow.left.arrow.right"),
        QStringLiteral("rotate.right"),
        QStringLiteral("rectangle.and.cursorarrow"),
        QStringLiteral("photo.badge.plus"),
    };
    return list;
}

// The match is exact, including case and dots: "eye.slash" is found, "Eye.Slash" is not. An empty
// name is not in the list and gives false, which fits the cache's use of an empty name for the
// placeholder.
bool GamepadSymbolCatalog::contains(const QString& name) {
    // Both iterators must belong to the same list, which holds because names() returns a reference
    // to its one static list. If it returned by value, they would come from two separate
    // temporaries. The set is there because the cache asks on every image request, even for images
    // it already holds, and a hash lookup avoids walking the whole list.
    static const QSet<QString> set(names().cbegin(), names().cend());
    return set.contains(name);
}

QString GamepadSymbolCatalog::resourcePath(const QString& name) {
    // The empty result lets the caller tell an unknown name from a file that fails to load;
    // parsed() tests for it before loading.
    if (!contains(name))
        return {};
    // The dots of a name stay part of the file name, so "chevron.up" gives
    // ":/tavelo/symbols/chevron.up.svg".
    return QStringLiteral(":/tavelo/symbols/") + name + QStringLiteral(".svg");
}

}  // namespace tavelo
