/*
 * Maps one set of server flags to the status pill, the readiness texts, the checklist, the lower
 * card and its buttons. The functions keep no state and read only their argument, so passing the
 * same flags to them all describes one moment. Each works as a ladder of tests where the first
 * match wins, which makes the order of the tests the actual rule. Missing input access comes first
 * except in lowerCard, where a pending pairing does.
 */
#include "app/HomeStatusRules.h"

namespace tavelo {

int HomeStatusRules::readyCount(const HomeServerFlags& f) {
    // Each flag adds 0 or 1: access and a running helper without a phone give 2, shown as "2 of 3
    // Ready" in the warning tone.
    return int(f.accessibilityTrusted) + int(f.isRunning) + int(f.isClientConnected);
}

HomeStatusPill HomeStatusRules::statusPill(const HomeServerFlags& f) {
    HomeStatusPill pill;
    // Title and tone are chosen by separate ladders. With access granted, a running helper and a
    // pending pairing, the title is "Pairing in Progress" while the tone is the warning that
    // running gives.
    if (!f.accessibilityTrusted) {
        pill.title = QStringLiteral("Input Access Needed");
        pill.systemImage = QStringLiteral("exclamationmark.triangle.fill");
    } else if (f.isClientConnected) {
        pill.title = QStringLiteral("iPhone Connected");
        pill.systemImage = QStringLiteral("iphone.gen3.radiowaves.left.and.right");
    } else if (f.isPairingPending) {
        pill.title = QStringLiteral("Pairing in Progress");
        pill.systemImage = QStringLiteral("lock.fill");
    } else if (f.isRunning) {
        pill.title = QStringLiteral("Waiting for iPhone");
        pill.systemImage = QStringLiteral("dot.radiowaves.left.and.right");
    } else {
        pill.title = QStringLiteral("Server Offline");
        pill.systemImage = QStringLiteral("xmark.circle.fill");
    }
    // A pending pairing plays no part in the tone.
    if (!f.accessibilityTrusted)
        pill.tone = MacInterfaceTone::warning;
    else if (f.isClientConnected)
        pill.tone = MacInterfaceTone::success;
    else if (f.isRunning)
        pill.tone = MacInterfaceTone::warning;
    else
        pill.tone = MacInterfaceTone::error;
    return pill;
}

QString HomeStatusRules::readinessTitle(const HomeServerFlags& f) {
    if (!f.accessibilityTrusted)
        return QStringLiteral("Enable input access to send shortcuts");
    // Running is tested before connected, so both answers below imply a running helper.
    if (!f.isRunning)
        return QStringLiteral("Start the computer helper");
    if (f.isClientConnected)
        return QStringLiteral("Ready to control your computer");
    return QStringLiteral("Connect your iPhone");
}

QString HomeStatusRules::readinessCount(const HomeServerFlags& f) {
    return QString::number(readyCount(f)) + QStringLiteral(" of 3 Ready");
}

MacInterfaceTone HomeStatusRules::readinessTone(const HomeServerFlags& f) {
    return readyCount(f) == 3 ? MacInterfaceTone::success : MacInterfaceTone::warning;
}

QString HomeStatusRules::readinessMessage(const HomeServerFlags& f) {
    // Must stay ahead of the general access test, which would otherwise catch this case too.
    if (!f.accessibilityTrusted && f.keysReachOnlyX11Applications)
        return QStringLiteral("Keys reach only older X11 applications until the udev rule is installed.");
    if (!f.accessibilityTrusted)
        return QStringLiteral("Allow Tavelo to send shortcuts from your phone.");
    if (!f.isRunning)
        return QStringLiteral("Start the helper before pairing an iPhone.");
    if (!f.isClientConnected)
        return QStringLiteral("Copy the pairing code here or scan the QR card below.");
    // Reached only with all three flags set, the same case in which readyCount gives 3.
    return f.clientName + QStringLiteral(" is ready to control the focused app on this computer.");
}

std::array<ReadinessRow, 3> HomeStatusRules::readinessChecklist(const HomeServerFlags& f) {
    // Builds one row: a ready one swaps its own symbol for the checkmark and takes the ready
    // detail. That detail is built by the caller either way, so a stopped helper's port text is
    // made and then dropped for "Stopped".
    const auto row = [](bool ready, const char16_t* symbol, const char16_t* title, QString readyDetail,
                        const char16_t* waitingDetail) {
        return ReadinessRow{
            ready, ready ? QStringLiteral("checkmark.circle.fill") : QString::fromUtf16(symbol),
            QString::fromUtf16(title), ready ? std::move(readyDetail) : QString::fromUtf16(waitingDetail)};
    };
    // The order is part of the result, since a row carries no key: access is 0, the helper 1, the
    // phone 2.
    return {
        row(f.accessibilityTrusted, u"checkmark.shield.fill", u"Input access", QStringLiteral("Allowed"),
            f.keysReachOnlyX11Applications ? u"X11 apps only until the udev rule is installed" : u"Needed"),
        row(f.isRunning, u"macbook", u"Computer helper", QStringLiteral("Port ") + QString::number(f.port),
            u"Stopped"),
        row(f.isClientConnected, u"iphone.gen3", u"iPhone", f.clientName, u"Waiting"),
    };
}

HomeLowerCard HomeStatusRules::lowerCard(const HomeServerFlags& f) {
    // Pairing wins even while access is missing or the helper is stopped. Without it, the
    // connection card needs access and a running helper with no phone yet; other states get the
    // quick actions.
    if (f.isPairingPending)
        return HomeLowerCard::pairing;
    if (f.accessibilityTrusted && f.isRunning && !f.isClientConnected)
        return HomeLowerCard::connection;
    return HomeLowerCard::quickActions;
}

HomeQuickActions HomeStatusRules::quickActions(const HomeServerFlags& f) {
    using A = HomeQuickAction;
    if (!f.accessibilityTrusted)
        return {QStringLiteral("Enable"), A::enableAccessibility, QStringLiteral("Help"),
                A::openAccessibilityHelp};
    if (!f.isRunning)
        return {QStringLiteral("Start Server"), A::startServer, QStringLiteral("Settings"), A::showSettings};
    if (f.isClientConnected)
        return {QStringLiteral("Edit Keypad"), A::editKeypad, QStringLiteral("Release"), A::releaseAll};
    // Left for access granted, helper running and no phone, the state in which lowerCard picks the
    // connection card unless a pairing is pending.
    return {QStringLiteral("Copy Code"), A::copyCode, QStringLiteral("Restart"), A::restart};
}

QString HomeStatusRules::pairingWaitingText(const std::optional<QString>& name) {
    // Only a missing name becomes "iPhone"; a name that is present but empty is used as it is.
    return QStringLiteral("Waiting for ") + name.value_or(QStringLiteral("iPhone"));
}

}  // namespace tavelo
