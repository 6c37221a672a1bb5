#pragma once

#include <optional>
#include <thread>

#include "platform/UserDefaults.h"
#include "protocol/coding/Clock.h"
#include "server/ModelStartRead.h"

namespace tavelo {

// Reads the stored model on a thread of its own from the moment it is made, through a looking-only copy
// of the defaults: made before the application object, a start reads its setups while the display
// connects rather than after. Nothing is written or set aside, so a start that finds another helper
// running has changed nothing; the server takes the read only where it still stands.
//
// Destroying it waits for the read to finish.
class ModelStartReadAhead final {
public:
    explicit ModelStartReadAhead(const UserDefaults& defaults);
    ~ModelStartReadAhead();

    ModelStartReadAhead(const ModelStartReadAhead&) = delete;
    ModelStartReadAhead& operator=(const ModelStartReadAhead&) = delete;

    // Waits for the read and hands it over; none after the first call.
    std::optional<ModelStartRead> take();

private:
    SystemClock m_clock;
    std::optional<ModelStartRead> m_read;
    std::thread m_reading;
};

}  // namespace tavelo
