list(APPEND TAVELO_MODEL_STYLE_SOURCES
  style/GamepadAsset.cpp
  style/GamepadAssetLibrary.cpp
  style/GamepadControlIcon.cpp
  style/GamepadControlIdentity.cpp
  style/GamepadControlStateStyle.cpp
  style/GamepadControlVisualStyle.cpp
  style/GamepadDesignMetadata.cpp
  style/GamepadDeviceCanvas.cpp
  style/GamepadEditorDeviceFrame.cpp
  style/GamepadEditorDeviceOrientation.cpp
  style/GamepadEditorDeviceSpec.cpp
  style/GamepadEditorGridSettings.cpp
  style/GamepadEditorGuide.cpp
  style/GamepadHapticFeedback.cpp
  style/GamepadLayerGroup.cpp
  style/GamepadStyleLibrary.cpp
  style/GamepadStyleToken.cpp
  style/StyleIdentifierSlug.cpp
)
list(APPEND TAVELO_MODEL_STYLE_SOURCES style/GamepadThemePreset.cpp)
