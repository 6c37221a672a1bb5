#pragma once

#include <vector>

#include "platform/UserDefaults.h"
#include "protocol/GameButton.h"
#include "protocol/TaveloMacRuntimeStatus.h"

namespace tavelo {

// Stores the runtime-status record for the command-line tool to read, replacing the previous one.
class RuntimeStatusWriter {
public:
    explicit RuntimeStatusWriter(UserDefaults defaults);

    // Encodes and stores the record, replacing the previous one atomically; only with `force` is it also
    // flushed to disk at once. A record that cannot be encoded is not written and the previous one stays.
    Result<void> write(const TaveloMacRuntimeStatus& status, bool force);
    // The last record written, as the tool reads it; none when missing or unreadable.
    std::optional<TaveloMacRuntimeStatus> read() const;

    // Pressed buttons as the record lists them: in button order, whatever order they were pressed in.
    template <class ButtonSet>
    static std::vector<GameButton> inButtonOrder(const ButtonSet& buttons) {
        std::vector<GameButton> ordered;
        for (const GameButton button : allCases<GameButton>()) {
            if (buttons.find(button) != buttons.end())
                ordered.push_back(button);
        }
        return ordered;
    }

private:
    UserDefaults m_defaults;
};

}  // namespace tavelo
