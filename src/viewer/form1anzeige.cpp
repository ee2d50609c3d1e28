// The display of the current record: pictures fitted or centred (with the
// brightness change when one is set), videos handed to the player, other
// files to their application, and the comment window with it.
#include "album/query.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "display/anzeigebild.h"
#include "display/bildgeometrie.h"
#include "display/xypos.h"
#include "display/zoomschritte.h"
#include "files/storedname.h"
#include "grid/datagrid.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "media/mediaplayer.h"
#include "picture/imagecontrol.h"
#include "picture/picture.h"
#include "settings/module1.h"
#include "viewer/dateiname.h"
#include "viewer/dbgridform.h"
#include "viewer/ergebnisnavigation.h"
#include "viewer/form1.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

namespace viewer {

// Takes the current record from its stored file name to the screen. BildAnzeigen resolves the
// name, branches on the kind of file and, for a picture, runs zeigeBild, the comment window and
// the decoding of the next picture in that order. The resolved path is shared through
// album::vadud().AufgeloesterDateiname, so resolving must come before any step that reads it.
// Image1 holds its geometry in pixels while fitting and zoom are reckoned in twips, which the
// small accessors convert. m_schrittLäuft stays set during a display and keeps a second one from
// starting inside it.
Form1::Anzeigestand Form1::stand() const {
    Anzeigestand s;
    s.standardMauszeiger = m_standardMauszeiger;
    s.automatikLaeuft = m_automatikLaeuft;
    s.rechteckLupeAktiv = m_rechteckLupeAktiv;
    s.videoGeladen = videoGeladen();
    s.fenstermodus = fenstermodus();
    s.bildFaktor = m_bildFaktor;
    s.bildschirmBreite = m_bildschirmBreite;
    s.bildschirmHoehe = m_bildschirmHoehe;
    s.bildGröße = m_bildGröße;
    return s;
}

bool Form1::fenstermodus() const {
    return m_query.windowMode();
}

// The result set lives in the list window and stays owned there. Without that window the answer is
// null, so callers must be ready for it.
jet::Recordset* Form1::ergebnismenge() const {
    return m_listenfenster ? m_listenfenster->rsDataGrid.get() : nullptr;
}

double Form1::image1Left() const {
    return Image1->x() * platform::twipsPerPixelX();
}
double Form1::image1Top() const {
    return Image1->y() * platform::twipsPerPixelY();
}
double Form1::image1Width() const {
    return Image1->width() * platform::twipsPerPixelX();
}
double Form1::image1Height() const {
    return Image1->height() * platform::twipsPerPixelY();
}

display::Bildvorrat& Form1::bildvorrat() const {
    return m_anzeige->vorrat();
}

QImage Form1::angezeigtesBild() const {
    return Image1->picture();
}

void Form1::setImage1Twips(double left, double top, double width, double height) {
    display::setTwipsGeometrie(*Image1, {left, top, width, height});
}

// Stores the screen size in twips, the unit the fitting works in: 1024 pixels at 15 twips each
// become 15360. When the widget has no screen, 1024 x 768 pixels stand in, so the fitting still
// has a size to work with.
void Form1::bildschirmMessen() {
    const QScreen* s = screen();
    const QSize pixel = s ? s->geometry().size() : QSize(1024, 768);
    m_bildschirmBreite = qRound(pixel.width() * platform::twipsPerPixelX());
    m_bildschirmHoehe = qRound(pixel.height() * platform::twipsPerPixelY());
}

void Form1::mauszeigerWiederherstellen() {
    // The program's own pointer files lie in its folder, the album's.
    if (m_standardMauszeiger)
        platform::setMousePointer(platform::Pointer::Default);
    else
        platform::setMousePointerFromFile(
            QDir(m_query.album().programFolder).filePath(QStringLiteral("MOUSE01.ICO")));
}

// The label takes the size of its text first, because the centring uses that size: a label 200
// wide in a form 800 wide goes to x = 400 - 100 = 300.
void Form1::zeigeHinweis(QLabel* label) {
    label->adjustSize();
    label->move(width() / 2 - label->width() / 2, height() / 2 - label->height() / 2);
    label->raise();
    label->show();
}

void Form1::BildAnzeigen() {
    if (m_schrittLäuft)
        return;
    // Put back on every way out, the early returns included. A flag left set would make each later
    // display return at once.
    const QScopedValueRollback schritt(m_schrittLäuft, true);
    album::VadudState& state = album::vadud();
    if (fenstermodus()) {
        Image1->move(0, 0);
        MediaPlayer1->move(platform::twipsToPixelsX(-30), 0);
    }
    // Hidden before the name is resolved, so that a missing record, a video, another kind of file
    // or a failed load does not leave the previous picture standing. Only zeigeBild shows it
    // again.
    Image1->hide();

    if (!aktuellenDateinamenAuflösen())
        return;
    const QString endung = display::dateiEndung(state.AufgeloesterDateiname);
    if (m_listenfenster)
        m_listenfenster->setzeAnwendungsKnopf(endung);
    if (m_standardMauszeiger)
        platform::setMousePointer(platform::Pointer::Hourglass);

    switch (display::dateiart(state.AufgeloesterDateiname)) {
    case display::Dateiart::Video:
        // A video advances at its end, not by the timer.
        if (m_automatikLaeuft)
            Timer1->stop();
        zeigeHinweis(lblVideoWirdgeladen);
        VideoAbspielen();
        return;
    case display::Dateiart::Andere:
        if (m_listenfenster)
            m_listenfenster->WeiterAnShellExecute();
        zeigeHinweis(lblWeiterAnShellExecute);
        platform::setMousePointer(platform::Pointer::Default);
        return;
    case display::Dateiart::Bild:
        break;
    }

    // Only a picture gets this far. A video of the record before is ended, and the timer, which a
    // video may have stopped, starts again with a full interval that includes the decoding.
    VideoStoppen();
    if (m_automatikLaeuft)
        Timer1->start();
    // The failure has already been reported. The timer started above keeps running, so the
    // automatic advance goes on past a file that cannot be loaded.
    if (!zeigeBild())
        return;
    KommentarAnzeigen();
    PictureF->setFocus();
    naechstesBildVorbereiten();
}

// Loads, sizes and places the picture in one pass. False means that the user has been told and
// Image1 is still hidden.
bool Form1::zeigeBild() {
    // BildAnzeigen has just resolved the current record's file.
    m_vorigesSeitenverhaeltnis = 0;
    const QString pfad = album::vadud().AufgeloesterDateiname;
    // Measured anew for each picture, since decoding, fitting and the preparation of the next
    // picture all use these two values.
    bildschirmMessen();

    const platform::LoadedPicture bild =
        m_anzeige->laden(pfad, m_bildschirmBreite, m_bildschirmHoehe);
    // The hourglass set by BildAnzeigen is taken back before the message opens. m_bildGröße keeps
    // the size of the last picture that did load.
    if (!bild.ok()) {
        platform::setMousePointer(platform::Pointer::Default);
        BildNichtLadbar();
        return false;
    }
    m_bildGröße = bild.size;
    if (m_xyPos)
        m_xyPos->zeigeBildgröße(m_bildGröße);

    mauszeigerWiederherstellen();
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    const double breite = m_bildGröße.width() * tx, hoehe = m_bildGröße.height() * ty;
    m_bildSeitenverhaeltnis = breite / hoehe;

    if (zustand.Helligkeit != 80) {
        // Busy pointer while the table runs over the picture.
        platform::setMousePointerFromFile(
            QDir(m_query.album().programFolder).filePath(QStringLiteral("miscA55.ico")));
    }
    // No events run inside a display: a key handled here would start the
    // next display in the middle of this one.
    m_anzeige->übernehmen(pfad, bild, zustand.Helligkeit);
    // The decoded picture can have fewer pixels than the file, so Image1 is given the full size
    // separately. image1Auflösung later replaces the picture when a zoom needs more detail.
    Image1->setPicture(m_anzeige->bild());
    Image1->setFullSize(m_bildGröße);

    // All sizes passed here are in twips, and so is the rectangle that comes back.
    const display::TwipsRechteck platz =
        display::einpassen(breite, hoehe, m_bildschirmBreite, m_bildschirmHoehe, fenstermodus());
    setImage1Twips(platz.left, platz.top, platz.width, platz.height);
    Image1->show();
    Image1->lower();
    mauszeigerWiederherstellen();
    // Full width over shown width: a picture 4000 pixels wide shown at 1000 gives 4. It is read
    // back from Image1 after the placing, so it matches the whole pixels really shown; taken
    // earlier it would describe the previous placement.
    m_bildFaktor = breite / image1Width();
    return true;
}

void Form1::DoImagePro(const QString& routineToDo) {
    m_anzeige->DoImagePro(routineToDo);
}

void Form1::image1Auflösung(const QSize& shownSize) {
    // Zoomed in beyond the decoded resolution: decode the file sharper, with
    // the same brightness.
    if (m_anzeige->schärfer(shownSize, zustand.Helligkeit))
        Image1->setPicture(m_anzeige->bild());
}

void Form1::naechstesBildVorbereiten() {
    // While this picture shows, the next record's picture is decoded, so that
    // F3 and the automatic advance show it at once. Only a guess: whatever is
    // shown next is loaded by the display itself when it was not prepared.
    jet::Recordset* rs = ergebnismenge();
    // rs may be null, and the test for a negative row stands before its first direct use below.
    // The row is then read by its number, so that the current record stays the one on screen.
    const long nächste = Ergebnisnavigation(rs).naechsteZeile();
    if (nächste < 0)
        return;
    try {
        const int spalte = rs->fieldIndex(m_query.album().names().fileName());
        if (spalte < 0)
            return;
        const QVariant gespeichert = rs->valueAt(nächste, spalte);
        if (gespeichert.isNull())
            return;
        // The name goes straight to the preparation and not through AufgeloesterDateiname, which
        // must go on naming the shown file. The screen size is the one zeigeBild passed to laden
        // for the current picture.
        m_anzeige->vorbereiten(platform::files::resolveStoredName(gespeichert.toString(),
                                                                  m_query.album().programFolder),
                               m_bildschirmBreite, m_bildschirmHoehe);
    } catch (const jet::JetError&) {
    }
}

// True means that the display may go on, not that the name is fresh: only ObjectNotSet, reported
// as no record, gives false.
bool Form1::aktuellenDateinamenAuflösen() {
    try {
        DateinameAufloesen(ergebnismenge(), m_query.album());
    } catch (const jet::JetError& error) {
        if (error.number() == jet::Err::ObjectNotSet) {
            keinDatensatzMeldung();
            return false;
        }
        // Any other failure leaves the name resolved last, which is used.
    }
    return true;
}

// The name as the record stores it, before any resolving. No result set, a null field or a
// database error gives an empty string, so the message that quotes it can still be built.
QString Form1::gespeicherterDateiname() const {
    try {
        if (jet::Recordset* rs = ergebnismenge()) {
            const QVariant wert = rs->value(m_query.album().names().fileName());
            if (!wert.isNull())
                return wert.toString();
        }
    } catch (const jet::JetError&) {
    }
    return {};
}

QString Form1::ablageHinweis() {
    QString text = settings::text(2059) + platform::CrLf + platform::CrLf;
    for (int id : {2060, 2061, 2062})
        text += settings::text(id) + platform::CrLf;
    return text + settings::text(2063) + platform::CrLf + settings::text(2064) + platform::CrLf;
}

// Quotes both the stored and the resolved name, so the user can see where the file was looked for.
// It runs inside BildAnzeigen with m_schrittLäuft set, so a timer tick during the message does not
// move to another record.
void Form1::BildNichtLadbar() {
    const QString text = settings::text(2056) + platform::CrLf + settings::text(2057) +
                         gespeicherterDateiname() + platform::CrLf + settings::text(2058) +
                         album::vadud().AufgeloesterDateiname + platform::CrLf + ablageHinweis();
    platform::msgBox(text, platform::Buttons::Ok, platform::Icon::Information);
    zeigeHinweis(lblLeereForm);
}

void Form1::TimerNachFormLoad_Timer() {
    // Stopped first, so that the start-up work below runs once and not again while a message is
    // open.
    TimerNachFormLoad->stop();
    jet::Recordset* rs = ergebnismenge();
    // Without a first record the message depends on the reason: an empty album has its own text, a
    // search without a match gets the other two lines.
    if (!Ergebnisnavigation(rs).zumAnfang()) {
        if (album::vadud().DatenbankLeer)
            platform::msgBox(settings::text(2225));
        else
            platform::msgBox(settings::text(2007) + platform::CrLf + settings::text(2008));
        return;
    }
    // The first record shows at once; a large result is counted after it.
    try {
        // -1 stands for a count not known yet: 300 rows all read give 300, a result still being
        // read gives -1. The list window counts at the end of this method, after the first record
        // is on screen.
        m_query.RecordCount = rs->allRowsRead() ? static_cast<qint32>(rs->rowCount()) : -1;
    } catch (const jet::JetError&) {
    }
    // zumAnfang moved the result set without the grid, which has to be told to follow.
    if (m_listenfenster)
        m_listenfenster->DBGridNeu->followRecordset();
    BildAnzeigen();
    setWindowTitle(zustand.LumivoTitle);
    platform::zeitmarke("erster-datensatz");
    if (m_listenfenster)
        m_listenfenster->anzahlZählen();
}

} // namespace viewer
