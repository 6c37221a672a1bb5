// Arbitrary bytes as one received WebSocket message or datagram. A message that decodes must survive the
// way back: encoded (as a frame or as JSON) and decoded again it must be the same message, so that what the
// helper relays or logs is what the phone sent.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzCheck.h"
#include "protocol/ControllerWireCodec.h"

using namespace tavelo;
using tavelo::fuzz::check;
namespace Codec = tavelo::ControllerWireCodec;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<ControllerMessage> decoded = Codec::decode(input);
    if (!decoded) {
        check(!decoded.error().isEmpty(), "a rejected message carries no error text");
        return 0;
    }
    const ControllerMessage& message = *decoded;

    // The packed numbers read back into the very timestamp they came from.
    if (const auto sequence = Codec::buttonSequence(message)) {
        check(Codec::packedButtonTimestamp(*sequence, Codec::pressIdentifier(message)) == message.timestamp,
              "packing the read sequence and press identifier changes the timestamp",
              QString::number(message.timestamp));
    }

    const Result<QByteArray> encoded = Codec::encode(message);
    check(encoded.ok(), "a decoded message cannot be encoded", encoded.error(), input.toByteArray());
    if (const auto frame = Codec::encodeCompactFrame(message)) {
        check(encoded->size() == qsizetype(frame->size()) &&
                  std::memcmp(encoded->constData(), frame->data(), frame->size()) == 0,
              "encode does not send the compact frame of a message that fits one", QString(), *encoded);
    }

    const Result<ControllerMessage> again = Codec::decode(*encoded);
    check(again.ok(), "an encoded message does not decode", again.error(), *encoded);
    check(*again == message, "a message changes on its way back through encode and decode", QString(),
          *encoded);
    return 0;
}
