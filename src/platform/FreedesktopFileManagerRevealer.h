#pragma once

#include <QDBusConnection>

#include "platform/FileManagerRevealer.h"

namespace tavelo {

// The file manager of the session bus's org.freedesktop.FileManager1 interface (ShowItems), running or
// started by the bus on demand. Main thread.
class FreedesktopFileManagerRevealer final : public FileManagerRevealer {
public:
    explicit FreedesktopFileManagerRevealer(QDBusConnection bus = QDBusConnection::sessionBus())
        : m_bus(std::move(bus)) {}

    static constexpr const char* serviceName = "org.freedesktop.FileManager1";
    static constexpr const char* objectPath = "/org/freedesktop/FileManager1";

    Result<void> reveal(const QString& absolutePath) override;

private:
    bool fileManagerAvailable() const;

    QDBusConnection m_bus;
};

}  // namespace tavelo
