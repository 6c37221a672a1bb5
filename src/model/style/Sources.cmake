list(APPEND TAVELO_MODEL_STYLE_SOURCES
  style/GamepadControlIdentity.cpp
  style/GamepadDeviceCanvas.cpp
  style/GamepadEditorDeviceFrame.cpp
  style/GamepadEditorDeviceOrientation.cpp
  style/GamepadEditorDeviceSpec.cpp
)
