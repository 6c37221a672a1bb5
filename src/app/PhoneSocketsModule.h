#pragma once

#include <QString>

#include "server/transport/PhoneTransport.h"

namespace tavelo {

// Loads the phone link's sockets from their module when the server first starts. Only the sockets need the
// network libraries, and loading those takes several milliseconds that the window's first frame would
// otherwise wait for.
class PhoneSocketsModule {
public:
    // Makes the sockets from the module at `path`; a module that cannot be loaded, or was built for
    // another helper, fails the start with the reason.
    static PhoneTransportFactory factory(QString path);
};

}  // namespace tavelo
