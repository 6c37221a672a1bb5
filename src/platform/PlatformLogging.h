#pragma once

#include <QLoggingCategory>

namespace tavelo {

// Failures of the platform layer (settings files, queues, session bus, keychain). Messages name the key
// or item concerned, never a stored value.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

}  // namespace tavelo
