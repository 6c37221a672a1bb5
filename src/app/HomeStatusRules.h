#pragma once

#include <QString>
#include <array>
#include <optional>

#include "app/MacInterfaceTone.h"

namespace tavelo {

// The server flags the home dashboard's status decisions read.
struct HomeServerFlags {
    bool accessibilityTrusted = false;
    bool isRunning = false;
    bool isClientConnected = false;
    bool isPairingPending = false;
    quint16 port = 0;
    QString clientName;
    // Keys go out but reach only older X11 applications (XTest in a Wayland session); input access is
    // still missing.
    bool keysReachOnlyX11Applications = false;
};

struct HomeStatusPill {
    QString title;
    QString systemImage;
    MacInterfaceTone tone = MacInterfaceTone::neutral;
};

// One row of the readiness checklist.
struct ReadinessRow {
    bool ready = false;
    QString systemImage;  // the check mark once ready
    QString title;
    QString detail;
};

// What stands below the checklist.
enum class HomeLowerCard : quint8 { pairing, connection, quickActions };

// The next two useful buttons of the status column.
enum class HomeQuickAction : quint8 {
    enableAccessibility,
    openAccessibilityHelp,
    startServer,
    showSettings,
    editKeypad,
    releaseAll,
    copyCode,
    restart,
};

struct HomeQuickActions {
    QString firstTitle;
    HomeQuickAction first;
    QString secondTitle;
    HomeQuickAction second;
};

// The status decisions of the home dashboard, from the published flags alone.
struct HomeStatusRules {
    // How many of the three checks (input access, the helper, the iPhone) are ready.
    static int readyCount(const HomeServerFlags& flags);
    static HomeStatusPill statusPill(const HomeServerFlags& flags);
    static QString readinessTitle(const HomeServerFlags& flags);
    static QString readinessCount(const HomeServerFlags& flags);
    static MacInterfaceTone readinessTone(const HomeServerFlags& flags);
    static QString readinessMessage(const HomeServerFlags& flags);
    static std::array<ReadinessRow, 3> readinessChecklist(const HomeServerFlags& flags);
    static HomeLowerCard lowerCard(const HomeServerFlags& flags);
    static HomeQuickActions quickActions(const HomeServerFlags& flags);
    // "Waiting for " and the phone's name, "iPhone" when it gave none.
    static QString pairingWaitingText(const std::optional<QString>& pendingClientName);
};

}  // namespace tavelo
