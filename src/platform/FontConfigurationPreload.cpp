#include "platform/FontConfigurationPreload.h"

#include <fontconfig/fontconfig.h>

namespace tavelo {

FontConfigurationPreload::FontConfigurationPreload()
    : m_loading([] {
        // Safe beside Qt's own call: fontconfig publishes its configuration atomically, and a thread that
        // loses the race drops its copy.
        (void)FcInit();
    }) {}

FontConfigurationPreload::~FontConfigurationPreload() {
    m_loading.join();
}

}  // namespace tavelo
