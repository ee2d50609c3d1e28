#pragma once

#include "ticken.h"
#include "viewer/form1.h"

class QLabel;
class QTimer;
class QWidget;
namespace platform {
class ImageControl;
class MediaPlayer;
} // namespace platform
namespace display {
class LupenRechteck;
} // namespace display

// The viewer's controls, found by their object names: the tests drive the
// viewer through these, never through its members.
struct Form1Ui {
    platform::ImageControl* Image1 = nullptr;
    QWidget* PictureF = nullptr;
    display::LupenRechteck* Shape1 = nullptr;
    platform::MediaPlayer* MediaPlayer1 = nullptr;
    QLabel* lblLeereForm = nullptr;
    QLabel* lblVideoWirdgeladen = nullptr;
    QLabel* lblWeiterAnShellExecute = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* TimerNachFormLoad = nullptr;
    QTimer* TimerVideoDisplaySize = nullptr;
    QTimer* TimerVideoPlaystate = nullptr;
};

// Every control is looked up afresh; a missing one ends the test run.
Form1Ui ui(const viewer::Form1& form);
