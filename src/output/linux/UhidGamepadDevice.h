#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "output/VirtualHidDevice.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The virtual gamepad as a /dev/uhid device. Creating it writes UHID_CREATE2; every report is one
// UHID_INPUT2; a reader thread ("Tavelo.VirtualGamepadHID") answers the kernel's UHID_GET_REPORT (ten zero
// bytes) and UHID_SET_REPORT (accepted and ignored); the destructor writes UHID_DESTROY, stops the thread
// and closes the descriptor. The thread touches nothing but the descriptor.
class UhidGamepadDevice final : public VirtualHidDevice {
public:
    struct Configuration {
        QString name = QStringLiteral("Tavelo Virtual Gamepad");
        QString serialNumber = QStringLiteral("Tavelo-Gamepad-1");
        quint32 vendorId = 0;
        quint32 productId = 0x5158;
        quint32 version = 1;
        std::span<const quint8> reportDescriptor;
    };

    static constexpr const char* defaultPath = "/dev/uhid";
    // Size of the answer to a get-report request.
    static constexpr quint16 getReportReplySize = 10;

    // Opens /dev/uhid (or `path`) and creates the device.
    static Result<std::unique_ptr<UhidGamepadDevice>> create(const Configuration& configuration,
                                                             const char* path = defaultPath);
    // Creates the device on an open descriptor and takes ownership of it; tests pass one end of a
    // socketpair and read the uhid event stream from the other.
    static Result<std::unique_ptr<UhidGamepadDevice>> adopt(int fd, const Configuration& configuration);

    ~UhidGamepadDevice() override;
    UhidGamepadDevice(const UhidGamepadDevice&) = delete;
    UhidGamepadDevice& operator=(const UhidGamepadDevice&) = delete;

    int sendInputReport(std::span<const quint8> report) override;

private:
    UhidGamepadDevice(int fd, int wakeFd);
    int writeEvent(const void* event, std::size_t size);
    void readLoop();

    int m_fd;
    int m_wakeFd;  // eventfd that tells the reader thread to stop
    bool m_isSocket = false;
    std::mutex m_writeMutex;  // reports from the caller and replies from the reader share the descriptor
    std::thread m_reader;
};

}  // namespace tavelo
