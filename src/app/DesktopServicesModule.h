#pragma once

#include <QString>

#include "platform/DesktopServices.h"

namespace tavelo {

// Loads the desktop services (keyring, discovery, the desktop's applications and settings) from their
// module at their first need. Their libraries take several milliseconds to load, which the window's first
// frame would otherwise wait for.
class DesktopServicesModule {
public:
    // The services from the module at `path`, loaded once, at the first call of the source; a module that
    // cannot be loaded, or was built for another helper, gives the reason at every call.
    static DesktopServicesSource source(QString path);
};

}  // namespace tavelo
