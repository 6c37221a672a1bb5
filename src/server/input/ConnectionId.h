#pragma once

#include <QtGlobal>

namespace tavelo {

// Names one WebSocket connection of the transport for its whole life; never reused, 0 is none.
using ConnectionId = quint64;

}  // namespace tavelo
