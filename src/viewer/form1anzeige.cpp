// The display of the current record: pictures fitted or centred (with the
// brightness change when one is set), videos handed to the player, other
// files to their application, and the comment window with it.
#include "album/query.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "picture/imagecontrol.h"
#include "picture/picture.h"
#include "settings/module1.h"
#include "viewer/bildgeometrie.h"
#include "viewer/bildvorrat.h"
#include "viewer/dateiname.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"
#include "viewer/xypos.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace viewer {

namespace {

QString appPath() {
    return settings::module1().AppPath;
}

// The hidden pictures of the brightness path are 24-bit bitmaps when the
// file's picture is one: true-colour pictures without transparency. Palette,
// grey and transparent pictures and metafiles stay as they are, and the pixel
// routine refuses them.
bool istVierundzwanzigBit(const platform::LoadedPicture& bild) {
    const QImage& image = bild.image;
    return !bild.isMetafile && !image.hasAlphaChannel() && image.depth() >= 24 &&
           !image.isGrayscale();
}

QImage alsBitmap(const platform::LoadedPicture& bild) {
    return istVierundzwanzigBit(bild) ? bild.image.convertToFormat(QImage::Format_BGR888)
                                      : bild.image;
}

} // namespace

bool Form1::fenstermodus() const {
    return m_query.CheckBorderstyle && m_query.CheckBorderstyle->isChecked();
}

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

QImage Form1::angezeigtesBild() const {
    return Image1->picture();
}

void Form1::setImage1Twips(double left, double top, double width, double height) {
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    // A hair-thin picture keeps one pixel, so that the picture factor (its
    // width over the shown width) stays a number.
    Image1->setGeometry(qRound(left / tx), qRound(top / ty), qMax(1, qRound(width / tx)),
                        qMax(1, qRound(height / ty)));
}

void Form1::bildschirmMessen() {
    const QScreen* s = screen();
    const QSize pixel = s ? s->geometry().size() : QSize(1024, 768);
    m_bildschirmBreite = qRound(pixel.width() * platform::twipsPerPixelX());
    m_bildschirmHoehe = qRound(pixel.height() * platform::twipsPerPixelY());
}

void Form1::mauszeigerWiederherstellen() {
    if (m_standardMauszeiger)
        platform::setMousePointer(platform::Pointer::Default);
    else
        platform::setMousePointerFromFile(QDir(appPath()).filePath(QStringLiteral("MOUSE01.ICO")));
}

void Form1::zeigeHinweis(QLabel* label) {
    label->adjustSize();
    label->move(width() / 2 - label->width() / 2, height() / 2 - label->height() / 2);
    label->raise();
    label->show();
}

void Form1::BildAnzeigen() {
    album::VadudState& state = album::vadud();
    if (fenstermodus()) {
        Image1->move(0, 0);
        MediaPlayer1->move(platform::twipsToPixelsX(-30), 0);
    }
    Image1->hide();

    if (!aktuellenDateinamenAufloesen())
        return;
    const QString endung = dateiEndung(state.AufgeloesterDateiname);
    if (m_listenfenster)
        m_listenfenster->setzeAnwendungsKnopf(endung);
    if (m_standardMauszeiger)
        platform::setMousePointer(platform::Pointer::Hourglass);

    switch (dateiart(state.AufgeloesterDateiname)) {
    case Dateiart::Video:
        // A video advances at its end, not by the timer.
        if (m_automatikLaeuft)
            Timer1->stop();
        zeigeHinweis(lblVideoWirdgeladen);
        VideoAbspielen();
        return;
    case Dateiart::Andere:
        if (m_listenfenster)
            m_listenfenster->WeiterAnShellExecute();
        zeigeHinweis(lblWeiterAnShellExecute);
        platform::setMousePointer(platform::Pointer::Default);
        return;
    case Dateiart::Bild:
        break;
    }

    VideoStoppen();
    if (m_automatikLaeuft)
        Timer1->start();
    if (!zeigeBild())
        return;
    KommentarAnzeigen();
    PictureF->setFocus();
    naechstesBildVorbereiten();
}

QSize Form1::anzeigeGroesse(const QSize& bildPixel) const {
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    const TwipsRechteck platz = einpassen(bildPixel.width() * tx, bildPixel.height() * ty,
                                          m_bildschirmBreite, m_bildschirmHoehe, false);
    const QSize gezeigt(qMax(1, qRound(platz.width / tx)), qMax(1, qRound(platz.height / ty)));
    // Never decoded beyond the picture's own size.
    return gezeigt.boundedTo(bildPixel);
}

bool Form1::zeigeBild() {
    // BildAnzeigen has just resolved the current record's file.
    m_vorigesSeitenverhaeltnis = 0;
    m_bildPfad = album::vadud().AufgeloesterDateiname;
    bildschirmMessen();

    // Measured from the file's header, then decoded once at the size shown.
    const QSize eigen = platform::pictureSize(m_bildPfad);
    platform::LoadedPicture bild;
    if (eigen.isValid() && !eigen.isEmpty())
        bild = m_vorrat->take(m_bildPfad, anzeigeGroesse(eigen));
    if (!bild.ok()) {
        platform::setMousePointer(platform::Pointer::Default);
        BildNichtLadbar();
        return false;
    }
    m_bildGroesse = bild.size;
    if (m_xyPos)
        m_xyPos->zeigeBildgroesse(m_bildGroesse);

    mauszeigerWiederherstellen();
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    const double breite = m_bildGroesse.width() * tx, hoehe = m_bildGroesse.height() * ty;
    m_bildSeitenverhaeltnis = breite / hoehe;

    if (Helligkeit != 80) {
        // Busy pointer while the table runs over the picture.
        platform::setMousePointerFromFile(QDir(appPath()).filePath(QStringLiteral("miscA55.ico")));
    }
    bildUebernehmen(bild);
    if (Helligkeit != 80)
        QCoreApplication::processEvents();
    Image1->setFullSize(m_bildGroesse);

    const TwipsRechteck platz =
        einpassen(breite, hoehe, m_bildschirmBreite, m_bildschirmHoehe, fenstermodus());
    setImage1Twips(platz.left, platz.top, platz.width, platz.height);
    Image1->show();
    Image1->lower();
    mauszeigerWiederherstellen();
    m_bildFaktor = breite / image1Width();
    return true;
}

