#include "output/VirtualGamepadInjector.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

#include "output/linux/UhidGamepadDevice.h"

namespace tavelo {

namespace {

Q_LOGGING_CATEGORY(lcGamepad, "tavelo.output.gamepad")

// Linux (hid-input) turns button usage n of a game pad into the key code BTN_GAMEPAD + n - 1: 1 BTN_SOUTH,
// 2 BTN_EAST, 3 BTN_C, 4 BTN_NORTH, 5 BTN_WEST, 6 BTN_Z, 7 BTN_TL, ... 15 BTN_THUMBR. Each button bit
// therefore names the usage that lands on its own code, and the usages of BTN_C, BTN_Z and 0x13f are left
// out, so that games see exactly the thirteen buttons there are. Numbered 1 to 16 in bit order, west would
// read as BTN_C, the shoulders as BTN_WEST and BTN_Z and start as BTN_TR2.
//
// The sticks are X/Y and Rx/Ry and the triggers Z and Rz: the kernel's gamepad layout, which games and game
// libraries also assume for a pad they do not know. With the sticks on X, Y, Z, Rz the right stick would read
// as the two triggers.
constexpr std::array<quint8, 113> descriptor{
    0x05, 0x01,  // usage page: generic desktop
    0x09, 0x05,  // usage: game pad
    0xA1, 0x01,  // collection: application
    0x85, 0x01,  //   report identifier 1
    0x05, 0x09,  //   usage page: button
    0x09, 0x01,  //   usage 1 (BTN_SOUTH): south, bit 0
    0x09, 0x02,  //   usage 2 (BTN_EAST): east
    0x09, 0x05,  //   usage 5 (BTN_WEST): west
    0x09, 0x04,  //   usage 4 (BTN_NORTH): north
    0x09, 0x07,  //   usage 7 (BTN_TL): left shoulder
    0x09, 0x08,  //   usage 8 (BTN_TR): right shoulder
    0x09, 0x09,  //   usage 9 (BTN_TL2): left trigger button
    0x09, 0x0A,  //   usage 10 (BTN_TR2): right trigger button
    0x09, 0x0B,  //   usage 11 (BTN_SELECT): select
    0x09, 0x0C,  //   usage 12 (BTN_START): start
    0x09, 0x0D,  //   usage 13 (BTN_MODE): home
    0x09, 0x0E,  //   usage 14 (BTN_THUMBL): left stick press
    0x09, 0x0F,  //   usage 15 (BTN_THUMBR): right stick press, bit 12
    0x15, 0x00,  //   logical minimum 0
    0x25, 0x01,  //   logical maximum 1
    0x75, 0x01,  //   report size 1 bit
    0x95, 0x0D,  //   report count 13
    0x81, 0x02,  //   input: data, variable, absolute (13 button bits)
    0x75, 0x01,  //   report size 1 bit
    0x95, 0x03,  //   report count 3
    0x81, 0x03,  //   input: constant (bits 13 to 15, always 0)
    0x05, 0x01,  //   usage page: generic desktop
    0x09, 0x39,  //   usage: hat switch
    0x15, 0x00,  //   logical minimum 0
    // Logical maximum 7: eight directions. Centred is 8, outside the range, which the null-state flag below
    // turns into "no direction". With a maximum of 8 Linux scales the hat wrongly and misreads every
    // direction.
    0x25, 0x07,        //   logical maximum 7
    0x35, 0x00,        //   physical minimum 0
    0x46, 0x3B, 0x01,  //   physical maximum 315
    0x65, 0x14,        //   unit: degrees (English rotation)
    0x75, 0x04,        //   report size 4 bits
    0x95, 0x01,        //   report count 1
    0x81, 0x42,        //   input: data, variable, absolute, null state (the hat)
    0x75, 0x04,        //   report size 4 bits
    0x95, 0x01,        //   report count 1
    0x81, 0x03,        //   input: constant (4 padding bits)
    0x09, 0x30,        //   usage: X (left stick)
    0x09, 0x31,        //   usage: Y
    0x09, 0x33,        //   usage: Rx (right stick)
    0x09, 0x34,        //   usage: Ry
    0x15, 0x81,        //   logical minimum -127
    0x25, 0x7F,        //   logical maximum 127
    0x75, 0x08,        //   report size 8 bits
    0x95, 0x04,        //   report count 4
    0x81, 0x02,        //   input: data, variable, absolute (X, Y, Rx, Ry)
    0x09, 0x32,        //   usage: Z (left trigger)
    0x09, 0x35,        //   usage: Rz (right trigger)
    0x15, 0x00,        //   logical minimum 0
    0x26, 0xFF, 0x00,  //   logical maximum 255
    0x75, 0x08,        //   report size 8 bits
    0x95, 0x02,        //   report count 2
    0x81, 0x02,        //   input: data, variable, absolute (Z, Rz)
    0xC0,              // end collection
};

constexpr quint8 hatCentred = 8;
constexpr std::size_t buttonBitCount = 13;  // south .. rightStickPress

double storedStickValue(double value) {
    return std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : -1.0;
}
double storedTriggerValue(double value) {
    return (!std::isfinite(value) || value <= 0) ? 0.0 : std::min(value, 1.0);
}

}  // namespace

VirtualGamepadInjector::VirtualGamepadInjector(DeviceFactory factory) : m_factory(std::move(factory)) {}

VirtualGamepadInjector::DeviceFactory VirtualGamepadInjector::uhidDeviceFactory(quint32 vendorId,
                                                                                const char* path) {
    return [vendorId, path]() -> Result<std::unique_ptr<VirtualHidDevice>> {
        UhidGamepadDevice::Configuration configuration;
        configuration.vendorId = vendorId;
        configuration.reportDescriptor = reportDescriptor();
        auto device = UhidGamepadDevice::create(configuration, path);
        if (!device)
            return fail(device.error());
        return std::unique_ptr<VirtualHidDevice>(std::move(device).value());
    };
}

bool VirtualGamepadInjector::startIfNeededLocked() {
    if (m_device)
        return true;
    auto created = m_factory ? m_factory()
                             : Result<std::unique_ptr<VirtualHidDevice>>(fail(QStringLiteral("no device")));
    if (!created) {
        m_lastError = QStringLiteral(
                          "Could not create the virtual gamepad: %1. Load the uhid module and install the "
                          "udev rule from packaging/ to grant access to /dev/uhid.")
                          .arg(created.error());
        qCWarning(lcGamepad).noquote() << *m_lastError;
        return false;
    }
    m_device = std::move(created).value();
    m_lastError.reset();
    sendReportLocked();
    return true;
}

void VirtualGamepadInjector::sendReportLocked() {
    if (!m_device)
        return;
    const Report report = makeInputReport(m_state);
    if (const int error = m_device->sendInputReport(report))
        m_lastError =
            QStringLiteral("uhid report dispatch failed: 0x") + QString::number(error, 16).toUpper();
}

void VirtualGamepadInjector::reset() {
    std::lock_guard guard(m_mutex);
    m_state = State{};
    sendReportLocked();
}

void VirtualGamepadInjector::setStick(VirtualGamepadStick stick, double x, double y) {
    std::lock_guard guard(m_mutex);
    if (!startIfNeededLocked())
        return;
    if (stick == VirtualGamepadStick::left) {
        m_state.leftStickX = storedStickValue(x);
        m_state.leftStickY = storedStickValue(y);
    } else {
        m_state.rightStickX = storedStickValue(x);
        m_state.rightStickY = storedStickValue(y);
    }
    sendReportLocked();
}

void VirtualGamepadInjector::setTrigger(VirtualGamepadTrigger trigger, double value) {
    std::lock_guard guard(m_mutex);
    if (!startIfNeededLocked())
        return;
    (trigger == VirtualGamepadTrigger::left ? m_state.leftTrigger : m_state.rightTrigger) =
        storedTriggerValue(value);
    sendReportLocked();
}

VirtualGamepadInjector::Status VirtualGamepadInjector::status() const {
    std::lock_guard guard(m_mutex);
    Status status;
    status.isActive = m_device != nullptr;
    status.isAvailable = m_device != nullptr || !m_lastError;
    status.lastError = m_lastError;
    status.pressedButtons.assign(m_state.buttons.begin(), m_state.buttons.end());
    status.leftStickX = m_state.leftStickX;
    status.leftStickY = m_state.leftStickY;
    status.rightStickX = m_state.rightStickX;
    status.rightStickY = m_state.rightStickY;
    status.leftTrigger = m_state.leftTrigger;
    status.rightTrigger = m_state.rightTrigger;
    return status;
}

void VirtualGamepadInjector::stop() {
    std::unique_ptr<VirtualHidDevice> device;
    {
        std::lock_guard guard(m_mutex);
        device = std::move(m_device);
        m_state = State{};
    }
    // Removing the device waits for its reader thread; never under the lock.
    device.reset();
}

VirtualGamepadInjector::Report VirtualGamepadInjector::makeInputReport(const State& state) {
    quint16 bits = 0;
    for (VirtualGamepadButton button : state.buttons) {
        const auto position = std::size_t(button);
        if (position < buttonBitCount)
            bits |= quint16(1u << position);
    }
    return Report{
        0x01,
        quint8(bits & 0xFF),
        quint8(bits >> 8),
        hatValue(state.buttons),
        quint8(axisByte(state.leftStickX)),
        quint8(axisByte(state.leftStickY)),
        quint8(axisByte(state.rightStickX)),
        quint8(axisByte(state.rightStickY)),
        triggerByte(state.leftTrigger),
        triggerByte(state.rightTrigger),
    };
}

quint8 VirtualGamepadInjector::hatValue(const FixedEnumSet<VirtualGamepadButton>& buttons) {
    using B = VirtualGamepadButton;
    const bool up = buttons.contains(B::dpadUp);
    const bool down = buttons.contains(B::dpadDown);
    const bool left = buttons.contains(B::dpadLeft);
    const bool right = buttons.contains(B::dpadRight);
    if ((up && down) || (left && right))
        return hatCentred;
    if (up)
        return right ? 1 : left ? 7 : 0;
    if (down)
        return right ? 3 : left ? 5 : 4;
    if (right)
        return 2;
    if (left)
        return 6;
    return hatCentred;
}

qint8 VirtualGamepadInjector::axisByte(double value) {
    if (!std::isfinite(value) || value <= -1)
        return -127;
    const double scaled = std::round(std::min(value, 1.0) * 127);
    return qint8(std::clamp(scaled, -127.0, 127.0));
}

quint8 VirtualGamepadInjector::triggerByte(double value) {
    if (!std::isfinite(value) || value <= 0)
        return 0;
    const double scaled = std::round(std::min(value, 1.0) * 255);
    return quint8(std::clamp(scaled, 0.0, 255.0));
}

std::span<const quint8> VirtualGamepadInjector::reportDescriptor() {
    return descriptor;
}

}  // namespace tavelo

