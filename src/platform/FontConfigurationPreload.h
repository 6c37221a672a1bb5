#pragma once

#include <thread>

namespace tavelo {

// Loads the desktop's font configuration (fontconfig's rules and font caches) on a thread of its own.
// Made before the application object, the loading overlaps the connection to the display, and the
// window's first text finds the configuration ready instead of loading it on the main thread. Qt's
// font database then takes the same configuration: fontconfig keeps one per process, made once.
//
// Destroying it waits for the loading to finish.
class FontConfigurationPreload final {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();

    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

private:
    std::thread m_loading;
};

}  // namespace tavelo
