// The automatic advance (a picture per interval, a video to its end) and the
// hand-overs of the viewer: the key help and the temporary sharpening or
// blurring of the shown picture.
#include "album/vadudstate.h"
#include "display/zoomform.h"
#include "media/mediaplayer.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"
#include "viewer/hilfebx.h"
#include "viewer/kommentarform.h"
#include "window/mousepointer.h"
#include "workspace/frmscharfunscharf.h"

#include <QLabel>
#include <QTimer>

namespace viewer {

void Form1::Timer1_Timer() {
    if (m_schrittLäuft)
        return; // the next tick comes
    lblLeereForm->hide();
    lblWeiterAnShellExecute->hide();
    // A running advance always shows the bare picture.
    display::ZoomForm::schließenAlle();
    if (m_listenfenster)
        m_listenfenster->hide();
    hilfebxVerbergen();
    kommentarFormVerbergen();
    NaechstesBild();
    BildAnzeigen();
}

void Form1::MediaPlayer1_EndOfStream() {
    if (!m_automatikLaeuft || m_schrittLäuft)
        return; // the video stays at its end
    VideoStoppen();
    NaechstesBild();
    BildAnzeigen();
    TimerVideoPlaystate->start();
}

void Form1::TimerVideoPlaystate_Timer() {
    TimerVideoPlaystate->stop();
    // A video that follows a video sometimes does not start by itself.
    if (m_automatikLaeuft && !Timer1->isActive() &&
        MediaPlayer1->playState() != platform::MediaPlayer::Playing && videoGeladen())
        MediaPlayer1->play();
}

void Form1::Hilfebox() {
    Hilfebx* hilfe = hilfebx();
    if (fenstermodus())
        hilfe->move(pos());
    hilfe->show();
    hilfe->raise();
}

void Form1::hilfebxVerbergen() {
    if (m_hilfebx)
        m_hilfebx->hide();
}

void Form1::kommentarFormVerbergen() {
    if (m_kommentarForm)
        m_kommentarForm->hide();
}

// The shown picture in a fresh workspace (the dispatcher closed the last
// one), sharpened or blurred once; it lasts until the next key the
// dispatcher handles.
void Form1::ScharfTemporaer() {
    temporärFiltern(&workspace::frmScharfUnscharf::mnuHighPass_Click);
}

void Form1::UnscharfTemporaer() {
    temporärFiltern(&workspace::frmScharfUnscharf::mnuLowPass_Click);
}

void Form1::temporärFiltern(void (workspace::frmScharfUnscharf::*menu)(int)) {
    platform::setMousePointer(platform::Pointer::Hourglass);
    workspace::frmScharfUnscharf* ws = frmScharfUnscharf();
    ws->pOpen(album::vadud().AufgeloesterDateiname);
    (ws->*menu)(0);
    platform::setMousePointer(platform::Pointer::Default);
}

} // namespace viewer
