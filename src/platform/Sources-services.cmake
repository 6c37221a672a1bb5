# Discovery over Avahi, application lookup and launch over GIO, and QR codes over libqrencode.
# Included by the platform library's CMakeLists.txt, which passes the three lists to tavelo_add_library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TAVELO_QRENCODE REQUIRED IMPORTED_TARGET libqrencode)

list(APPEND TAVELO_PLATFORM_SERVICE_SOURCES
  QrCode.cpp)
list(APPEND TAVELO_PLATFORM_SERVICE_PRIVATE_DEPS
  PkgConfig::TAVELO_QRENCODE)
