// Checks 4 and 5: the start options, pictures larger than 1024 x 768, white
// picture edges, the walk from the marked record, and the cancel question.

#include "modalhilfe.h"
#include "pruvexfixture.h"

#include "albumdb/albumschema.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "maintenance/bildpruefung.h"
#include "maintenance/bildpruefunglauf.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/pruefbericht.h"
#include "maintenance/pruefen4form.h"
#include "maintenance/prueflog.h"
#include "picture/kopfgroesse.h"
#include "scripteddialogs.h"
#include "settings/module1.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pruvexfixture;
using platform::Answer;
namespace bp = maintenance::bildpruefung;
Q_DECLARE_METATYPE(maintenance::bildpruefung::Kanten)

namespace {

const QRgb kGrau = qRgb(120, 130, 140);
const QRgb kWeiß = qRgb(255, 255, 255);

// A grey picture; the rows and columns named are painted white.
QImage grauesBild(int w, int h) {
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(kGrau);
    return bild;
}
void weißeZeilen(QImage& bild, int von, int bis) {
    for (int y = von; y < bis; ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, kWeiß);
}
void weißeSpalte(QImage& bild, int x) {
    for (int y = 0; y < bild.height(); ++y)
        bild.setPixel(x, y, kWeiß);
}

// A picture file below the program folder ("2005/a.jpg"): format by name.
void bilddatei(const QString& folder, const QString& relativ, const QImage& bild) {
    const QString pfad = folder + QLatin1Char('/') + relativ;
    QDir().mkpath(QFileInfo(pfad).path());
    const QByteArray format = relativ.endsWith(QLatin1String(".bmp")) ? "BMP" : "JPEG";
    QVERIFY2(bild.save(pfad, format.constData()), qPrintable(pfad));
}

// A picture of noise in a format, as bytes: the pixels take most of the
// file, as in a photograph.
QByteArray bildBytes(const char* format, int w, int h) {
    QImage bild(w, h, QImage::Format_RGB32);
    QRandomGenerator zufall(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bild.setPixel(x, y, zufall.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, format))
        qFatal("cannot write %s", format);
    return bytes;
}

// A GIF of 1 x 1 pixel, written by hand (Qt writes no GIF).
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000000000ffffff21"
                                            "f90401000000002c00000000010001000002024401003b");

// An AVI file whose header names 320 x 240.
void videodatei(const QString& pfad) {
    QDir().mkpath(QFileInfo(pfad).path());
    QByteArray kopf(128, '\0');
    kopf.replace(0, 4, "RIFF");
    kopf.replace(8, 8, "AVI LIST");
    kopf[64] = char(320 & 0xff);
    kopf[65] = char(320 >> 8);
    kopf[68] = char(240);
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kopf);
}

// The log's lines after its header, without their CR LF.
QStringList befunde(const QString& folder) {
    const std::optional<QString> inhalt =
        maintenance::PrüfLog::lesen(maintenance::prüflogPfad(folder));
    if (!inhalt)
        return {QStringLiteral("<no log>")};
    QStringList zeilen = inhalt->split(QStringLiteral("\r\n"));
    // Date, check, database, the hint on editing, empty line.
    const qsizetype leer = zeilen.indexOf(QString());
    zeilen = zeilen.mid(leer + 1);
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

QString größenZeile(const QString& name, int w, int h) {
    return name + t(1403) + QString::number(w) + t(1404) + QString::number(h);
}

} // namespace

class Pruefen45Test : public QObject {
    Q_OBJECT
    std::unique_ptr<GeladenerLauf> m_lauf;

