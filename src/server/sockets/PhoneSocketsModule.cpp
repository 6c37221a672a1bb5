// The entry of the module the application loads the sockets from, once its window shows.
#include "server/sockets/ControllerTransport.h"
#include "server/transport/PhoneSocketsModuleEntry.h"

extern "C" __attribute__((visibility("default"))) tavelo::PhoneTransport* tavelo_make_phone_transport(
    const tavelo::PhoneTransportSettings* settings, int interfaceVersion) {
    if (!settings || interfaceVersion != tavelo::kPhoneTransportInterfaceVersion)
        return nullptr;
    return tavelo::ControllerTransport::make(*settings).release();
}
