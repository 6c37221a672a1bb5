// The entry of the module the application loads the desktop services from, once its window shows.
#include "platform/DesktopServicesModuleEntry.h"
#include "platform/desktop/LinkedDesktopServices.h"

extern "C" __attribute__((visibility("default"))) tavelo::DesktopServices* tavelo_desktop_services(
    int interfaceVersion) {
    if (interfaceVersion != tavelo::kDesktopServicesInterfaceVersion)
        return nullptr;
    static tavelo::LinkedDesktopServices services;
    return &services;
}
