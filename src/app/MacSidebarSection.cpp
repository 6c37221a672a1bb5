/*
 * Maps each page to the texts its sidebar row needs through two parallel switches, so a new page
 * needs a case in both.
 */
#include "app/MacSidebarSection.h"

namespace tavelo {

QString sidebarTitle(MacSidebarSection section) {
    switch (section) {
        case MacSidebarSection::home:
            return QStringLiteral("Home");
        case MacSidebarSection::gamepad:
            return QStringLiteral("Keypad");
        case MacSidebarSection::settings:
            return QStringLiteral("Settings");
    }
    // Reached only by a value outside the enumeration, such as one cast from a stray number, which
    // then reads as Home.
    return QStringLiteral("Home");
}

QString sidebarSystemImage(MacSidebarSection section) {
    switch (section) {
        case MacSidebarSection::home:
            return QStringLiteral("house.fill");
        case MacSidebarSection::gamepad:
            return QStringLiteral("keyboard.fill");
        case MacSidebarSection::settings:
            return QStringLiteral("gearshape.fill");
    }
    return QStringLiteral("house.fill");
}

}  // namespace tavelo
