#pragma once

namespace platform {

// How long a player may show no sign of life at all (no status change, no
// track or length found, no position moving) before its file counts as
// refused. GStreamer can stall for good on a broken file without an error
// (its decoding bin drops an error a demuxer raises while it is still being
// set up, seen with cut WMA files), so a wait for it needs an end. A slow
// machine only makes a good file late: the first file of a run also loads
// GStreamer's decoders, seconds under full load; the limit is far above
// that, so that a slow machine never loses a good file.
inline constexpr int stallLimitMs = 10000;

} // namespace platform
