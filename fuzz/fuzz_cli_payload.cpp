// Arbitrary bytes as the JSON of a command-line command and of the runtime-status record: both come from
// other processes (a notification anyone on the session bus can post, a record another process can
// rewrite). Whatever decodes must encode and decode again to the same value.

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "protocol/TaveloMacCLICommandPayload.h"
#include "protocol/TaveloMacRuntimeStatus.h"

using namespace tavelo;
using tavelo::fuzz::check;

namespace {

template <class T>
void checkRoundTrip(QByteArrayView input) {
    const Result<T> decoded = json::decodeJson<T>(input);
    if (!decoded) {
        check(!decoded.error().isEmpty(), "a rejected record carries no error text");
        return;
    }
    const Result<QByteArray> encoded = json::encodeJson(*decoded);
    check(encoded.ok(), "a decoded record cannot be encoded", encoded.error(), input.toByteArray());
    const Result<T> again = json::decodeJson<T>(*encoded);
    check(again.ok(), "an encoded record does not decode", again.error(), *encoded);
    check(*again == *decoded, "a record changes on its way back through encode and decode", QString(),
          *encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    checkRoundTrip<TaveloMacCLICommandPayload>(input);
    checkRoundTrip<TaveloMacRuntimeStatus>(input);
    return 0;
}
