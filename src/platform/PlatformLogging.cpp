/*
 * Defines the logging category that the header declares, once for the program.
 */
#include "platform/PlatformLogging.h"

namespace tavelo {

Q_LOGGING_CATEGORY(lcPlatform, "tavelo.platform")

}  // namespace tavelo