    QString folder() const { return m_lauf->folder(); }
    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }

    void starte(const QStringList& namen2005 = {}) {
        QList<startupfixture::Record> weitere;
        for (const QString& name : namen2005)
            weitere << startupfixture::record(2005, name);
        m_lauf = std::make_unique<GeladenerLauf>(QStringLiteral("-"), weitere);
        QVERIFY(m_lauf->geladen);
        // The good album's first file is no picture: make it one.
        bilddatei(folder(), QStringLiteral("2004/a.jpg"), grauesBild(64, 48));
    }

    QPushButton* knopf(int pruefung) {
        return pruefung == 4 ? steuer(form()).btnPrüfen4 : steuer(form()).btnPrüfen5;
    }
    QPushButton* abbrechenKnopf(int pruefung) {
        return pruefung == 4 ? steuer(form()).btnPrüfen4Abbrechen
                             : steuer(form()).btnPrüfen5Abbrechen;
    }

    // Runs a check, choosing in the start options all files, or from the
    // marked one; sobaldLäuft runs once, as soon as the check has started to
    // walk (its cancel button enabled).
    void prüfe(int pruefung, bool alle, const std::function<void()>& sobaldLäuft = {}) {
        QTimer wache;
        wache.setInterval(0);
        connect(&wache, &QTimer::timeout, this, [&] {
            if (!abbrechenKnopf(pruefung)->isEnabled())
                return;
            wache.stop();
            sobaldLäuft();
        });
        BeiModal start(QStringLiteral("Prüfen4Form"), [&](QWidget* w) {
            auto* dialog = static_cast<maintenance::Prüfen4Form*>(w);
            (alle ? dialog->optAlleDateien : dialog->optAbMarkierte)->setChecked(true);
            if (sobaldLäuft)
                wache.start();
            dialog->btnStart->click();
        });
        knopf(pruefung)->click();
        QCOMPARE(start.anzahl, 1);
    }

    void alleKnöpfeBereit() {
        for (QPushButton* k :
             {steuer(form()).btnPrüfen1, steuer(form()).btnPrüfen2, steuer(form()).btnprüfenD,
              steuer(form()).btnPrüfenH, steuer(form()).btnPrüfen3, steuer(form()).btnPrüfen4,
              steuer(form()).btnPrüfen5})
            QVERIFY2(k->isEnabled(), qPrintable(k->objectName()));
        QVERIFY(!steuer(form()).btnPrüfen4Abbrechen->isEnabled());
        QVERIFY(!steuer(form()).btnPrüfen5Abbrechen->isEnabled());
    }

