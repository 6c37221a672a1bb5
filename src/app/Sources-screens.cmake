# The window and its screens, built into the tavelo_app library.
list(APPEND TAVELO_APP_SCREEN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MacSidebarSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacInterfaceTone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeLayoutMetrics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeStatusRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeSetupSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsDiagnostics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstFitLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacSymbolIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacStatusPill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SectionHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoTile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiagnosticRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacKeypadMiniPreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QRCodeView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacScreenActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeDashboardPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MacContentView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaveloMacApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopHelperServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuitSignalWatcher.cpp
)
