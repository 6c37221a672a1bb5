/*
 * Defines the commands as an enum, together with the table that ties each one to its text. Coding
 * by raw value goes through this table, so a command needs an entry in both places.
 */
#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// What the companion command-line tool can ask of the running helper. Raw values are the case names.
enum class TaveloMacCLICommand : quint8 {
    // Also the value a default-constructed command payload holds.
    publishStatus,
    start,
    stop,
    restart,
    cancelPairing,
    refreshAccessibility,
    promptAccessibility,
    openAccessibilitySettings,
    releaseAll,
    testDown,
    testUp,
};

template <>
struct EnumTraits<TaveloMacCLICommand> {
    using C = TaveloMacCLICommand;
    // The array size is written out, so it has to grow along with the enum and the list.
    static constexpr std::array<EnumCase<C>, 11> cases{{
        {C::publishStatus, "publishStatus"},
        {C::start, "start"},
        {C::stop, "stop"},
        {C::restart, "restart"},
        {C::cancelPairing, "cancelPairing"},
        {C::refreshAccessibility, "refreshAccessibility"},
        {C::promptAccessibility, "promptAccessibility"},
        {C::openAccessibilitySettings, "openAccessibilitySettings"},
        {C::releaseAll, "releaseAll"},
        {C::testDown, "testDown"},
        {C::testUp, "testUp"},
    }};
};
// Checks the table at compile time, so a misplaced entry stops the build.
static_assert(enumTableIsInOrder<TaveloMacCLICommand>());

}  // namespace tavelo
