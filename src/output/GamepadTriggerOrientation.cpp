/*
 * Turns an orientation into its display label; any value other than vertical reads as
 * "Horizontal".
 */
#include "output/GamepadTriggerOrientation.h"

namespace tavelo {

QString displayName(GamepadTriggerOrientation orientation) {
    return orientation == GamepadTriggerOrientation::vertical ? QStringLiteral("Vertical")
                                                              : QStringLiteral("Horizontal");
}

}  // namespace tavelo
