// Video playback in the viewer: loading, placing and stopping the player,
// and the message for a video that cannot be played.
#include "album/query.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "media/mediaplayer.h"
#include "settings/module1.h"
#include "viewer/dateiname.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"
#include "window/keys.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace viewer {

// The player's file name is the only record of a loaded video: VideoStoppen clears it, while a
// mere stop leaves it in place.
bool Form1::videoGeladen() const {
    return !MediaPlayer1->fileName().isEmpty();
}

// In window mode the player sits at the top left of its parent; otherwise it is centred on the
// measured screen. The sum runs in twips and turns into pixels only at the end: a screen width of
// 15360 and a player width of 4800 give 7680 - 2400 = 5280 twips from the left.
void Form1::playerPlatzieren() {
    if (fenstermodus()) {
        MediaPlayer1->move(0, 0);
        return;
    }
    bildschirmMessen();
    const double breite = MediaPlayer1->width() * platform::twipsPerPixelX();
    const double hoehe = MediaPlayer1->height() * platform::twipsPerPixelY();
    MediaPlayer1->move(platform::twipsToPixelsX(m_bildschirmBreite / 2 - breite / 2),
                       platform::twipsToPixelsY(m_bildschirmHoehe / 2 - hoehe / 2));
}

void Form1::VideoAbspielen() {
    if (m_listenfenster)
        m_listenfenster->hide();
    // A tick while the next video loads would overwrite m_videoAnzeigegroesse with the player's
    // momentary size. The timer starts again only once playback has begun, so every early return
    // leaves it stopped.
    TimerVideoDisplaySize->stop();
    // Zero means that no size has been taken over yet, and the player then keeps its own.
    if (m_videoAnzeigegroesse != 0)
        MediaPlayer1->setDisplaySize(static_cast<int>(m_videoAnzeigegroesse));
    MediaPlayer1->show();
    MediaPlayer1->raise();
    MediaPlayer1->setAutoSize(true);
    try {
        DateinameAufloesen(ergebnismenge(), m_query.album());
    } catch (const jet::JetError&) {
        return;
    }
    // The resolved path travels through the shared album state, where VideoNichtLadbar reads it
    // again for its message.
    MediaPlayer1->setFileName(album::vadud().AufgeloesterDateiname);
    // The name is read back from the player instead of testing the path, so a file name the player
    // did not keep also counts as not loadable.
    if (MediaPlayer1->fileName().isEmpty()) {
        VideoNichtLadbar();
        return;
    }
    playerPlatzieren();
    lblVideoWirdgeladen->hide();
    if (!MediaPlayer1->play()) {
        VideoNichtLadbar();
        return;
    }
    KommentarAnzeigen();
    platform::setMousePointer(platform::Pointer::Default);
    TimerVideoDisplaySize->start();
}

void Form1::TimerVideoDisplaySize_Timer() {
    // Placing again at each tick keeps the player centred when its size changes during playback.
    playerPlatzieren();
    // A size the user chose in the player carries over to the next video.
    m_videoAnzeigegroesse = MediaPlayer1->displaySize();
}

void Form1::VideoStoppen() {
    MediaPlayer1->stop();
    // From here on videoGeladen() returns false.
    MediaPlayer1->setFileName(QString());
    lblLeereForm->hide();
    lblWeiterAnShellExecute->hide();
    MediaPlayer1->hide();
    MediaPlayer1->resize(0, MediaPlayer1->height());
    TimerVideoDisplaySize->stop();
}

void Form1::VideoNichtLadbar() {
    const QString pfad = album::vadud().AufgeloesterDateiname;
    QString text;
    // isFile() is also false for a folder or an empty path, so both get the second message, which
    // names the stored file name as well as the resolved path.
    if (QFileInfo(pfad).isFile()) {
        // The file is there but the player cannot play it.
        text = settings::text(2071) + platform::CrLf + pfad + platform::CrLf +
               settings::text(2073) + platform::CrLf + platform::CrLf + settings::text(2074) +
               platform::CrLf + settings::text(2075) + platform::CrLf + platform::CrLf +
               settings::text(2076) + platform::CrLf + settings::text(2077) + platform::CrLf +
               settings::text(2078) + platform::CrLf + settings::text(2079);
    } else {
        text = settings::text(2071) + platform::CrLf + settings::text(2072) +
               gespeicherterDateiname() + platform::CrLf + settings::text(2058) + pfad +
               platform::CrLf + ablageHinweis();
    }
    platform::msgBox(text, platform::Buttons::Ok, platform::Icon::Information);
    // VideoStoppen hides lblLeereForm, so the hint has to come after it; in the other order it
    // would vanish at once.
    VideoStoppen();
    zeigeHinweis(lblLeereForm);
}

void Form1::MediaPlayer1_MouseDown(int button) {
    // The file stays loaded, so the video counts as loaded until the next move.
    if (button == platform::MouseButton::Left)
        MediaPlayer1->stop();
}

} // namespace viewer