void Form1::bildUebernehmen(const platform::LoadedPicture& bild) {
    if (Helligkeit == 80) {
        m_bild = bild.image;
        Image1->setPicture(m_bild);
        return;
    }
    m_pictbuf = alsBitmap(bild);
    m_pictbox = m_pictbuf.copy();
    HelligkeitAnwenden(Helligkeit);
}

void Form1::HelligkeitAnwenden(int helligkeit) {
    m_helligkeitsTabelle = pictureops::helligkeitsTabelle(static_cast<std::int16_t>(helligkeit));
    DoImagePro(QStringLiteral("Brightness/Contrast"));
    m_bild = m_pictbox;
    Image1->setPicture(m_bild);
}

void Form1::DoImagePro(const QString& routineToDo) {
    pictureops::doImagePro(routineToDo, m_pictbox, m_pictbuf, m_helligkeitsTabelle,
                           m_rippleTabelle);
}

void Form1::image1Aufloesung(const QSize& shownSize) {
    // Zoomed in beyond the decoded resolution: decode the file sharper, with
    // the same brightness. Once past half its own size, at its own size at
    // once: the next F4 then needs no further decode.
    if (m_bildPfad.isEmpty() || !m_bildGroesse.isValid())
        return;
    const bool ganz = shownSize.width() * 2 >= m_bildGroesse.width();
    const QSize ziel = ganz ? m_bildGroesse : shownSize;
    if (ziel.width() <= Image1->picture().width())
        return;
    const platform::LoadedPicture bild = platform::loadPicture(m_bildPfad, ziel);
    if (!bild.ok())
        return;
    // A picture the brightness cannot change was reported at its display and
    // is shown unchanged; zooming it is no reason to report it again.
    if (Helligkeit != 80 && !istVierundzwanzigBit(bild)) {
        m_bild = bild.image;
        Image1->setPicture(m_bild);
        return;
    }
    bildUebernehmen(bild);
}

void Form1::naechstesBildVorbereiten() {
    // While this picture shows, the next record's picture is decoded, so that
    // F3 and the automatic advance show it at once. Only a guess: whatever is
    // shown next is loaded by the display itself when it was not prepared.
    jet::Recordset* rs = ergebnismenge();
    if (!rs)
        return;
    try {
        const long count = rs->rowCount();
        if (count < 2)
            return;
        const long naechste = (rs->AbsolutePosition() + 1) % count;
        const int spalte = rs->fieldIndex(settings::text(1028));
        if (spalte < 0)
            return;
        const QVariant gespeichert = rs->valueAt(naechste, spalte);
        if (gespeichert.isNull())
            return;
        const QString pfad = aufgeloesterPfad(gespeichert.toString(), appPath());
        // Metafiles are drawn when shown; measuring one would draw it twice.
        const QString endung = dateiEndung(pfad);
        if (dateiart(pfad) != Dateiart::Bild || endung == QLatin1String("WMF") ||
            endung == QLatin1String("EMF"))
            return;
        const QSize eigen = platform::pictureSize(pfad);
        if (eigen.isValid() && !eigen.isEmpty())
            m_vorrat->request(pfad, anzeigeGroesse(eigen));
    } catch (const jet::JetError&) {
    }
}

bool Form1::aktuellenDateinamenAufloesen() {
    try {
        DateinameAufloesen(ergebnismenge());
    } catch (const jet::JetError& error) {
        if (error.number() == jet::Err::ObjectNotSet) {
            keinDatensatzMeldung();
            return false;
        }
        // Any other failure leaves the name resolved last, which is used.
    }
    return true;
}

QString Form1::gespeicherterDateiname() const {
    try {
        if (jet::Recordset* rs = ergebnismenge()) {
            const QVariant wert = rs->value(settings::text(1028));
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

void Form1::BildNichtLadbar() {
    const QString text = settings::text(2056) + platform::CrLf + settings::text(2057) +
                         gespeicherterDateiname() + platform::CrLf + settings::text(2058) +
                         album::vadud().AufgeloesterDateiname + platform::CrLf + ablageHinweis();
    platform::msgBox(text, platform::Buttons::Ok, platform::Icon::Information);
    zeigeHinweis(lblLeereForm);
}

void Form1::TimerNachFormLoad_Timer() {
    TimerNachFormLoad->stop();
    jet::Recordset* rs = ergebnismenge();
    bool bewegt = false;
    try {
        if (rs) {
            rs->MoveFirst();
            bewegt = !rs->isEOF();
        }
    } catch (const jet::JetError&) {
    }
    if (!bewegt) {
        if (album::vadud().DatenbankLeer)
            platform::msgBox(settings::text(2225));
        else
            platform::msgBox(settings::text(2007) + platform::CrLf + settings::text(2008));
        return;
    }
    try {
        rs->MoveLast();
        rs->MoveFirst();
        m_query.RecordCount = static_cast<qint32>(rs->RecordCount());
    } catch (const jet::JetError&) {
    }
    if (m_listenfenster)
        m_listenfenster->DBGridNeu->followRecordset();
    BildAnzeigen();
    setWindowTitle(LumivoTitle);
}

} // namespace viewer
