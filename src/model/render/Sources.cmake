# Painting of fills, tile patterns, symbols and control faces, and the appearance rules the faces draw
# with (paths relative to src/model). The symbol icons are our own
# SVGs, compiled into the library as a Qt resource.
find_package(Qt6 6.4 REQUIRED COMPONENTS Svg)
set(CMAKE_AUTORCC ON)

list(APPEND TAVELO_MODEL_RENDER_SOURCES
  GamepadKeypadAppearance.cpp
  GamepadResolvedControlPresentation.cpp
  render/GamepadControlFaceLayout.cpp
  render/GamepadKeypadPainter.cpp
  render/GamepadRenderedControlFace.cpp
  render/DisplayColor.cpp
  render/GamepadBlur.cpp
  render/GamepadFillPainter.cpp
  render/GamepadImageFillCache.cpp
  render/GamepadSymbolCatalog.cpp
  render/GamepadSymbolRenderer.cpp
  render/ImageFillEffects.cpp
  render/TilePatternRenderer.cpp
  render/VisiblePaintArea.cpp
  render/icons/model_symbols.qrc)
