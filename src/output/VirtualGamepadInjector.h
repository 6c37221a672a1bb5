#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "output/VirtualHidDevice.h"
#include "protocol/VirtualGamepadVocabulary.h"
#include "protocol/coding/FixedEnumSet.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The virtual HID gamepad: keeps the state of its buttons, sticks and triggers and hands the device a
// 10-byte input report after every change. The device is made on first need and removed by stop().
//
// Every field is guarded by one lock. reset, setStick, setTrigger, status and stop take it themselves; button
// changes go through lock(): take the handle, startIfNeeded, change state().buttons, sendReport.
class VirtualGamepadInjector {
public:
    using DeviceFactory = VirtualHidDeviceFactory;

    // pid.codes, the vendor identifier shared by open-source hardware and software projects.
    static constexpr quint32 defaultVendorId = 0x1209;
    static constexpr std::size_t reportSize = 10;
    using Report = std::array<quint8, reportSize>;

    // The buttons sit in fixed storage, so a press changes the state without allocating.
    struct State {
        FixedEnumSet<VirtualGamepadButton> buttons;
        double leftStickX = 0, leftStickY = 0, rightStickX = 0, rightStickY = 0;  // -1 to 1
        double leftTrigger = 0, rightTrigger = 0;                                 // 0 to 1
        friend bool operator==(const State&, const State&) = default;
    };

    // A snapshot for the screens and the runtime-status record.
    struct Status {
        bool isAvailable = true;  // the device exists, or no failure is recorded
        bool isActive = false;    // the device exists
        std::optional<QString> lastError;
        std::vector<VirtualGamepadButton> pressedButtons;  // in button order
        double leftStickX = 0, leftStickY = 0, rightStickX = 0, rightStickY = 0;
        double leftTrigger = 0, rightTrigger = 0;
        friend bool operator==(const Status&, const Status&) = default;
    };

    // The lock held, with the operations that need it.
    class Locked {
    public:
        // True when the device exists afterwards; a failure is recorded in the status.
        bool startIfNeeded() { return m_owner.startIfNeededLocked(); }
        // Sends the state as a report when the device exists.
        void sendReport() { m_owner.sendReportLocked(); }
        State& state() { return m_owner.m_state; }

    private:
        friend class VirtualGamepadInjector;
        explicit Locked(VirtualGamepadInjector& owner) : m_owner(owner), m_lock(owner.m_mutex) {}
        VirtualGamepadInjector& m_owner;
        std::unique_lock<std::mutex> m_lock;
    };

    // Devices come from `factory`; creates none yet.
    explicit VirtualGamepadInjector(DeviceFactory factory);
    // The /dev/uhid device with this vendor identifier (a setting).
    static DeviceFactory uhidDeviceFactory(quint32 vendorId = defaultVendorId,
                                           const char* path = "/dev/uhid");

    Locked lock() { return Locked(*this); }

    // Clears buttons and values and sends a report when the device exists; never creates one.
    void reset();
    // Starts the device if needed; when it exists, stores x and y clamped to -1 to 1 (non-finite: -1) and
    // sends a report. Without a device nothing is stored.
    void setStick(VirtualGamepadStick stick, double x, double y);
    // The same for a trigger, clamped to 0 to 1 (non-finite or at most 0: 0).
    void setTrigger(VirtualGamepadTrigger trigger, double value);
    Status status() const;
    // Removes the device (after the lock is released) and empties the state; the last error stays.
    void stop();

    // The 10-byte report: id 1, button bits 0-12 (D-pad buttons never set a bit), hat, left stick X and Y,
    // right stick X and Y, left and right trigger.
    static Report makeInputReport(const State& state);
    // 0 up, clockwise to 7 up-left; 8 centred, also when opposite directions are both held.
    static quint8 hatValue(const FixedEnumSet<VirtualGamepadButton>& buttons);
    // -127 to 127, rounded half away from zero; non-finite and at most -1 give -127, never -128.
    static qint8 axisByte(double value);
    // 0 to 255, rounded half away from zero; non-finite or at most 0 give 0.
    static quint8 triggerByte(double value);
    // The 113-byte HID report descriptor of a game pad with report id 1: thirteen buttons, an eight-way hat,
    // two sticks and two triggers, laid out as Linux reports gamepads to games.
    static std::span<const quint8> reportDescriptor();

private:
    bool startIfNeededLocked();
    void sendReportLocked();

    DeviceFactory m_factory;
    mutable std::mutex m_mutex;
    std::unique_ptr<VirtualHidDevice> m_device;
    State m_state;
    std::optional<QString> m_lastError;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::VirtualGamepadInjector::Status> {
    static VirtualGamepadInjector::Status decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const VirtualGamepadInjector::Status& status);
};
