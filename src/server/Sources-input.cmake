# Input path components of the controller server (dispatch, sequencing and repair, held outputs, heartbeat,
# pointer and analog input, event display), paths relative to src/server. Included by the server library's
# CMakeLists.txt, which adds TAVELO_SERVER_INPUT_SOURCES to its sources.
set(TAVELO_SERVER_INPUT_SOURCES)
list(APPEND TAVELO_SERVER_INPUT_SOURCES
  input/ButtonEdgeCounter.cpp
  input/ControllerMessageDispatcher.cpp
  input/ControllerMessageDispatchTarget.h
  input/ElementInputBindings.cpp
  input/HeartbeatMonitor.cpp
  input/HeldOutputBinding.cpp
  input/InputEdgeReport.cpp
  input/InputEventDisplay.cpp
  input/InputOutputRouter.cpp
  input/InputPath.cpp
  input/InputPathDelegate.h
  input/InputSequencer.cpp
  input/PointerAnalogHandler.cpp
  input/PressRecords.h)
