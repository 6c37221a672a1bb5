# Suites of discovery, application launch and QR codes; included by tests/platform/CMakeLists.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TAVELO_ZBAR REQUIRED IMPORTED_TARGET zbar)

tavelo_add_test(tst_QrCode SOURCES tst_QrCode.cpp DEPS tavelo_platform PkgConfig::TAVELO_ZBAR)
tavelo_add_test(tst_GioApplicationWorkspace SOURCES tst_GioApplicationWorkspace.cpp DEPS tavelo_platform)
tavelo_add_test(tst_AvahiServiceAdvertiser SOURCES tst_AvahiServiceAdvertiser.cpp PrivateBus.h DEPS tavelo_platform)
tavelo_add_test(tst_ServiceAdvertisement SOURCES tst_ServiceAdvertisement.cpp DEPS tavelo_platform)
tavelo_add_test(tst_ComputerName SOURCES tst_ComputerName.cpp PrivateBus.h DEPS tavelo_platform)
tavelo_add_test(tst_AvahiServiceAdvertiserIntegration SOURCES tst_AvahiServiceAdvertiserIntegration.cpp PrivateBus.h
  DEPS tavelo_platform)
