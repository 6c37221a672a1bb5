#pragma once

#include <QStringList>
#include <memory>
#include <mutex>

#include "output/VirtualHidDevice.h"

namespace tavelo {

// A virtual HID device for tests of everything that drives the gamepad: it writes down its life in a
// journal that outlives it ("create", "report 01 00 00 08 ...", "destroy") and can be told to refuse
// creation or reject reports.
class RecordingHidDevice final : public VirtualHidDevice {
public:
    class Journal {
    public:
        QStringList events() const;
        QStringList takeEvents();
        // The reason creation fails with; empty lets it succeed.
        void setCreationFailure(QString reason);
        // The errno sendInputReport answers with; 0 accepts reports.
        void setReportError(int error);

    private:
        friend class RecordingHidDevice;
        void append(QString line);
        mutable std::mutex m_mutex;
        QStringList m_events;
        QString m_creationFailure;
        int m_reportError = 0;
    };

    // Each call makes a new device recording into `journal`, or fails as the journal says.
    static VirtualHidDeviceFactory factory(std::shared_ptr<Journal> journal);

    explicit RecordingHidDevice(std::shared_ptr<Journal> journal);
    ~RecordingHidDevice() override;
    int sendInputReport(std::span<const quint8> report) override;

private:
    std::shared_ptr<Journal> m_journal;
};

}  // namespace tavelo
