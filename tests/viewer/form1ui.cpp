/*
 * Gathers the viewer's controls into one struct of typed pointers. ui asks named for each control
 * by its object name, and named leaves the search to namedChild, restricted to the form's direct
 * children. The struct only borrows the controls: its pointers hold no longer than the controls
 * themselves, so a test must not use it once the form is gone.
 */
#include "form1ui.h"

#include "namedchild.h"

#include "display/lupenrechteck.h"
#include "media/mediaplayer.h"
#include "picture/imagecontrol.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

// Only the viewer's own controls: its secondary windows are its children
// too and name some of theirs alike (Image1, Timer1).
template <class T> T* named(const viewer::Form1& form, const char* name) {
    return namedChild<T>(form, name, Controls::Direct, "The viewer");
}

} // namespace

Form1Ui ui(const viewer::Form1& form) {
    Form1Ui u;
    u.Image1 = named<platform::ImageControl>(form, "Image1");
    u.PictureF = named<QWidget>(form, "PictureF");
    u.Shape1 = named<display::LupenRechteck>(form, "Shape1");
    u.MediaPlayer1 = named<platform::MediaPlayer>(form, "MediaPlayer1");
    u.lblLeereForm = named<QLabel>(form, "lblLeereForm");
    u.lblVideoWirdgeladen = named<QLabel>(form, "lblVideoWirdgeladen");
    u.lblWeiterAnShellExecute = named<QLabel>(form, "lblWeiterAnShellExecute");
    u.Timer1 = named<QTimer>(form, "Timer1");
    u.TimerNachFormLoad = named<QTimer>(form, "TimerNachFormLoad");
    u.TimerVideoDisplaySize = named<QTimer>(form, "TimerVideoDisplaySize");
    u.TimerVideoPlaystate = named<QTimer>(form, "TimerVideoPlaystate");
    return u;
}
