#pragma once

#include <QLatin1StringView>

// The names of the command-line channel and of the runtime-status record it reads back.
namespace tavelo::TaveloMacIPC {

// Names the user-defaults domain the runtime status lives in.
inline constexpr QLatin1StringView bundleIdentifier("com.larkspan.TaveloMac");
// The notification that carries one command.
inline constexpr QLatin1StringView cliCommandNotificationName("com.larkspan.TaveloMac.cliCommand");
// The user-info key whose data item holds the UTF-8 JSON of the command payload.
inline constexpr QLatin1StringView commandDataKey("commandData");
inline constexpr QLatin1StringView runtimeStatusDefaultsKey("TaveloMac.runtimeStatus.v1");

}  // namespace tavelo::TaveloMacIPC
