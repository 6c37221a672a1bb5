#pragma once

#include "platform/DesktopServices.h"

namespace tavelo {

// The desktop services module's one export: the services, which live as long as the process, or null when
// the module was built against another `interfaceVersion` (a stale module beside a newer helper).
using DesktopServicesEntry = DesktopServices* (*)(int interfaceVersion);
inline constexpr char kDesktopServicesEntryName[] = "tavelo_desktop_services";
// Raised whenever DesktopServices or an interface it makes changes shape.
inline constexpr int kDesktopServicesInterfaceVersion = 1;
// The module's file name, beside the helper.
inline constexpr char kDesktopServicesModuleFileName[] = "tavelo-desktop-services.so";

}  // namespace tavelo
