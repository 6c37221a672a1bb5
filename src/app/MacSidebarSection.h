#pragma once

#include <QString>
#include <array>
#include <optional>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The main window's pages, in sidebar order.
enum class MacSidebarSection : quint8 { home, gamepad, settings };

template <>
struct EnumTraits<MacSidebarSection> {
    static constexpr std::array<EnumCase<MacSidebarSection>, 3> cases{{
        {MacSidebarSection::home, "home"},
        {MacSidebarSection::gamepad, "gamepad"},
        {MacSidebarSection::settings, "settings"},
    }};
};

// The sidebar row's and the page's title ("Home", "Keypad", "Settings").
QString sidebarTitle(MacSidebarSection section);
// The symbol name beside the title.
QString sidebarSystemImage(MacSidebarSection section);

}  // namespace tavelo
