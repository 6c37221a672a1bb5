#pragma once

#include "server/transport/PhoneTransport.h"

namespace tavelo {

// The sockets module's one export: makes the phone link's sockets from `settings`, or returns null when the
// module was built against another `interfaceVersion` (a stale module beside a newer helper). The caller
// owns the transport; the module stays loaded for the life of the process.
using MakePhoneTransportEntry = PhoneTransport* (*)(const PhoneTransportSettings* settings,
                                                    int interfaceVersion);
inline constexpr char kMakePhoneTransportEntryName[] = "tavelo_make_phone_transport";
// Raised whenever PhoneTransport, PhoneTransportSettings or TransportDelegate change shape.
inline constexpr int kPhoneTransportInterfaceVersion = 1;
// The module's file name, beside the helper.
inline constexpr char kPhoneSocketsModuleFileName[] = "tavelo-phone-sockets.so";

}  // namespace tavelo
