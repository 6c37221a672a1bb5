#pragma once

namespace tavelo {

// The most threads Qt's raster engine spreads one fill over in the helper.
inline constexpr int paintingThreadLimit = 2;

// Qt's raster engine hands the rows of each large translucent fill (the design's washes and borders,
// a few hundred rows tall) to Qt's global thread pool, which holds a thread per core, and waits for them.
// The first such fill starts those threads, in the first frame, and every later one hands its rows out
// across them. A window-sized fill takes no longer on two threads than on eight, so the first frame need
// not wait while a thread per core starts, nor a paint pay for hand-offs to all of them.
//
// Call it once, before the first paint. No other work in the helper uses the global pool.
void limitPaintingThreads();

}  // namespace tavelo
