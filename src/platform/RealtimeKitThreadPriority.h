#pragma once

namespace tavelo::RealtimeKitThreadPriority {

// Asks RealtimeKit (org.freedesktop.RealtimeKit1 on the system bus, the service audio servers use) to
// run thread `threadId` of this process at a realtime priority: round-robin at the lowest priority it
// grants, which still comes before every ordinary thread. RealtimeKit wants a limit on the realtime CPU
// time the process may take without sleeping, so the process's RLIMIT_RTTIME is set to what it allows
// (at most 200 ms); a thread that asks must sleep well within that.
//
// Returns whether the priority was granted. Where the bus or the service is missing, or it refuses,
// nothing changes and nothing is reported: the thread simply runs at its usual priority. Blocks for the
// bus's answer (at most about a second); call it from the thread concerned, never the main thread.
bool request(long threadId);

}  // namespace tavelo::RealtimeKitThreadPriority
