#pragma once

#include <optional>

#include "protocol/coding/JsonCoding.h"

namespace tavelo::json {

// Writes a present value in its normalised form (T::normalized()), so a document is stored the way it is
// shown; an absent value leaves the key out.
template <class T>
void setNormalized(ObjectWriter& writer, QLatin1StringView key, const std::optional<T>& value) {
    if (value)
        writer.set(key, value->normalized());
}

}  // namespace tavelo::json
