#pragma once

namespace platform {

// What a media player is doing, numbered as the viewer has always tested it.
enum class PlayState { Stopped = 0, Paused = 1, Playing = 2 };

} // namespace platform