namespace tavelo::json {

using Status = VirtualGamepadInjector::Status;

Status JsonCodec<Status>::decode(const QJsonValue& value, const JsonPath& path) {
    ObjectReader reader(value, path);
    Status status;
    status.isAvailable = reader.required<bool>(QLatin1StringView("isAvailable"));
    status.isActive = reader.required<bool>(QLatin1StringView("isActive"));
    status.lastError = reader.optional<QString>(QLatin1StringView("lastError"));
    status.pressedButtons =
        reader.required<std::vector<VirtualGamepadButton>>(QLatin1StringView("pressedButtons"));
    status.leftStickX = reader.required<double>(QLatin1StringView("leftStickX"));
    status.leftStickY = reader.required<double>(QLatin1StringView("leftStickY"));
    status.rightStickX = reader.required<double>(QLatin1StringView("rightStickX"));
    status.rightStickY = reader.required<double>(QLatin1StringView("rightStickY"));
    status.leftTrigger = reader.required<double>(QLatin1StringView("leftTrigger"));
    status.rightTrigger = reader.required<double>(QLatin1StringView("rightTrigger"));
    return status;
}

QJsonValue JsonCodec<Status>::encode(const Status& status) {
    return ObjectWriter()
        .set(QLatin1StringView("isAvailable"), status.isAvailable)
        .set(QLatin1StringView("isActive"), status.isActive)
        .setOptional(QLatin1StringView("lastError"), status.lastError)
        .set(QLatin1StringView("pressedButtons"), status.pressedButtons)
        .set(QLatin1StringView("leftStickX"), status.leftStickX)
        .set(QLatin1StringView("leftStickY"), status.leftStickY)
        .set(QLatin1StringView("rightStickX"), status.rightStickX)
        .set(QLatin1StringView("rightStickY"), status.rightStickY)
        .set(QLatin1StringView("leftTrigger"), status.leftTrigger)
        .set(QLatin1StringView("rightTrigger"), status.rightTrigger)
        .take();
}

}  // namespace tavelo::json
