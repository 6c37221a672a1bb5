# Discovery over Avahi, application lookup and launch over GIO, and QR codes over libqrencode.
# Included by the platform library's CMakeLists.txt, which passes the three lists to tavelo_add_library.
find_package(Qt6 REQUIRED COMPONENTS DBus Gui)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TAVELO_AVAHI REQUIRED IMPORTED_TARGET avahi-client)
pkg_check_modules(TAVELO_QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(TAVELO_GIO REQUIRED IMPORTED_TARGET gio-2.0 gio-unix-2.0)

list(APPEND TAVELO_PLATFORM_SERVICE_SOURCES
  ApplicationIcon.cpp
  ApplicationWorkspace.cpp
  AvahiServiceAdvertiser.cpp
  ComputerName.cpp
  FakeApplicationWorkspace.cpp
  FakeServiceAdvertiser.cpp
  GioApplicationWorkspace.cpp
  QrCode.cpp
  ServiceAdvertisement.cpp
  ServiceAdvertiser.h)
list(APPEND TAVELO_PLATFORM_SERVICE_DEPS
  Qt6::DBus
  Qt6::Gui)
list(APPEND TAVELO_PLATFORM_SERVICE_PRIVATE_DEPS
  PkgConfig::TAVELO_AVAHI
  PkgConfig::TAVELO_GIO
  PkgConfig::TAVELO_QRENCODE)
