#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "protocol/ButtonPressState.h"
#include "protocol/ControllerMessage.h"
#include "protocol/GameButton.h"
#include "protocol/coding/Result.h"

// Turns a ControllerMessage into the bytes of one WebSocket message or datagram and back. Two forms share
// the link and are told apart by length and content alone:
// - the JSON object of ControllerMessage, which carries anything;
// - the 14-byte compact frame for the frequent small messages (button edges, release-all, heartbeat,
//   ping, pong), little-endian:
//     0-1 magic "QX" (0x51 0x58) | 2 version 1 | 3 kind: 1 button, 2 release_all, 3 heartbeat, 4 ping,
//     5 pong | 4-11 timestamp, signed, as is | 12 button position + 1 (1..18), 0xFF none |
//     13 state 1 down, 2 up, 0xFF none.
// On "button" and "element_input" a negative timestamp packs a button sequence number (bits 0-47,
// 1..2^48-1, 0 = none) and a press identifier (bits 48-62, 1..32767, 0 = none); bit 63 is set.
//
// Everything here may run on any thread; the only state is the ready-made frame tables, built once.
namespace tavelo::ControllerWireCodec {

inline constexpr std::size_t compactFrameSize = 14;
inline constexpr quint64 maxButtonSequence = 0xFFFF'FFFF'FFFFull;  // 2^48 - 1
inline constexpr quint64 maxPressIdentifier = 0x7FFF;

using CompactFrame = std::array<quint8, compactFrameSize>;

// A message from received bytes: exactly 14 bytes are first tried as a frame; anything else, and a
// 14-byte buffer that is no valid frame, is read as JSON, its keypad document with `documents` (the keypad
// model's coding; without it a message carrying a document fails). The error names the key and the
// problem.
Result<ControllerMessage> decode(QByteArrayView data, const GamepadCustomizationCoding& documents = {});

// The message in a frame, or nothing when the bytes are no valid frame.
std::optional<ControllerMessage> decodeCompactFrame(std::span<const quint8, compactFrameSize> frame);

// The frame of a message that fits one: no text, element, payload, pointer or analog field, and type
// "button" with both button and state, or "release_all", "heartbeat", "ping" or "pong".
std::optional<CompactFrame> encodeCompactFrame(const ControllerMessage& message);

// The frame when the message fits one, else its compact JSON; fails only on a non-finite number.
Result<QByteArray> encode(const ControllerMessage& message);

// The JSON of a message carrying setups, `encode`'s very bytes, from its setups' compact JSON texts written
// before (`message`'s own setups are not read, but it must carry a list): a layout message is mostly setups,
// and a drag step changes one of them. When the message carries a document, `documentText` is that
// document's compact JSON (the document is then not written again: the active setup holds the same one,
// written once for both), or empty to have it written here. The bytes are written into `reuse` as
// json::fillEmptyList takes it.
Result<QByteArray> encodeWithProfileTexts(const ControllerMessage& message,
                                          const std::vector<QByteArray>& profileTexts,
                                          const QByteArray& documentText = {}, QByteArray reuse = {});

// The packed numbers of a "button" or "element_input" message with a negative timestamp.
std::optional<quint64> buttonSequence(const ControllerMessage& message);
std::optional<quint64> pressIdentifier(const ControllerMessage& message);

// Clamps the sequence into 1..2^48-1 and the press identifier to at most 32767 (absent or 0: none).
qint64 packedButtonTimestamp(quint64 sequence, std::optional<quint64> pressIdentifier = std::nullopt);

// A "button" frame with the packed timestamp of the sequence and press identifier. No allocation.
CompactFrame buttonFrame(GameButton button, ButtonPressState state, quint64 sequence,
                         std::optional<quint64> pressIdentifier = std::nullopt);

// The ready-made "button" frame with timestamp 0; the reference stays valid for the life of the process.
const CompactFrame& cachedButtonFrame(GameButton button, ButtonPressState state);

}  // namespace tavelo::ControllerWireCodec
