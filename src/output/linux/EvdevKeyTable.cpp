/*
 * Translates key codes in both directions from one compile-time array, indexed by Mac key code and
 * holding Linux codes. The forward lookup indexes the array, the reverse one searches it, and the
 * sorted list of declared codes is derived from it. An entry added to the array therefore reaches
 * all three, and zero marks a hole throughout.
 */
#include "output/linux/EvdevKeyTable.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <array>

namespace tavelo {

namespace {

// Works as the hole marker only on the Linux side: Mac code 0 is a real key, the one mapped to
// KEY_A.
constexpr quint16 unmapped = 0;  // KEY_RESERVED

// Indexed by Mac key code 0 to 126.
// clang-format off
constexpr std::array<quint16, 127> macToEvdev = [] {
    // Value initialisation zeroes the array, so indexes not assigned below, such as 10 and 52,
    // stay unmapped.
    std::array<quint16, 127> t{};
    t[0] = KEY_A; t[1] = KEY_S; t[2] = KEY_D; t[3] = KEY_F; t[4] = KEY_H; t[5] = KEY_G; t[6] = KEY_Z;
    t[7] = KEY_X; t[8] = KEY_C; t[9] = KEY_V; t[11] = KEY_B; t[12] = KEY_Q; t[13] = KEY_W; t[14] = KEY_E;
    t[15] = KEY_R; t[16] = KEY_Y; t[17] = KEY_T; t[18] = KEY_1; t[19] = KEY_2; t[20] = KEY_3; t[21] = KEY_4;
    t[22] = KEY_6; t[23] = KEY_5; t[24] = KEY_EQUAL; t[25] = KEY_9; t[26] = KEY_7; t[27] = KEY_MINUS;
    t[28] = KEY_8; t[29] = KEY_0; t[30] = KEY_RIGHTBRACE; t[31] = KEY_O; t[32] = KEY_U; t[33] = KEY_LEFTBRACE;
    t[34] = KEY_I; t[35] = KEY_P; t[36] = KEY_ENTER; t[37] = KEY_L; t[38] = KEY_J; t[39] = KEY_APOSTROPHE;
    t[40] = KEY_K; t[41] = KEY_SEMICOLON; t[42] = KEY_BACKSLASH; t[43] = KEY_COMMA; t[44] = KEY_SLASH;
    t[45] = KEY_N; t[46] = KEY_M; t[47] = KEY_DOT; t[48] = KEY_TAB; t[49] = KEY_SPACE; t[50] = KEY_GRAVE;
    t[51] = KEY_BACKSPACE; t[53] = KEY_ESC;
    t[54] = KEY_RIGHTCTRL; t[55] = KEY_LEFTCTRL; t[56] = KEY_LEFTSHIFT; t[57] = KEY_CAPSLOCK;
    t[58] = KEY_LEFTALT; t[59] = KEY_LEFTMETA; t[60] = KEY_RIGHTSHIFT; t[61] = KEY_RIGHTALT;
    t[62] = KEY_RIGHTMETA; t[63] = KEY_FN;
    t[64] = KEY_F17; t[65] = KEY_KPDOT; t[67] = KEY_KPASTERISK; t[69] = KEY_KPPLUS; t[71] = KEY_NUMLOCK;
    t[75] = KEY_KPSLASH; t[76] = KEY_KPENTER; t[78] = KEY_KPMINUS; t[81] = KEY_KPEQUAL; t[82] = KEY_KP0;
    t[83] = KEY_KP1; t[84] = KEY_KP2; t[85] = KEY_KP3; t[86] = KEY_KP4; t[87] = KEY_KP5; t[88] = KEY_KP6;
    t[89] = KEY_KP7; t[91] = KEY_KP8; t[92] = KEY_KP9;
    t[96] = KEY_F5; t[97] = KEY_F6; t[98] = KEY_F7; t[99] = KEY_F3; t[100] = KEY_F8; t[101] = KEY_F9;
    t[103] = KEY_F11; t[105] = KEY_F13; t[106] = KEY_F16; t[107] = KEY_F14; t[109] = KEY_F10;
    t[111] = KEY_F12; t[113] = KEY_F15; t[114] = KEY_INSERT; t[115] = KEY_HOME; t[116] = KEY_PAGEUP;
    t[117] = KEY_DELETE; t[118] = KEY_F4; t[119] = KEY_END; t[120] = KEY_F2; t[121] = KEY_PAGEDOWN;
    t[122] = KEY_F1; t[123] = KEY_LEFT; t[124] = KEY_RIGHT; t[125] = KEY_DOWN; t[126] = KEY_UP;
    return t;
}();
// clang-format on

constexpr std::size_t mappedCount = std::size_t(
    std::count_if(macToEvdev.begin(), macToEvdev.end(), [](quint16 code) { return code != unmapped; }));
// Guards against lost or accidental entries: 127 slots less 20 holes give 107, and adding a key
// means raising this number.
static_assert(mappedCount == 107, "every named key maps");

constexpr std::array<quint16, mappedCount> declaredCodes = [] {
    std::array<quint16, mappedCount> codes{};
    std::size_t n = 0;
    for (quint16 code : macToEvdev)
        if (code != unmapped)
            codes[n++] = code;
    // Mac order is not Linux order: indexes 4 and 5 hold KEY_H (35) and KEY_G (34), which swap
    // here.
    std::sort(codes.begin(), codes.end());
    return codes;
}();

}  // namespace

std::optional<quint16> evdevKeyCode(quint16 macKeyCode) {
    // The range test must come first, since a code of 127 or more would index past the array.
    if (macKeyCode >= macToEvdev.size() || macToEvdev[macKeyCode] == unmapped)
        return std::nullopt;
    return macToEvdev[macKeyCode];
}

std::optional<quint16> macKeyCode(quint16 evdevKeyCode) {
    // Without this test the search below would stop at the first hole and report 0 as Mac code 10.
    if (evdevKeyCode == unmapped)
        return std::nullopt;
    const auto found = std::find(macToEvdev.begin(), macToEvdev.end(), evdevKeyCode);
    if (found == macToEvdev.end())
        return std::nullopt;
    return quint16(found - macToEvdev.begin());
}

// Compares for equality, so a combination of modifiers gives nothing and callers pass one at a
// time. The codes returned also stand in the table, at 55, 56, 58 and 59, so the declared list
// covers them.
std::optional<quint16> evdevModifierKeyCode(MacKeyModifiers modifier) {
    if (modifier == MacKeyModifiers::command)
        return quint16(KEY_LEFTCTRL);
    if (modifier == MacKeyModifiers::shift)
        return quint16(KEY_LEFTSHIFT);
    if (modifier == MacKeyModifiers::option)
        return quint16(KEY_LEFTALT);
    if (modifier == MacKeyModifiers::control)
        return quint16(KEY_LEFTMETA);
    return std::nullopt;
}

std::span<const quint16> declaredEvdevKeyCodes() {
    return declaredCodes;
}

}  // namespace tavelo
