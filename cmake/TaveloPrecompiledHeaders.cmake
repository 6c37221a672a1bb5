# Precompiled headers: the Qt and standard headers nearly every source includes are parsed once per kind of
# target instead of once per file, which is most of a sanitized build's time.
#
# A precompiled header is only valid where the macros its headers test are defined as when it was made.
# Qt's own headers test none of the QT_<MODULE>_LIB macros except QtTest's, whose keyboard, mouse and main
# macros differ with QtGui, QtWidgets and QtNetwork; so there is one header per kind of library (Core,
# Gui, Widgets) and one per kind of test (the same, each with QtTest, and with or without QtNetwork). Each
# is made by a small object library of its own and reused by every target of its kind. Every target
# compiles with the same flags (tavelo_compile_options), so -Winvalid-pch never fires; under
# TAVELO_WERROR a mismatch would fail the build rather than silently parse everything again.

option(TAVELO_PRECOMPILED_HEADERS "Precompile the Qt and standard headers shared by the sources" ON)

set(TAVELO_PCH_STANDARD
  <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <string>
  <unordered_map> <utility> <variant> <vector>)
set(TAVELO_PCH_CORE
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QHash> <QJsonArray> <QJsonDocument>
  <QJsonObject> <QJsonValue> <QList> <QObject> <QPointF> <QPointer> <QRectF> <QSet> <QSizeF> <QString>
  <QStringList> <QStringView> <QTimer> <QUuid> <QVariant>)
set(TAVELO_PCH_GUI <QColor> <QFont> <QFontMetricsF> <QGuiApplication> <QImage> <QPainter> <QPainterPath> <QPixmap>)
set(TAVELO_PCH_WIDGETS
  <QAbstractButton> <QApplication> <QBoxLayout> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu> <QScrollArea>
  <QVBoxLayout> <QWidget>)
set(TAVELO_PCH_TEST <QSignalSpy> <QTemporaryDir> <QTest>)

# The Qt modules a target uses, itself or through what it links, as a list of Core, Gui, Widgets, Network.
function(tavelo_qt_modules out target)
  set(pending ${target})
  set(seen "")
  set(modules "")
  while(pending)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::(Core|Gui|Widgets|Network)$")
      list(APPEND modules ${CMAKE_MATCH_1})
    endif()
    if(NOT TARGET ${item})
      continue()
    endif()
    get_target_property(type ${item} TYPE)
    get_target_property(imported ${item} IMPORTED)
    set(links "")
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${item} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${item} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(link AND NOT link MATCHES "NOTFOUND$")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES modules)
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

# Makes (once) the object library that holds the precompiled header of one kind and returns its name.
function(tavelo_pch_target out kind)
  set(target tavelo_pch_${kind})
  if(NOT TARGET ${target})
    set(headers ${TAVELO_PCH_STANDARD} ${TAVELO_PCH_CORE})
    set(qt Qt6::Core)
    if(kind MATCHES "gui|widgets")
      list(APPEND headers ${TAVELO_PCH_GUI})
      list(APPEND qt Qt6::Gui)
    endif()
    if(kind MATCHES "widgets")
      list(APPEND headers ${TAVELO_PCH_WIDGETS})
      list(APPEND qt Qt6::Widgets)
    endif()
    if(kind MATCHES "network")
      list(APPEND qt Qt6::Network)
    endif()
    if(kind MATCHES "^test")
      list(APPEND headers ${TAVELO_PCH_TEST})
      list(APPEND qt Qt6::Test)
    endif()
    set(source ${PROJECT_BINARY_DIR}/tavelo_pch_empty.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// The precompiled headers are made beside this empty source.\n")
    endif()
    add_library(${target} OBJECT ${source})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${target} PRIVATE tavelo_compile_options ${qt})
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
  set(${out} ${target} PARENT_SCOPE)
endfunction()

# tavelo_use_precompiled_headers(<target> LIBRARY|TEST): reuses the precompiled header of the target's kind.
function(tavelo_use_precompiled_headers target role)
  if(NOT TAVELO_PRECOMPILED_HEADERS OR TAVELO_FUZZ)
    return()
  endif()
  tavelo_qt_modules(modules ${target})
  if("Widgets" IN_LIST modules)
    set(kind widgets)
  elseif("Gui" IN_LIST modules)
    set(kind gui)
  else()
    set(kind core)
  endif()
  if(role STREQUAL "TEST")
    if("Network" IN_LIST modules)
      set(kind ${kind}_network)
    endif()
    set(kind test_${kind})
  endif()
  tavelo_pch_target(pch ${kind})
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()
