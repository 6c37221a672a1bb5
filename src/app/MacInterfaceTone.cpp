/*
 * Picks the text, fill and border colours for a status tone. The switch has no default, so a value
 * outside the four named tones gets a default-constructed set.
 */
#include "app/MacInterfaceTone.h"

namespace tavelo {

GeistPillColors toneColors(MacInterfaceTone tone) {
    using T = Geist::ColorToken;
    switch (tone) {
        case MacInterfaceTone::neutral:
            return {T::gray900, T::gray100, T::grayAlpha400};
        case MacInterfaceTone::success:
            return {T::blue900, T::blue100, T::blue400};
        case MacInterfaceTone::warning:
            return {T::gray1000, T::gray100, T::grayAlpha600};
        case MacInterfaceTone::error:
            return {T::red900, T::red100, T::red400};
    }
    return {};
}

}  // namespace tavelo
