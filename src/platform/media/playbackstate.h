#pragma once

// For the players' own sources only: Qt Multimedia is no part of what the
// media library offers.

#include "media/playstate.h"

#include <QMediaPlayer>

namespace platform {

inline PlayState playStateOf(QMediaPlayer::PlaybackState state) {
    switch (state) {
    case QMediaPlayer::PlayingState:
        return PlayState::Playing;
    case QMediaPlayer::PausedState:
        return PlayState::Paused;
    default:
        return PlayState::Stopped;
    }
}

} // namespace platform
