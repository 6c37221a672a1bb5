# Transport, pairing and discovery components of the controller server, paths relative to src/server.
# Included by the server library's CMakeLists.txt, which adds TAVELO_SERVER_TRANSPORT_SOURCES to its sources
# and links Qt6::WebSockets and Qt6::Network.
find_package(Qt6 REQUIRED COMPONENTS Network WebSockets)

list(APPEND TAVELO_SERVER_TRANSPORT_SOURCES
  pairing/PairingController.cpp
  pairing/PairingDelegate.h
  pairing/PairingPayload.cpp
  pairing/PairingSecrets.cpp
  pairing/ServerIdentity.cpp
  pairing/TrustedClient.cpp
  pairing/TrustedClientStore.cpp
  transport/BonjourPublisher.cpp
  transport/CliCommandDispatcher.cpp
  transport/CliCommandTarget.h
  transport/ConnectionId.h
  transport/ControllerTransport.cpp
  transport/DatagramReceiver.cpp
  transport/DebugLogWriter.cpp
  transport/LocalIPv4Addresses.cpp
  transport/PeerConnectionAllowance.cpp
  transport/PeerText.cpp
  transport/RuntimeStatusWriter.cpp
  transport/TransportDelegate.h)
list(APPEND TAVELO_SERVER_TRANSPORT_DEPS Qt6::Network Qt6::WebSockets)
