#pragma once

namespace tavelo {

// Keeps from assistive tools the name, description and enabled-state changes of widgets that are not on
// screen, which no tool needs: a page being built names its hundreds of widgets before it first shows, and a
// view kept hidden (the narrow layout's spare inspector, a page behind the one shown) renames its widgets at
// every change. A widget a tool may have met on screen before has its change told when it shows again; one
// never shown has none to tell. Every other event goes on to Qt's desktop bridge as it came.
class GeistAccessibleUpdateFilter {
public:
    // Puts the filter before the bridge; once per process, idempotent. Main thread.
    static void install();
};

}  // namespace tavelo
