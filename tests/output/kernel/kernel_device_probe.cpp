#include "output/kernel/GamepadChecks.h"
#include "output/kernel/KeyboardAndPointerChecks.h"
#include "output/kernel/ProbeLog.h"

// Runs inside the test kernel (tst_KernelDevices boots it): checks the keyboard, pointer and gamepad
// against what the kernel reports and prints one result line.
int main() {
    tavelo::ProbeLog log;
    tavelo::checkKeyboardAndPointer(log);
    tavelo::checkGamepad(log);
    return log.finish();
}
