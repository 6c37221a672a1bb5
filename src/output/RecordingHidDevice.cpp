/*
 * Simulates a HID device whose creation, reports and destruction are logged in a shared journal.
 * The factory and its devices each hold a share of that journal, so devices made one after another
 * write into the same list. The preset failures are read at each call, so they can be changed
 * while a device exists.
 */
#include "output/RecordingHidDevice.h"

#include <QByteArray>

namespace tavelo {

QStringList RecordingHidDevice::Journal::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

QStringList RecordingHidDevice::Journal::takeEvents() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_events, {});
}

void RecordingHidDevice::Journal::setCreationFailure(QString reason) {
    std::lock_guard lock(m_mutex);
    m_creationFailure = std::move(reason);
}

void RecordingHidDevice::Journal::setReportError(int error) {
    std::lock_guard lock(m_mutex);
    m_reportError = error;
}

void RecordingHidDevice::Journal::append(QString line) {
    std::lock_guard lock(m_mutex);
    m_events.append(std::move(line));
}

VirtualHidDeviceFactory RecordingHidDevice::factory(std::shared_ptr<Journal> journal) {
    return [journal]() -> Result<std::unique_ptr<VirtualHidDevice>> {
        QString failure;
        {
            // The lock must end with this block: the constructor below calls append(), which takes
            // the same mutex and would otherwise deadlock.
            std::lock_guard lock(journal->m_mutex);
            failure = journal->m_creationFailure;
        }
        if (!failure.isEmpty())
            return fail(failure);
        return std::unique_ptr<VirtualHidDevice>(new RecordingHidDevice(journal));
    };
}

RecordingHidDevice::RecordingHidDevice(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {
    m_journal->append(QStringLiteral("create"));
}

RecordingHidDevice::~RecordingHidDevice() {
    m_journal->append(QStringLiteral("destroy"));
}

int RecordingHidDevice::sendInputReport(std::span<const quint8> report) {
    int error = 0;
    {
        std::lock_guard lock(m_journal->m_mutex);
        error = m_journal->m_reportError;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(report.data()), qsizetype(report.size()));
    // The report is logged even when an error is returned. Bytes 0x01 and 0x08 become "report 01
    // 08".
    m_journal->append(QStringLiteral("report ") + QString::fromLatin1(bytes.toHex(' ')));
    return error;
}

}  // namespace tavelo