private Q_SLOTS:
    void cleanup() { m_lauf.reset(); }

    // ---- The start options --------------------------------------------------------

    void theStartOptions_data() {
        QTest::addColumn<int>("pruefung");
        QTest::addColumn<int>("hinweis");
        QTest::newRow("check 4") << 4 << 1364;
        QTest::newRow("check 5") << 5 << 1365;
    }
    void theStartOptions() {
        QFETCH(int, pruefung);
        QFETCH(int, hinweis);
        starte();
        // Noted while the dialog is up, compared once it has gone.
        QStringList texte;
        bool ab = false, gesperrt = false, knöpfeAus = false, allesDrin = true,
             untereinander = false;
        int gezeigt = 0;
        BeiModal dialog(QStringLiteral("Prüfen4Form"), [&](QWidget* w) {
            auto* d = static_cast<maintenance::Prüfen4Form*>(w);
            ++gezeigt;
            texte << d->windowTitle() << d->txtHinweis->toPlainText() << d->optAlleDateien->text()
                  << d->optAbMarkierte->text() << d->btnStart->text() << d->btnAbbrechen->text()
                  << d->txtMarkierteDatei->toPlainText() << d->txtMarkierteDatei->toolTip();
            ab = d->optAbMarkierte->isChecked() && !d->optAlleDateien->isChecked();
            gesperrt = d->txtHinweis->isReadOnly() && d->txtMarkierteDatei->isReadOnly();
            // While it is open, no check can start.
            knöpfeAus =
                !steuer(form()).btnPrüfen1->isEnabled() && !steuer(form()).btnPrüfen5->isEnabled();
            // Every control inside the window, one below the other.
            const QRect innen = d->rect();
            for (QWidget* c :
                 {static_cast<QWidget*>(d->txtHinweis), static_cast<QWidget*>(d->Frame1),
                  static_cast<QWidget*>(d->btnStart), static_cast<QWidget*>(d->btnAbbrechen)})
                allesDrin = allesDrin && innen.contains(c->geometry());
            untereinander = d->txtHinweis->geometry().bottom() < d->Frame1->geometry().top() &&
                            d->Frame1->geometry().bottom() < d->btnStart->geometry().top() &&
                            d->btnStart->geometry().bottom() < d->btnAbbrechen->geometry().top();
            d->btnAbbrechen->click();
        });
        knopf(pruefung)->click();
        QCOMPARE(gezeigt, 1);
        QCOMPARE(texte, (QStringList{t(1360), t(hinweis), t(1361), t(1362), t(1363), t(3013),
                                     QStringLiteral("+:\\2004\\a.jpg"), t(1435)}));
        QVERIFY(ab);
        QVERIFY(gesperrt);
        QVERIFY(knöpfeAus);
        QVERIFY(allesDrin);
        QVERIFY(untereinander);
        QCOMPARE(form().bericht().PrüfenNummer, t(pruefung == 4 ? 1360 : 1436));
        QVERIFY(form().zustand().Prüfen4FormAbgebrochen);
        alleKnöpfeBereit();
        QVERIFY(!QFileInfo::exists(maintenance::prüflogPfad(folder())));
    }

    // The close box (and Escape) cancel as the cancel button does, even
    // after a Start in an earlier showing: no check runs, no button stays
    // disabled.
    void theCloseBoxCancels_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close box") << false;
        QTest::newRow("Escape") << true;
    }
    void theCloseBoxCancels() {
        QFETCH(bool, escape);
        starte();
        prüfe(4, true);
        QVERIFY(!form().zustand().Prüfen4FormAbgebrochen);
        QVERIFY(QFile::remove(maintenance::prüflogPfad(folder())));
        BeiModal schliessen(QStringLiteral("Prüfen4Form"), [&](QWidget* w) {
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->close();
        });
        steuer(form()).btnPrüfen5->click();
        QCOMPARE(schliessen.anzahl, 1);
        QVERIFY(form().zustand().Prüfen4FormAbgebrochen);
        alleKnöpfeBereit();
        QVERIFY(!QFileInfo::exists(maintenance::prüflogPfad(folder())));
        QVERIFY(script().shown().isEmpty());
    }

    // A marked file that is not there: the message names the resolved path
    // and the dialog stays; all files and Start then run the check.
    void aMarkedFileThatIsMissing() {
        starte();
        QVERIFY(QFile::remove(folder() + QStringLiteral("/2004/a.jpg")));
        script().answer(Answer::Ok);
        int gezeigt = 0;
        bool bleibt = false;
        BeiModal dialog(QStringLiteral("Prüfen4Form"), [&](QWidget* w) {
            auto* d = static_cast<maintenance::Prüfen4Form*>(w);
            ++gezeigt;
            d->btnStart->click();
            bleibt = d->isVisible();
            d->optAlleDateien->setChecked(true);
            d->btnStart->click();
        });
        steuer(form()).btnPrüfen4->click();
        QCOMPARE(gezeigt, 1);
        QVERIFY(bleibt);
        QCOMPARE(script().shown().size(), 1);
        const ScriptedDialogs::Shown& box = script().shown().first();
        QCOMPARE(box.text, t(1417) + folder() + QStringLiteral("/2004/a.jpg") + crlf + t(1418) +
                               crlf + t(1419));
        QCOMPARE(box.icon, platform::Icon::Information);
        QVERIFY(form().zustand().Prüfen4Alle);
        QCOMPARE(befunde(folder()), QStringList{QStringLiteral("+:\\2004\\a.jpg") + t(1374)});
    }

    // No marked record: the message, and nothing else.
    void noMarkedRecord() {
        starte();
        steuer(form()).Data1->MoveLast();
        steuer(form()).Data1->Recordset()->MoveNext(); // past the last record
        script().answer(Answer::Ok);
        steuer(form()).btnPrüfen4->click();
        QCOMPARE(script().texts(), QStringList{t(1373)});
        alleKnöpfeBereit();
    }

    // ---- Check 4 --------------------------------------------------------------------

    void theLimits_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("maxBreite");
        QTest::addColumn<int>("maxHoehe");
        QTest::newRow("96 dpi") << 15.0 << 15360 << 11520;
        QTest::newRow("120 dpi") << 12.0 << 12288 << 9216;
        QTest::newRow("110 dpi") << 1440.0 / 110 << 13405 << 10054;
    }
    void theLimits() {
        QFETCH(double, twips);
        QFETCH(int, maxBreite);
        QFETCH(int, maxHoehe);
        const bp::Grenzen g = bp::grenzen(twips, twips);
        QCOMPARE(g.maxBreiteTwips, maxBreite);
        QCOMPARE(g.maxHöheTwips, maxHoehe);
        // Each side by itself; the limits do not turn with the picture.
        QVERIFY(!bp::zuGroß(QSize(1024, 768), g, twips, twips));
        QVERIFY(!bp::zuGroß(QSize(1, 1), g, twips, twips));
        QVERIFY(bp::zuGroß(QSize(1025, 768), g, twips, twips));
        QVERIFY(bp::zuGroß(QSize(1024, 769), g, twips, twips));
        QVERIFY(bp::zuGroß(QSize(768, 1024), g, twips, twips));
    }

    // A picture whose header reads but whose rest is cut off (a copy or a
    // transfer that broke off) cannot be opened: its line says so, as for a
    // file that is no picture. Whole pictures of every kind pass, also with
    // bytes a writer put behind their end.
    void aCutOffPictureCannotBeOpened_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("gemeldet");
        const QByteArray jpg = bildBytes("JPEG", 300, 200);
        const QByteArray bmp = bildBytes("BMP", 30, 20);
        const QByteArray ico = bildBytes("ICO", 32, 32);
        QTest::newRow("whole JPEG") << "a.jpg" << jpg << false;
        QTest::newRow("JPEG, data behind its end")
            << "a.jpg" << jpg + QByteArray(300, 'x') << false;
        QTest::newRow("JPEG cut off") << "a.jpg" << jpg.left(jpg.size() * 3 / 4) << true;
        QTest::newRow("JPEG without its end marker") << "a.jpg" << jpg.chopped(2) << true;
        QTest::newRow("whole BMP") << "a.bmp" << bmp << false;
        QTest::newRow("BMP one row short") << "a.bmp" << bmp.chopped(30 * 3 + 2) << true;
        QTest::newRow("BMP cut off") << "a.bmp" << bmp.left(bmp.size() / 2) << true;
        QTest::newRow("whole GIF") << "a.gif" << kGif << false;
        QTest::newRow("GIF padded with zeros") << "a.gif" << kGif + QByteArray(3, '\0') << false;
        QTest::newRow("GIF without its trailer") << "a.gif" << kGif.chopped(2) << true;
        QTest::newRow("whole icon") << "a.ico" << ico << false;
        QTest::newRow("icon cut off") << "a.ico" << ico.chopped(100) << true;
    }
    void aCutOffPictureCannotBeOpened() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, gemeldet);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("2005")));
        QFile datei(dir.filePath(QStringLiteral("2005/") + name));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(bytes);
        datei.close();
        // The header reads in every case: the size alone tells nothing.
        QVERIFY(platform::picture::groesseAusKopf(datei.fileName()));
        const QString gespeichert = QStringLiteral("+:\\2005\\") + name;
        const bp::Grenzen g = bp::grenzen(15, 15);
        const std::optional<QString> befund = bp::prüfen4Befund(gespeichert, dir.path(), g, 15, 15);
        QCOMPARE(befund.value_or(QString()), gemeldet ? gespeichert + t(1374) : QString());
    }

    // At 120 dpi the sizes in the log are still the pictures' pixels.
    void sizesAt120Dpi() {
        QTemporaryDir dir;
        bilddatei(dir.path(), QStringLiteral("2005/b.jpg"), grauesBild(1025, 700));
        const bp::Grenzen g = bp::grenzen(12, 12);
        QCOMPARE(bp::prüfen4Befund(QStringLiteral("+:\\2005\\b.jpg"), dir.path(), g, 12, 12)
                     .value_or(QString()),
                 größenZeile(QStringLiteral("+:\\2005\\b.jpg"), 1025, 700));
    }

    // Every record in the grid's order: pictures too large in either
    // direction, and files no picture can be made of.
    void picturesLargerThanTheAlbumSize() {
        starte({QStringLiteral("b1024x768.jpg"), QStringLiteral("c1025x768.jpg"),
                QStringLiteral("d1024x769.jpg"), QStringLiteral("e768x1024.jpg"),
                QStringLiteral("f.avi"), QStringLiteral("g_fehlt.jpg"),
                QStringLiteral("h3000x2000.jpg"), QStringLiteral("i.txt")});
        const QString f = folder();
        bilddatei(f, QStringLiteral("2005/b1024x768.jpg"), grauesBild(1024, 768));
        bilddatei(f, QStringLiteral("2005/c1025x768.jpg"), grauesBild(1025, 768));
        bilddatei(f, QStringLiteral("2005/d1024x769.jpg"), grauesBild(1024, 769));
        bilddatei(f, QStringLiteral("2005/e768x1024.jpg"), grauesBild(768, 1024));
        videodatei(f + QStringLiteral("/2005/f.avi"));
        bilddatei(f, QStringLiteral("2005/h3000x2000.jpg"), grauesBild(3000, 2000));
        QFile text(f + QStringLiteral("/2005/i.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("kein Bild");
        text.close();

        prüfe(4, true);
        QCOMPARE(befunde(f),
                 (QStringList{größenZeile(QStringLiteral("+:\\2005\\c1025x768.jpg"), 1025, 768),
                              größenZeile(QStringLiteral("+:\\2005\\d1024x769.jpg"), 1024, 769),
                              größenZeile(QStringLiteral("+:\\2005\\e768x1024.jpg"), 768, 1024),
                              QStringLiteral("+:\\2005\\f.avi") + t(1374),
                              QStringLiteral("+:\\2005\\g_fehlt.jpg") + t(1374),
                              größenZeile(QStringLiteral("+:\\2005\\h3000x2000.jpg"), 3000, 2000),
                              QStringLiteral("+:\\2005\\i.txt") + t(1374)}));
        const QString log = maintenance::PrüfLog::lesen(maintenance::prüflogPfad(f)).value();
        QVERIFY(log.contains(t(1360)));
        QVERIFY(log.contains(t(1385)));
        QVERIFY(form().bericht().FehlerGefunden);
        QCOMPARE(steuer(form()).lblFehler->text(), t(1383) + maintenance::prüflogPfad(f));
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1386));
        alleKnöpfeBereit();
        QVERIFY(script().shown().isEmpty());
    }

    // From the marked record: names before it are skipped; of two records of
    // one name the walk starts at the first.
    void startingAtTheMarkedRecord() {
        starte({QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("C.JPG"),
                QStringLiteral("d.jpg")});
        // b is missing (and would be reported), c, C and d are too large.
        for (const char* name : {"c.jpg", "C.JPG", "d.jpg"})
            bilddatei(folder(), QStringLiteral("2005/") + QLatin1String(name),
                      grauesBild(1100, 10));
        steuer(form()).Data1->MoveFirst();
        steuer(form()).Data1->MoveNext();
        steuer(form()).Data1->MoveNext(); // +:\2005\c.jpg or +:\2005\C.JPG, whichever comes first
        const QString markiert = steuer(form()).Data1->Recordset()->value(t(1028)).toString();
        QCOMPARE(markiert.toLower(), QStringLiteral("+:\\2005\\c.jpg"));
        prüfe(4, false);
        QStringList gemeldet = befunde(folder());
        QCOMPARE(gemeldet.size(), 3);
        QVERIFY(
            gemeldet.first().startsWith(QStringLiteral("+:\\2005\\c.jpg"), Qt::CaseInsensitive));
        QVERIFY(gemeldet.last().startsWith(QStringLiteral("+:\\2005\\d.jpg")));
        // Later runs from the same window walk everything.
        QVERIFY(form().zustand().Prüfen4Alle);
    }

    // A cancel the user confirms stops before the next record and never
    // reads as a run without errors; No goes on to the end.
    void theCancelQuestion_data() {
        QTest::addColumn<int>("pruefung");
        QTest::addColumn<bool>("ja");
        QTest::newRow("check 4, Yes") << 4 << true;
        QTest::newRow("check 4, No") << 4 << false;
        QTest::newRow("check 5, Yes") << 5 << true;
        QTest::newRow("check 5, No") << 5 << false;
    }
    void theCancelQuestion() {
        QFETCH(int, pruefung);
        QFETCH(bool, ja);
        QStringList namen;
        for (int i = 0; i < 6; ++i)
            namen << QStringLiteral("b%1.bmp").arg(i);
        starte(namen);
        for (const QString& name : namen)
            bilddatei(folder(), QStringLiteral("2005/") + name, grauesBild(30, 20));
        script().answer(ja ? Answer::Yes : Answer::No);
        bool gedrückt = false;
        prüfe(pruefung, true, [&] {
            gedrückt = true;
            abbrechenKnopf(pruefung)->click();
        });
        QVERIFY(gedrückt);
        QCOMPARE(script().shown().size(), 1);
        const ScriptedDialogs::Shown& frage = script().shown().first();
        QCOMPARE(frage.text, t(pruefung == 4 ? 1445 : 1447));
        QCOMPARE(frage.title, t(pruefung == 4 ? 1446 : 1448));
        QCOMPARE(frage.buttons, platform::Buttons::YesNo);
        QCOMPARE(frage.defaultButton, 2);
        const QString nummer = t(pruefung == 4 ? 1360 : 1436);
        alleKnöpfeBereit();
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(pruefung == 4 ? 1386 : 1387));
        if (!ja) {
            QCOMPARE(befunde(folder()), QStringList{t(1382)});
            QCOMPARE(steuer(form()).lblFehler->text(), t(1382));
            return;
        }
        // The first record was in hand when the question came.
        const QString abbruch = nummer + t(1584) + QStringLiteral("1");
        QCOMPARE(befunde(folder()), QStringList{abbruch});
        QCOMPARE(steuer(form()).lblFehler->text(), abbruch);
        QVERIFY(!form().bericht().FehlerGefunden);
    }

    // ---- The walk on its own ---------------------------------------------------------

    // The walk without a window: from the start record on, one finding per
    // picture, the progress after each record, and a cancel heard before the
    // next record that says how far the walk came.
    void theWalkOnItsOwn_data() {
        QTest::addColumn<int>("pruefung");
        QTest::addColumn<int>("abbrechenNach"); // records handled before the cancel; -1 none
        QTest::addColumn<int>("letzter");       // the last record handled, counted from 1
        for (const int pruefung : {4, 5}) {
            const QByteArray nummer = QByteArray::number(pruefung);
            QTest::newRow(QByteArray("check " + nummer + ", to the end").constData())
                << pruefung << -1 << 5;
            QTest::newRow(QByteArray("check " + nummer + ", cancelled at once").constData())
                << pruefung << 0 << 1;
            QTest::newRow(QByteArray("check " + nummer + ", cancelled after two").constData())
                << pruefung << 2 << 3;
        }
    }
    void theWalkOnItsOwn() {
        QFETCH(int, pruefung);
        QFETCH(int, abbrechenNach);
        QFETCH(int, letzter);
        QTemporaryDir dir;
        QStringList namen;
        for (int i = 0; i < 5; ++i) {
            const QString name = QStringLiteral("b%1.bmp").arg(i);
            // Too large for check 4; a white top edge for check 5.
            QImage bild = pruefung == 4 ? grauesBild(1100, 12) : grauesBild(30, 20);
            if (pruefung == 5)
                weißeZeilen(bild, 0, 1);
            bilddatei(dir.path(), QStringLiteral("2005/") + name, bild);
            namen << QStringLiteral("+:\\2005\\") + name;
        }
        const qsizetype start = 1;
        maintenance::BildprüfungLauf::Umgebung umgebung;
        umgebung.appPath = dir.path();
        QStringList gezeigt;
        umgebung.fortschritt = [&gezeigt](const QString& name) { gezeigt << name; };
        int gefragt = 0;
        umgebung.abbrechen = [&gefragt, abbrechenNach] {
            return abbrechenNach >= 0 && gefragt++ >= abbrechenNach;
        };
        maintenance::PrüfBericht bericht;
        const QString log = dir.filePath(QStringLiteral("lauf.log"));
        QVERIFY(bericht.Log.oeffnen(log));
        const maintenance::BildprüfungLauf lauf(pruefung == 4
                                                    ? maintenance::BildprüfungLauf::Art::Größe
                                                    : maintenance::BildprüfungLauf::Art::Kanten,
                                                umgebung);
        const maintenance::BildprüfungLauf::Ergebnis ergebnis = lauf.laufen(namen, start, bericht);
        QVERIFY(bericht.Log.schliessen());
        QCOMPARE(ergebnis.abgebrochen, abbrechenNach >= 0);
        QCOMPARE(ergebnis.letzter, qsizetype(letzter));
        const QStringList bearbeitet = namen.mid(start, letzter - start);
        QCOMPARE(gezeigt, bearbeitet);
        QCOMPARE(bericht.FehlerGefunden, !bearbeitet.isEmpty());
        QStringList zeilen = maintenance::PrüfLog::lesen(log).value_or(QString()).split(crlf);
        zeilen.removeAll(QString());
        QCOMPARE(zeilen.size(), bearbeitet.size());
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            bp::Prüfen5Ergebnis weißOben{true, {}};
            weißOben.kanten.oben = true;
            QCOMPARE(zeilen[i], pruefung == 4
                                    ? größenZeile(bearbeitet[i], 1100, 12)
                                    : bp::prüfen5Zeilen(bearbeitet[i], weißOben).value(0));
        }
    }

    // The records of the walk in the grid's order, and where a walk from
    // the marked record starts: the first of the marked name in any case.
    void theNamesAndTheStart() {
        QTemporaryDir dir;
        startupfixture::makeGoodAlbum(dir.path(), 0);
        startupfixture::Record ohneName = startupfixture::record(2005, QStringLiteral("x"));
        ohneName.Dateiname = QVariant();
        startupfixture::addRecords(dir.path(), 0,
                                   {startupfixture::record(2005, QStringLiteral("c.jpg")),
                                    startupfixture::record(2005, QStringLiteral("B.jpg")),
                                    ohneName});
        resetRun(dir.path());
        const auto db = jet::Database::open(dir.filePath(QStringLiteral("vadud.mdb")), {});
        const QStringList namen =
            maintenance::BildprüfungLauf::gespeicherteNamen(*db, albumdb::AlbumNames(0));
        db->close();
        QCOMPARE(namen,
                 (QStringList{QString(), "+:\\2004\\a.jpg", "+:\\2005\\B.jpg", "+:\\2005\\c.jpg"}));
        using maintenance::BildprüfungLauf;
        QCOMPARE(BildprüfungLauf::startBei(namen, "+:\\2005\\b.JPG"), 2);
        QCOMPARE(BildprüfungLauf::startBei(namen, "+:\\2005\\c.jpg"), 3);
        QCOMPARE(BildprüfungLauf::startBei(namen, "+:\\2005\\d.jpg"), -1);
        QCOMPARE(BildprüfungLauf::startBei({"+:\\a.jpg", "+:\\A.JPG"}, "+:\\A.jpg"), 0);
    }

    // ---- Check 5 --------------------------------------------------------------------

    void whitePixels_data() {
        QTest::addColumn<int>("rot");
        QTest::addColumn<int>("gruen");
        QTest::addColumn<int>("blau");
        QTest::addColumn<bool>("weiss");
        QTest::newRow("255") << 255 << 255 << 255 << true;
        QTest::newRow("251") << 251 << 251 << 251 << true;
        QTest::newRow("red 250") << 250 << 255 << 255 << false;
        QTest::newRow("green 250") << 255 << 250 << 255 << false;
        QTest::newRow("blue 250") << 255 << 255 << 250 << false;
    }
    void whitePixels() {
        QFETCH(int, rot);
        QFETCH(int, gruen);
        QFETCH(int, blau);
        QFETCH(bool, weiss);
        QCOMPARE(bp::pixelWeiß(qRgb(rot, gruen, blau)), weiss);
        // The same in a picture: a top row of that colour over a grey one.
        QImage bild = grauesBild(20, 20);
        for (int x = 0; x < 20; ++x)
            bild.setPixel(x, 0, qRgb(rot, gruen, blau));
        QCOMPARE(bp::weißeKanten(bild).oben, weiss);
    }

    void theEdgeTests_data() {
        QTest::addColumn<QImage>("bild");
        QTest::addColumn<bp::Kanten>("kanten");
        QImage streifen = grauesBild(40, 30);
        weißeZeilen(streifen, 0, 5);
        QTest::newRow("5-pixel strip at the top") << streifen << bp::Kanten{true};
        QImage zwanzig = grauesBild(40, 30);
        weißeZeilen(zwanzig, 0, 20);
        QTest::newRow("20 white rows") << zwanzig << bp::Kanten{};
        QImage zehn = grauesBild(40, 10);
        weißeZeilen(zehn, 0, 1);
        weißeZeilen(zehn, 9, 10);
        QTest::newRow("10 high, white top and bottom rows") << zehn << bp::Kanten{};
        QImage elf = grauesBild(40, 11);
        weißeZeilen(elf, 0, 1);
        QTest::newRow("11 high, white top row") << elf << bp::Kanten{true};
        // The inner line of the bottom lies at H - 10: here row 1.
        QImage elfUnten = grauesBild(40, 11);
        weißeZeilen(elfUnten, 10, 11);
        weißeZeilen(elfUnten, 1, 2);
        QTest::newRow("11 high, bottom row white, row 1 white") << elfUnten << bp::Kanten{};
        QImage halb = grauesBild(101, 30);
        for (int x = 0; x < 50; ++x)
            halb.setPixel(x * 2, 0, kWeiß);
        QTest::newRow("101 pixels, 50 white") << halb << bp::Kanten{};
        QImage mehr = halb;
        mehr.setPixel(1, 0, kWeiß);
        QTest::newRow("101 pixels, 51 white") << mehr << bp::Kanten{true};
        QImage rechts = grauesBild(40, 30);
        weißeSpalte(rechts, 39);
        QTest::newRow("right edge") << rechts << bp::Kanten{false, false, true, false};
        // The inner column of the right edge is W - 10: white there too.
        QImage rechtsBreit = rechts;
        weißeSpalte(rechtsBreit, 30);
        QTest::newRow("right edge, column W - 10 white") << rechtsBreit << bp::Kanten{};
        QImage rahmen = grauesBild(40, 30);
        weißeZeilen(rahmen, 0, 1);
        weißeZeilen(rahmen, 29, 30);
        weißeSpalte(rahmen, 0);
        weißeSpalte(rahmen, 39);
        QTest::newRow("four edges") << rahmen << bp::Kanten{true, true, true, true};
        QImage weiß = grauesBild(40, 30);
        weiß.fill(kWeiß);
        QTest::newRow("all white") << weiß << bp::Kanten{};
        // Wider than the 16-bit coordinates of old: only the top is white,
        // and no edge test repeats another's result.
        QImage breit = grauesBild(40000, 12);
        weißeZeilen(breit, 0, 1);
        QTest::newRow("40000 wide, white top") << breit << bp::Kanten{true};
        QTest::newRow("null picture") << QImage() << bp::Kanten{};
    }
    void theEdgeTests() {
        QFETCH(QImage, bild);
        QFETCH(bp::Kanten, kanten);
        const bp::Kanten ist = bp::weißeKanten(bild);
        QCOMPARE(ist.oben, kanten.oben);
        QCOMPARE(ist.links, kanten.links);
        QCOMPARE(ist.rechts, kanten.rechts);
        QCOMPARE(ist.unten, kanten.unten);
    }

    // The run over the album: a line per white edge in the order top, left,
    // right, bottom; files that cannot be loaded; the log in the records'
    // order although the pictures are decoded side by side.
    void whiteEdgesInTheLog() {
        QStringList namen{QStringLiteral("b_rahmen.bmp"), QStringLiteral("c.avi"),
                          QStringLiteral("d_fehlt.bmp")};
        for (int i = 0; i < 40; ++i)
            namen << QStringLiteral("e%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
        starte(namen);
        const QString f = folder();
        QImage rahmen = grauesBild(40, 30);
        weißeZeilen(rahmen, 0, 1);
        weißeZeilen(rahmen, 29, 30);
        weißeSpalte(rahmen, 0);
        weißeSpalte(rahmen, 39);
        bilddatei(f, QStringLiteral("2005/b_rahmen.bmp"), rahmen);
        videodatei(f + QStringLiteral("/2005/c.avi"));
        QStringList erwartet{
            t(2035) + QStringLiteral("+:\\2005\\b_rahmen.bmp") + t(1405),
            t(2035) + QStringLiteral("+:\\2005\\b_rahmen.bmp") + t(1406),
            t(2035) + QStringLiteral("+:\\2005\\b_rahmen.bmp") + t(1407),
            t(2035) + QStringLiteral("+:\\2005\\b_rahmen.bmp") + t(1408),
            QStringLiteral("+:\\2005\\c.avi") + t(1374),
            QStringLiteral("+:\\2005\\d_fehlt.bmp") + t(1374),
        };
        // Every third picture has a strip along its top, of a height of its
        // own, so that pictures of different sizes finish at their own pace.
        for (int i = 0; i < 40; ++i) {
            const QString name = QStringLiteral("e%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
            QImage bild = grauesBild(50 + 37 * i, 40 + 11 * (i % 7));
            if (i % 3 == 0) {
                weißeZeilen(bild, 0, 3);
                erwartet << t(2035) + QStringLiteral("+:\\2005\\") + name + t(1405);
            }
            bilddatei(f, QStringLiteral("2005/") + name, bild);
        }
        prüfe(5, true);
        QCOMPARE(befunde(f), erwartet);
        QVERIFY(form().bericht().FehlerGefunden);
        QCOMPARE(steuer(form()).lblFehler->text(), t(1383) + maintenance::prüflogPfad(f));
        QCOMPARE(steuer(form()).lblArbeitsfortschritt->text(), t(1387));
        QVERIFY(maintenance::PrüfLog::lesen(maintenance::prüflogPfad(f))->contains(t(1385)));
        alleKnöpfeBereit();
    }

    // No white edge anywhere: the log's closing line, and the same in the
    // result note.
    void noWhiteEdges() {
        starte();
        prüfe(5, true);
        QCOMPARE(befunde(folder()), QStringList{t(1382)});
        QCOMPARE(steuer(form()).lblFehler->text(), t(1382));
        QVERIFY(!form().bericht().FehlerGefunden);
    }
};

QTEST_MAIN(Pruefen45Test)
#include "tst_pruefen45.moc"
