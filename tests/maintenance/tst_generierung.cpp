// The record generation: the year of an entry, the drop's endings and
// duplicates, the year dialog and the duplicate warning, and the run over a
// real album (values, sizes, duplicates, files outside the album or gone,
// cancelling).

#include "fensterui.h"
#include "modalhilfe.h"
#include "pruefenhilfe.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "maintenance/duplikatwarnung.h"
#include "maintenance/form1.h"
#include "maintenance/generierungsdrop.h"
#include "maintenance/generierungslauf.h"
#include "maintenance/generierungsregeln.h"
#include "maintenance/generierungsvariablen.h"
#include "maintenance/jahrfestlegen.h"
#include "maintenance/neuedatensaetzegenerieren.h"
#include "settings/module1.h"

#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

using namespace pruvexfixture;
using namespace pruefenhilfe;
using maintenance::DropAufnahme;
using maintenance::GenerierungsLauf;
using maintenance::GenerierungsVariablen;
using maintenance::LaufWerte;
using maintenance::generierung::Farbcode;

namespace {

// Encodes a plain image of the given size in memory, so a test file carries real dimensions in its
// header for the run to read. The writer is a temporary that is gone before bytes is returned,
// while the buffer writes straight into bytes.
QByteArray jpeg(QSize size) {
    QImage bild(size, QImage::Format_RGB32);
    bild.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter(&puffer, "jpeg").write(bild);
    return bytes;
}

// Builds just enough of an AVI for its size to be read: width in bytes 64 and 65, height in 68 and
// 69, low byte first. 0x80, 0x02 gives 0x0280 = 640, and 0xE0, 0x01 gives 0x01E0 = 480. The filler
// 0x11 is not zero, so a reader that took bytes 66 and 67 into the width as well would get a
// different number.
QByteArray avi(unsigned char b64, unsigned char b65, unsigned char b68, unsigned char b69) {
    QByteArray bytes(100, char(0x11));
    // The length 12 has to be given: the literal holds NUL bytes, and without it the array would
    // end after "RIFF".
    bytes.replace(0, 12, QByteArray("RIFF\0\0\0\0AVI ", 12));
    bytes[64] = char(b64);
    bytes[65] = char(b65);
    bytes[68] = char(b68);
    bytes[69] = char(b69);
    return bytes;
}

// The notice on refused endings as the user reads it, slips and all.
const QString endungsHinweis = QStringLiteral(
    "Nur Dateinamen-Erweiterungen "
    "'BMP', 'CUR', 'DIB', 'EMF', 'GIF', 'ICO', 'JPG', 'WMF', "
    "'AVI', 'MPG', 'MPEG', 'MOV', 'MPE', 'ASF', 'ASX', 'WMV' "
    "'HTM', 'PDF', 'XLS' "
    "'ANI', 'B3D', 'CAM', 'CLP', 'CPT', 'CRW', 'CR2', 'DCM', 'ACR', 'IMA', 'DCX', 'DDS', "
    "'DXF', 'DWG', 'ECW', 'EMF', 'EPS', 'FPX', 'FSH', 'ICL',  "
    "'ICS', 'IFF', 'LBM', 'IMG', 'JP2', 'JPC', 'J2K', 'JPM', 'KDC', 'LDF', 'LWF', "
    "'MNG', 'JNG', 'SID', 'DNG', 'EEF', 'NEF', 'MRW', 'ORF', 'RAF', "
    "'DCR', 'SRF', 'PEF', 'X3F', 'NLM', 'NOL', 'NGG', 'PBM', 'PCD', PCX', 'PGM', 'PIC', "
    "'PNG', 'PPM', 'PSD', 'PSP', 'RAS', 'SUN', 'RAW', 'RLE', 'SFF', 'SFW', 'SGI', 'RGB', "
    "'SWF', 'TGA', 'TIF', 'TTF', 'WAD', 'WAL', 'XBM', 'XPM', "
    "'WBMP', 'TIFF', 'PICT', 'QTIF', 'JPEG', 'FITS', 'HPGL', 'IW44', 'DJVU', "
    "'MRSID', 'G3' "
    "sind erlaubt.\r\n"
    "Nur die gültigen Dateinamen-Erweiterungen werden übernommen.\r\n"
    "Dieser Hinweis wird nicht wiederholt.");

// Answers the year dialog: types the year, picks the option, presses OK;
// notes the entry each showing named.
struct JahrAntwort {
    // The handler captures this, so the object must stay where it was built and must outlive the
    // run whose dialogs it answers.
    JahrAntwort(const QString& jahr, bool giltImmer)
        : modal(QStringLiteral("JahrFestlegen"), [this, jahr, giltImmer](QWidget* w) {
              // The cast is unchecked and relies on the widget being the dialog named in the line
              // above.
              auto* dialog = static_cast<maintenance::JahrFestlegen*>(w);
              benannt << dialog->lblDN->text();
              dialog->txtJahr->setText(jahr);
              (giltImmer ? dialog->OptGiltImmer : dialog->OptJedesmalNeu)->setChecked(true);
              dialog->btnOK->click();
          }) {}
    // Declared before modal, so the list exists before the handler can append to it and is
    // destroyed after the handler is gone.
    QStringList benannt;
    // Its anzahl is what yearAsked compares with the expected number of dialogs.
    BeiModal modal;
};

} // namespace

// Qt Test calls the private slots; a slot ending in _data supplies the rows of the slot it is
// named after. The tests of the run build an album in m_lauf, lay files into its folder, pass
// stored names to generiere and read the records back with spalte and wert. The rule, drop and
// dialog tests mostly work on their objects directly, without an album.
class GenerierungTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Lauf> m_lauf;
    // A second connection to the album file beside the window's own. It is declared after m_lauf,
    // so it is also destroyed before it.
    std::unique_ptr<jet::Database> m_dbNeu;
    // The channel between the run and its dialogs: the dialogs show the entry named here and leave
    // their answers here. It must outlive the callbacks made in umgebung, which hold it through
    // this.
    GenerierungsVariablen m_variablen;

    QString folder() const { return m_lauf->folder(); }
    maintenance::Form1& form() { return m_lauf->form(); }

    // Opens an album with the given extra records on top of the one the fixture brings, which is
    // why the counts below are one higher than the records a test adds itself.
    void starte(const QList<Record>& weitere = {}, bool englisch = false) {
        m_lauf =
            std::make_unique<Lauf>(weitere, std::function<void(const QString&)>{}, 0, englisch);
        QVERIFY(m_lauf->geladen);
        m_dbNeu = jet::Database::open(albumfiles::albumFile(folder()));
        // One test object serves all slots and data rows, so an answer such as "applies to all"
        // would otherwise carry over into the next test.
        m_variablen = {};
    }

    // Collects what a run needs: both connections, the album folder and callbacks that open the
    // real dialogs. The pointers are borrowed from m_lauf and m_dbNeu and are good until cleanup.
    // A test that wants a variation takes this and changes single fields, as
    // cancelStopsAfterTheCurrentEntry does.
    GenerierungsLauf::Umgebung umgebung() {
        GenerierungsLauf::Umgebung u;
        u.db = form().zustand().db;
        u.dbNeu = m_dbNeu.get();
        u.appPath = folder();
        // Form_Load comes before exec because it fills the label the handlers read. The result of
        // exec is dropped: the answer, a cancel included, travels through m_variablen.
        u.jahrFestlegen = [this] {
            maintenance::JahrFestlegen dialog(m_variablen);
            dialog.Form_Load();
            dialog.exec();
        };
        u.duplikatWarnung = [this] {
            maintenance::DuplikatWarnung dialog(m_variablen);
            dialog.Form_Load();
            dialog.exec();
        };
        return u;
    }

    GenerierungsLauf::Ergebnis generiere(const QStringList& einträge, const LaufWerte& werte = {},
                                         GenerierungsLauf::Umgebung u = {}) {
        // An environment without a connection counts as not given and is replaced as a whole, so
        // other fields set in it would be lost. A test with its own environment therefore starts
        // from umgebung().
        if (!u.db)
            u = umgebung();
        return GenerierungsLauf::ausführen(einträge, werte, m_variablen, u);
    }

    // One column of the records whose stored name is gespeichert (through
    // the window's own album, in the album's language).
    QVariant spalte(const QString& gespeichert, int spaltenText) {
        // The number stands for a column whose name depends on the album's language, so the same
        // call reads the German and the English album.
        return wert(gespeichert, settings::text(spaltenText));
    }
    // Reads the column from the first matching record. The name goes into the SQL between single
    // quotes just as it is, so callers use names without an apostrophe.
    QVariant wert(const QString& gespeichert, const QString& spaltenName) {
        jet::Recordset rs(*form().zustand().db,
                          QStringLiteral("SELECT ") + spaltenName + QStringLiteral(" FROM ") +
                              settings::text(2529) + QStringLiteral(" WHERE ") +
                              settings::text(1028) + QStringLiteral("='") + gespeichert +
                              QStringLiteral("'"));
        // A missing record gives a text instead of a null value. Without that, a test such as
        // isNull() on the size of film.mpg would also pass if the record had never been written.
        return rs.isEOF() ? QVariant(QStringLiteral("<no record>")) : rs.value(0);
    }
    // Counts through the window's own connection. Tests that ask whether records have reached the
    // album file use anzahl(folder()) instead.
    int anzahlSätze() {
        jet::Recordset rs(*form().zustand().db,
                          QStringLiteral("SELECT COUNT(*) FROM ") + settings::text(2529));
        return rs.value(0).toInt();
    }
    QStringList boxen() const { return m_lauf->boxen(); }

private Q_SLOTS:
    // Runs after each test function and each data row. The second connection closes first, before
    // the album it points to is taken down; for tests that opened no album both resets do nothing.
    void cleanup() {
        m_dbNeu.reset();
        m_lauf.reset();
    }

    // ---- Rules --------------------------------------------------------------------

    void jahrAusPfad_data() {
        // The rule behind the rows: the year is the first part between two backslashes that
        // consists of exactly four ASCII digits. What stands before the first backslash and after
        // the last one does not count, and no match gives an empty string.
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("jahr");
        QTest::newRow("year folder") << "C:\\Album\\2004\\Urlaub\\x.jpg"
                                     << "2004";
        QTest::newRow("the first of two") << "C:\\Album\\2003\\2004\\x.jpg"
                                          << "2003";
        QTest::newRow("stored form") << "+:\\2005\\y.jpg"
                                     << "2005";
        // The function knows nothing of the album and takes 2010 here. Keeping such a folder out
        // is left to the conversion into a stored name, which
        // aYearFolderAboveTheAlbumGivesNoYearToADrop follows from the drop to the record.
        QTest::newRow("folder above the album") << "D:\\2010\\Album\\x.jpg"
                                                << "2010";
        QTest::newRow("year in the file name") << "C:\\Album\\Urlaub\\Bild2004.jpg"
                                               << "";
        QTest::newRow("year in a longer folder") << "+:\\Urlaub 2004\\x.jpg"
                                                 << "";
        QTest::newRow("file named like a year") << "+:\\Urlaub\\2004"
                                                << "";
        QTest::newRow("drive named like a year") << "2004\\x.jpg"
                                                 << "";
        QTest::newRow("no backslash") << "2004"
                                      << "";
        // The empty part between the two backslashes is passed over and does not end the search.
        QTest::newRow("empty folder before") << "C:\\\\2004\\x.jpg"
                                             << "2004";
        // This row and the next two have folder names of four characters that a looser number test
        // could accept, so both the length and each character have to be checked.
        QTest::newRow("exponent") << "C:\\1e03\\x.jpg"
                                  << "";
        QTest::newRow("hexadecimal") << "C:\\&H1F\\x.jpg"
                                     << "";
        QTest::newRow("sign and blank") << "C:\\+200\\ 200\\x.jpg"
                                        << "";
        // 20041 is neither cut down to 2004 nor the end of the search; the next folder, 1999, is
        // taken.
        QTest::newRow("five digits, then four") << "C:\\20041\\1999\\x.jpg"
                                                << "1999";
        // These are the digits 2004 in their wide Unicode forms. QChar::isDigit accepts them, so
        // the rule must compare with '0' to '9' instead.
        QTest::newRow("full-width digits") << "C:\\\uFF12\uFF10\uFF10\uFF14\\x.jpg"
                                           << "";
        QTest::newRow("slashes separate nothing") << "C:/2004/x.jpg"
                                                  << "";
    }
    void jahrAusPfad() {
        QFETCH(QString, eintrag);
        QFETCH(QString, jahr);
        QCOMPARE(maintenance::generierung::JahrAusPfad(eintrag), jahr);
    }

    // Paths below a folder of the test's own: "@" in a row stands for it, in
    // the native form in the path and in the Windows form in the entry.
    static QString basis() { return QDir::tempPath() + QStringLiteral("/vadud-gen"); }
    // Takes the path by value because replace works in place. Only the separators change, so a
    // path such as /tmp/x becomes \tmp\x without a drive.
    static QString windowsForm(QString path) {
        return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    }

    void eintragUndGespeicherterName_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("eintrag");
        QTest::newRow("below the album") << "@/album/2004/a.jpg"
                                         << "+:\\2004\\a.jpg";
        QTest::newRow("directly in it") << "@/album/a.jpg"
                                        << "+:\\a.jpg";
        // "album" is a prefix of "albumx", so a comparison of the beginnings has to end at a
        // separator.
        QTest::newRow("a neighbour named alike") << "@/albumx/a.jpg"
                                                 << "@\\albumx\\a.jpg";
        // Folders are compared with their case, unlike the duplicate test, which ignores it.
        QTest::newRow("another case is another folder") << "@/Album/a.jpg"
                                                        << "@\\Album\\a.jpg";
        // The dots are resolved before the path is compared with the album: album/2004/../../x.jpg
        // is x.jpg beside the album, although its text begins with the album folder.
        QTest::newRow("dots walked away") << "@/album/2004/../../x.jpg"
                                          << "@\\x.jpg";
        QTest::newRow("dots walked back in") << "@/album/../album/2004/b.jpg"
                                             << "+:\\2004\\b.jpg";
    }
    // None of these files is created here, so both functions have to work from the text of the
    // path.
    void eintragUndGespeicherterName() {
        QFETCH(QString, pfad);
        QFETCH(QString, eintrag);
        pfad.replace(QLatin1Char('@'), basis());
        eintrag.replace(QLatin1Char('@'), windowsForm(basis()));
        const QString appPath = basis() + QStringLiteral("/album");
        QCOMPARE(maintenance::generierung::eintragAusPfad(pfad, appPath), eintrag);
        // The run's stored name: a stored form stays, an outside path too.
        QCOMPARE(maintenance::generierung::gespeicherterName(eintrag, appPath), eintrag);
        // The Windows form of a path below the album becomes its stored form.
        QCOMPARE(maintenance::generierung::gespeicherterName(
                     windowsForm(appPath) + QStringLiteral("\\2004\\a.jpg"), appPath),
                 QStringLiteral("+:\\2004\\a.jpg"));
    }

    // A pair is a column name and its value. A pair with both parts empty is passed over but still
    // counts in the row number, which starts at 1. In the second list row 1 lacks its name and row
    // 3 its value: the missing value wins and zeile is 3.
    void paare() {
        using namespace maintenance::generierung;
        using P = QList<std::pair<QString, QString>>;
        QCOMPARE(paarePrüfen(P{{"A", "1"}, {"", ""}, {"B", "2"}}).fehler, Paarfehler::KeinFehler);
        // A missing value is found before a missing column, whatever the rows.
        const Paarprüfung wert = paarePrüfen(P{{"", "x"}, {"", ""}, {"B", ""}});
        QCOMPARE(wert.fehler, Paarfehler::WertFehlt);
        QCOMPARE(wert.zeile, 3);
        // Rows 2 and 3 both lack a name, and the first of them is reported.
        const Paarprüfung name = paarePrüfen(P{{"A", "1"}, {"", "x"}, {"", "y"}});
        QCOMPARE(name.fehler, Paarfehler::FeldnameFehlt);
        QCOMPARE(name.zeile, 2);
    }

    // ---- Drops --------------------------------------------------------------------

    void dropTakesEachFileOnce() {
        ScriptedDialogs script;
        QTemporaryDir dir;
        // The object remembers the entries it has taken and returns only the new ones from each
        // call. The folder 2004 is never made here, so a name with an allowed ending is taken
        // without its file being there.
        DropAufnahme drop(dir.path());
        const QString p = dir.path() + QStringLiteral("/2004/");
        // A.JPG and a.jpg are one file to the drop. The first spelling stays, and the result keeps
        // the order of the drop: four paths give b and a.
        QCOMPARE(drop.aufnehmen({p + "b.jpg", p + "a.jpg", p + "A.JPG", p + "b.jpg"}),
                 (QStringList{"+:\\2004\\b.jpg", "+:\\2004\\a.jpg"}));
        // A second drop with one known file adds the other two.
        QCOMPARE(drop.aufnehmen({p + "B.jpg", p + "c.jpeg", "/anderswo/d.djvu"}),
                 (QStringList{"+:\\2004\\c.jpeg", "\\anderswo\\d.djvu"}));
        // An entry from check 3 counts as known as well.
        drop.vormerken(QStringLiteral("+:\\2004\\E.g3"));
        QCOMPARE(drop.aufnehmen({p + "e.G3", p + "f.g3"}), QStringList{"+:\\2004\\f.g3"});
        QVERIFY(script.shown().isEmpty());
    }

    void dropNoticeOncePerOpening() {
        ScriptedDialogs script;
        QTemporaryDir dir;
        // Both folders have to exist on disk: the name Urlaub-BMP ends like an allowed file, and
        // only the disk can tell that it is a directory.
        QDir(dir.path()).mkpath(QStringLiteral("Urlaub"));
        QDir(dir.path()).mkpath(QStringLiteral("Urlaub-BMP"));
        DropAufnahme drop(dir.path());
        const QString p = dir.path() + QLatin1Char('/');
        // One answer for three refused names, since the notice appears once for the whole drop and
        // not per name.
        script.answer(platform::Answer::Ok);
        // A folder is refused by its ending, and one that ends like a
        // picture because it is a folder.
        QCOMPARE(drop.aufnehmen({p + "Urlaub", p + "x.jpg", p + "Urlaub-BMP", p + "x.txt"}),
                 QStringList{"+:\\x.jpg"});
        QCOMPARE(script.texts(), QStringList{endungsHinweis});
        QVERIFY(drop.aufnehmen({p + "y.doc"}).isEmpty());
        // The second refused drop adds no further box: the count is still the one from the first
        // drop.
        QCOMPARE(script.shown().size(), 1);

        // The next opening starts empty and shows it again, once.
        drop.öffnen();
        script.answer(platform::Answer::Ok);
        // x.jpg was taken before the reopening and is taken again here, so öffnen forgets the
        // known entries as well as the notice already shown.
        QCOMPARE(drop.aufnehmen({p + "y.doc", p + "x.jpg", p + "z.txt"}), QStringList{"+:\\x.jpg"});
        QCOMPARE(script.texts(), (QStringList{endungsHinweis, endungsHinweis}));
    }

    void tenThousandDroppedFiles() {
        // The duplicate test looks names up, it does not walk the list: a
        // drop of many files onto a long list keeps each one once.
        ScriptedDialogs script;
        DropAufnahme drop(QStringLiteral("/a"));
        QStringList pfade;
        // The number i in the file name keeps all 10000 paths distinct, while i % 20 spreads them
        // over the folders 2000 to 2019.
        for (int i = 0; i < 10000; ++i)
            pfade << QStringLiteral("/a/%1/b%2.jpg").arg(2000 + i % 20).arg(i);
        QCOMPARE(drop.aufnehmen(pfade).size(), 10000);
        // Upper case changes the album folder too, so "/A/" is turned back into "/a/", otherwise
        // the path would lie outside the album. /a/2003/b3.jpg becomes /a/2003/B3.JPG, differs
        // from the known entry only in case and must not be taken again.
        for (QString& pfad : pfade)
            pfad = pfad.toUpper().replace(QStringLiteral("/A/"), QStringLiteral("/a/"));
        QVERIFY(drop.aufnehmen(pfade).isEmpty());
    }

    // Files a file manager drags onto the window's list arrive as a text/uri-list
    // (percent-encoded, CR LF); they are taken at their sorted place, each
    // once. While a run goes on, nothing is offered and nothing taken.
    void dropOntoTheList() {
        starte();
        ScriptedDialogs script;
        datei(folder(), "2004/Sommer am See.jpg", "x");
        datei(folder(), "2004/b.avi", "x");
        datei(folder(), "notiz.txt", "x");
        // The window as the main window shows it, with its drop handler.
        maintenance::NeueDatensätzeGenerieren fenster(form());
        const GenerierenUi ui(fenster);
        QVERIFY(fenster.Form_Load());
        DropAufnahme aufnahme(form().zustand().AppPath);
        aufnahme.öffnen();
        maintenance::dropVerbinden(fenster, aufnahme);
        // The list needs its laid-out size before ziehen can aim at the middle of it.
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QListWidget& liste = *ui.List1;
        // A reference to the window's own flag, so setting it below switches the window between
        // idle and running.
        bool& läuft = fenster.LaufAktiv;

        // toEncoded yields the percent-encoded bytes a URI list needs, whatever characters the
        // temporary folder's path contains.
        const QByteArray wurzel = QUrl::fromLocalFile(folder()).toEncoded();
        QMimeData daten;
        // Three lines but two files, as B.AVI repeats b.avi in another case. The expected order, b
        // before Sommer, ignores case: by character code the capital S would come first.
        daten.setData(QStringLiteral("text/uri-list"), wurzel + "/2004/b.avi\r\n" + wurzel +
                                                           "/2004/Sommer%20am%20See.jpg\r\n" +
                                                           wurzel + "/2004/B.AVI\r\n");
        // Plays a drag in the order Qt does: enter first, and the drop only if the enter was
        // accepted. The events go to the viewport, which is where a scroll area receives them.
        // True means taken as a copy: the source also offers a move, and after a reported move it
        // may remove its original.
        const auto ziehen = [&](const QMimeData& was) {
            const QPoint punkt = liste.viewport()->rect().center();
            QDragEnterEvent hinein(punkt, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &was,
                                   Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(liste.viewport(), &hinein);
            if (!hinein.isAccepted())
                return false;
            QDropEvent drop(QPointF(punkt), Qt::CopyAction | Qt::MoveAction, &was, Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(liste.viewport(), &drop);
            return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
        };

        läuft = true;
        QVERIFY(!ziehen(daten));
        QCOMPARE(liste.count(), 0);
        läuft = false;
        QVERIFY(ziehen(daten));
        QCOMPARE(liste.count(), 2);
        QCOMPARE(liste.item(0)->text(), QStringLiteral("+:\\2004\\b.avi"));
        QCOMPARE(liste.item(1)->text(), QStringLiteral("+:\\2004\\Sommer am See.jpg"));

        // Text dragged from a word processor: the copy cursor, then nothing.
        QMimeData text;
        text.setText(QStringLiteral("Urlaub"));
        QVERIFY(!ziehen(text));
        QCOMPARE(liste.count(), 2);
        // A refused ending: the notice, and nothing added.
        QMimeData notiz;
        notiz.setData(QStringLiteral("text/uri-list"), wurzel + "/notiz.txt\r\n");
        script.answer(platform::Answer::Ok);
        // The return value is left open here; the unchanged list and the notice decide.
        ziehen(notiz);
        QCOMPARE(liste.count(), 2);
        QCOMPARE(script.texts(), QStringList{endungsHinweis});
    }

    // ---- The two dialogs ---------------------------------------------------------

    void yearDialogTakesFourDigitsOnly() {
        ScriptedDialogs script;
        GenerierungsVariablen v;
        v.AktuellerDateiName = QStringLiteral("+:\\Urlaub\\x.jpg");
        // An earlier year is set so that the check after the loop can tell that refused input
        // leaves the stored value alone.
        v.NutzerJahresZahl = QStringLiteral("1999");
        maintenance::JahrFestlegen dialog(v);
        dialog.Form_Load();
        // Shown with show and not exec, so the test keeps control and can press OK again and again
        // on the same open dialog.
        dialog.show();
        QCOMPARE(dialog.lblDN->text(), v.AktuellerDateiName);
        QVERIFY(dialog.OptGiltImmer->isChecked());
        // Too short, an exponent, a hexadecimal form, a letter among digits, a leading blank and
        // nothing at all. Each one costs one message box, hence the six texts below, and leaves
        // the dialog open with an emptied field.
        for (const char* falsch : {"04", "1e03", "&H1F", "20a4", " 200", ""}) {
            script.answer(platform::Answer::Ok);
            dialog.txtJahr->setText(QString::fromLatin1(falsch));
            dialog.btnOK->click();
            QVERIFY2(dialog.isVisible(), falsch);
            QVERIFY(dialog.txtJahr->text().isEmpty());
        }
        QCOMPARE(script.texts().size(), 6);
        QVERIFY(script.texts().constFirst() ==
                QStringLiteral("Die Jahreszahl muss 4-stellig sein"));
        QCOMPARE(v.NutzerJahresZahl, QStringLiteral("1999"));

        // The accepted case: only now is the year stored. Choosing the other option shows up as
        // GiltFürAlleFälle being false, so the run will ask again at the next entry without a
        // year.
        dialog.txtJahr->setText(QStringLiteral("2004"));
        dialog.OptJedesmalNeu->setChecked(true);
        dialog.btnOK->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(v.NutzerJahresZahl, QStringLiteral("2004"));
        QVERIFY(!v.GiltFürAlleFälle);
        QVERIFY(!v.JahrFestLegenAbgebrochen);
    }

    void yearDialogEnterAndCloseBoxCancel() {
        ScriptedDialogs script;
        // Each way out gets fresh variables and a fresh dialog, so the cancel flag of the first
        // round cannot make the second one pass.
        for (const bool schliessfeld : {false, true}) {
            GenerierungsVariablen v;
            maintenance::JahrFestlegen dialog(v);
            dialog.Form_Load();
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // A valid year is typed on purpose: even then Enter cancels instead of accepting, and
            // the year is not handed over.
            dialog.txtJahr->setText(QStringLiteral("2004"));
            if (schliessfeld)
                dialog.close();
            else
                QTest::keyClick(dialog.txtJahr, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
            QVERIFY(v.JahrFestLegenAbgebrochen);
            QVERIFY(v.NutzerJahresZahl.isEmpty());
        }
        QVERIFY(script.shown().isEmpty());
    }

    void duplicateWarningAnswers() {
        ScriptedDialogs script;
        GenerierungsVariablen v;
        v.AktuellerDateiName = QStringLiteral("+:\\2004\\a.jpg");
        maintenance::DuplikatWarnung dialog(v);
        dialog.Form_Load();
        QCOMPARE(dialog.lblDN->text(), v.AktuellerDateiName);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Duplikat-Warnung"));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Sets the flag that the Enter case below must clear again, so the order of these two
        // steps matters.
        dialog.btnKeineWeitereWarnungen->click();
        QVERIFY(v.NichtNochmalWarnen);
        // Enter keeps the warnings on, and so does the close box.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!v.NichtNochmalWarnen);
        // The flag has to be true before the close box is tried; starting from false, a close that
        // cleared it would go unnoticed.
        v.NichtNochmalWarnen = true;
        dialog.btnKeineWeitereWarnungen->click();
        dialog.show();
        dialog.close();
        QVERIFY(v.NichtNochmalWarnen == true); // the close box changes nothing
    }

    // ---- The run ------------------------------------------------------------------

    void runWritesTheRecords() {
        // The callback gives the album's table an additional column, Anlass, which the pairs
        // further down fill.
        m_lauf = std::make_unique<Lauf>(QList<Record>{}, [](const QString& f) {
            albumfiles::execute(f,
                                QStringLiteral("ALTER TABLE Vadud ADD COLUMN [Anlass] TEXT(50)"));
        });
        QVERIFY(m_lauf->geladen);
        m_dbNeu = jet::Database::open(albumfiles::albumFile(folder()));

        // Exactly 00:00 is the edge case in which a date and time has no time part; the record
        // must still receive the date.
        const QDateTime mitternacht(QDate(2019, 7, 14), QTime(0, 0));
        datei(folder(), "2004/groß.jpg", jpeg(QSize(1600, 1200)), mitternacht);
        // The four bytes stand for 640 by 480, low byte first. The MPG below is plain filler
        // without a header, so no size can be found and both size columns stay null.
        datei(folder(), "2004/film.avi", avi(0x80, 0x02, 0xE0, 0x01));
        datei(folder(), "2004/film.mpg", QByteArray(200, 'm'));
        LaufWerte werte;
        werte.situation = QStringLiteral("Hochzeit");
        werte.land = QStringLiteral("Italien");
        werte.farbe = Farbcode::SW;
        // A pair naming one of the album's own columns overrides its default.
        werte.nutzerFelder = {
            {"Anlass", "erst"}, {"", ""}, {"anlass", "später"}, {"personen", "Anna"}};
        const auto ergebnis =
            generiere({"+:\\2004\\film.avi", "+:\\2004\\film.mpg", "+:\\2004\\groß.jpg"}, werte);
        QCOMPARE(ergebnis.ende, GenerierungsLauf::Ende::Fertig);
        QCOMPARE(ergebnis.angelegt, 3);
        QVERIFY(boxen().isEmpty());
        // Three new records and the one the fixture brings.
        QCOMPARE(anzahlSätze(), 4);
        // The grid's recordset holds the new records, the last one current.
        QVERIFY(ergebnis.recordset);
        QCOMPARE(ergebnis.recordset->value(settings::text(1028)).toString(),
                 QStringLiteral("+:\\2004\\groß.jpg"));
        QCOMPARE(ergebnis.recordset->RecordCount(), 4);

        const QString jpg = QStringLiteral("+:\\2004\\groß.jpg");
        // No dialog handler is installed in this test, as the folder 2004 already gives the year.
        QCOMPARE(spalte(jpg, 1023).toInt(), 2004);
        QCOMPARE(spalte(jpg, 1024).toString(), QStringLiteral("Hochzeit"));
        QCOMPARE(spalte(jpg, 1025), QVariant(QString(""))); // written, empty
        QCOMPARE(spalte(jpg, 1026).toString(), QStringLiteral("Italien"));
        QCOMPARE(spalte(jpg, 1029).toString(), QStringLiteral("SW"));
        QVERIFY(spalte(jpg, 1030).isNull()); // no comment: not written
        QCOMPARE(spalte(jpg, 1031).toString(), QStringLiteral("groß.jpg"));
        QCOMPARE(spalte(jpg, 1032).toDate(), QDate(2019, 7, 14)); // written at midnight
        QCOMPARE(spalte(jpg, 1106).toInt(), 1600);
        QCOMPARE(spalte(jpg, 1107).toInt(), 1200);
        // The later of two pairs naming one column wins.
        QCOMPARE(wert(jpg, "Anlass").toString(), QStringLiteral("später"));
        QCOMPARE(spalte(jpg, 1027).toString(), QStringLiteral("Anna"));

        const QString aviName = QStringLiteral("+:\\2004\\film.avi");
        QCOMPARE(spalte(aviName, 1106).toInt(), 640);
        QCOMPARE(spalte(aviName, 1107).toInt(), 480);
        // Null here means a record with an empty size, since wert returns a text when there is no
        // record at all.
        QVERIFY(spalte(QStringLiteral("+:\\2004\\film.mpg"), 1106).isNull());
        QVERIFY(spalte(QStringLiteral("+:\\2004\\film.mpg"), 1107).isNull());
    }

    void englishAlbum() {
        // The second argument asks for the English album, after which settings::text gives the
        // English table and column names.
        starte({}, true);
        datei(folder(), "2004/b.jpg", jpeg(QSize(8, 6)));
        LaufWerte werte;
        // The same colour code is stored in the album's language: SW in the German album above, BW
        // here.
        werte.farbe = Farbcode::SW;
        // A comment that is set gets written, the counterpart to runWritesTheRecords, where an
        // unset one leaves the column null.
        werte.kommentar = QStringLiteral("Notiz");
        QCOMPARE(generiere({"+:\\2004\\b.jpg"}, werte).angelegt, 1);
        QCOMPARE(settings::text(2529), QStringLiteral("EVadud"));
        QCOMPARE(spalte(QStringLiteral("+:\\2004\\b.jpg"), 1029).toString(), QStringLiteral("BW"));
        QCOMPARE(spalte(QStringLiteral("+:\\2004\\b.jpg"), 1030).toString(),
                 QStringLiteral("Notiz"));
    }

    void yearAsked_data() {
        QTest::addColumn<bool>("giltImmer");
        QTest::addColumn<int>("dialoge");
        // Of the four entries only the one below 2007 carries its year, so three need an answer:
        // one dialog if the answer applies to all, three if it is asked each time.
        QTest::newRow("applies to all") << true << 1;
        QTest::newRow("each time") << false << 3;
    }
    void yearAsked() {
        QFETCH(bool, giltImmer);
        QFETCH(int, dialoge);
        starte();
        const QStringList einträge{"+:\\Urlaub 2004\\x.jpg", "+:\\Urlaub\\Bild2004.jpg",
                                   "+:\\2007\\mit.jpg", "+:\\z.jpg"};
        // mid(3) cuts off the leading "+:\", so "+:\2007\mit.jpg" becomes 2007/mit.jpg relative to
        // the album folder.
        for (const QString& e : einträge)
            datei(folder(), QString(e).mid(3).replace('\\', '/'), jpeg(QSize(4, 4)));
        JahrAntwort antwort(QStringLiteral("1987"), giltImmer);
        QCOMPARE(generiere(einträge).angelegt, 4);
        QCOMPARE(antwort.modal.anzahl, dialoge);
        if (!giltImmer)
            QCOMPARE(antwort.benannt, (QStringList{einträge[0], einträge[1], einträge[3]}));
        QCOMPARE(spalte(einträge[0], 1023).toInt(), 1987);
        // An answer that applies to all covers only entries without a year folder; this one keeps
        // 2007.
        QCOMPARE(spalte(einträge[2], 1023).toInt(), 2007);
        QCOMPARE(spalte(einträge[3], 1023).toInt(), 1987);
    }

    // The year comes from the folders below the album only: files dropped
    // from a file manager arrive by their full paths and become stored names
    // before the run, so a folder named like a year above the album folder
    // (an album kept in ".../2010/album") gives no file its year, while one
    // below it does.
    void aYearFolderAboveTheAlbumGivesNoYearToADrop() {
        // The last argument puts the album into a folder below 2010, so the full path of a dropped
        // file contains a year that must not count.
        m_lauf = std::make_unique<Lauf>(QList<Record>{}, std::function<void(const QString&)>{}, 0,
                                        false, QStringLiteral("2010/album"));
        QVERIFY(m_lauf->geladen);
        m_dbNeu = jet::Database::open(albumfiles::albumFile(folder()));
        m_variablen = {};
        datei(folder(), "Urlaub/a.jpg", jpeg(QSize(4, 4)));
        datei(folder(), "2004/b.jpg", jpeg(QSize(4, 4)));
        datei(folder(), "2003/2004/c.jpg", jpeg(QSize(4, 4)));

        maintenance::NeueDatensätzeGenerieren fenster(form());
        const GenerierenUi ui(fenster);
        QVERIFY(fenster.Form_Load());
        DropAufnahme aufnahme(form().zustand().AppPath);
        aufnahme.öffnen();
        maintenance::dropVerbinden(fenster, aufnahme);
        // The URLs carry the full paths, 2010 included, just as a file manager would send them.
        const QByteArray wurzel = QUrl::fromLocalFile(folder()).toEncoded();
        QMimeData daten;
        daten.setData(QStringLiteral("text/uri-list"), wurzel + "/Urlaub/a.jpg\r\n" + wurzel +
                                                           "/2004/b.jpg\r\n" + wurzel +
                                                           "/2003/2004/c.jpg\r\n");
        // Calls the window's drop action directly, so no drag events are needed and the window
        // need not be shown.
        QVERIFY(fenster.DropAktion(fenster, daten));
        // The entries are read back from the list so that the run gets what the drop made of them.
        // They come out sorted, here the reverse of the order in which they were dropped.
        QStringList einträge;
        for (int i = 0; i < ui.List1->count(); ++i)
            einträge << ui.List1->item(i)->text();
        QCOMPARE(einträge,
                 (QStringList{"+:\\2003\\2004\\c.jpg", "+:\\2004\\b.jpg", "+:\\Urlaub\\a.jpg"}));

        // With false the dialog would appear for any entry without a year, so the single name
        // noted below shows that the other two had theirs from their folders.
        JahrAntwort antwort(QStringLiteral("1987"), false);
        QCOMPARE(generiere(einträge).angelegt, 3);
        QCOMPARE(antwort.benannt, QStringList{"+:\\Urlaub\\a.jpg"});
        QCOMPARE(spalte(einträge[0], 1023).toInt(), 2003);
        QCOMPARE(spalte(einträge[1], 1023).toInt(), 2004);
        QCOMPARE(spalte(einträge[2], 1023).toInt(), 1987);
    }

    void yearCancelledAtTheThirdEntry() {
        starte();
        const QStringList einträge{"+:\\a\\1.jpg", "+:\\a\\2.jpg", "+:\\a\\3.jpg", "+:\\a\\4.jpg"};
        for (const QString& e : einträge)
            datei(folder(), QString(e).mid(3).replace('\\', '/'), jpeg(QSize(4, 4)));
        int gezeigt = 0;
        BeiModal modal(QStringLiteral("JahrFestlegen"), [&](QWidget* w) {
            auto* dialog = static_cast<maintenance::JahrFestlegen*>(w);
            // The first two dialogs are answered with 2001 and the third is closed. Asking each
            // time is necessary here: an answer for all cases would serve every entry, and the
            // third dialog would never come.
            if (++gezeigt < 3) {
                dialog->txtJahr->setText(QStringLiteral("2001"));
                dialog->OptJedesmalNeu->setChecked(true);
                dialog->btnOK->click();
            } else {
                dialog->close(); // the close box cancels as the button does
            }
        });
        m_lauf->script.answer(platform::Answer::Ok);
        // Two records are written, the third entry ends the run, and the fourth is not reached.
        const auto ergebnis = generiere(einträge);
        QCOMPARE(ergebnis.ende, GenerierungsLauf::Ende::JahrAbgebrochen);
        QCOMPARE(ergebnis.angelegt, 2);
        QCOMPARE(boxen(), QStringList{"Jahr festlegen wurde abgebrochen. Neue Datensätze "
                                      "generieren wird beendet"});
        // The records before stay, written, for every other connection too.
        QCOMPARE(anzahl(folder()), 3);
        QVERIFY(!form().zustand().db->inTransaction());
    }

    void duplicatesAreSkipped_data() {
        QTest::addColumn<bool>("keineWeiteren");
        QTest::addColumn<int>("warnungen");
        // Of the four entries below only neu.jpg is new. B.JPG, C.jpg and NEU.jpg are duplicates,
        // which makes three warnings, or one if the first is answered with no further ones.
        QTest::newRow("further warnings") << false << 3;
        QTest::newRow("no further warnings") << true << 1;
    }
    void duplicatesAreSkipped() {
        QFETCH(bool, keineWeiteren);
        QFETCH(int, warnungen);
        starte({record(2004, "b.jpg"), record(2004, "c.jpg")});
        // No file is laid down here for c.jpg, and yet no box is expected: an entry already in the
        // album is passed over as a duplicate and not reported as gone.
        datei(folder(), "2004/b.jpg", jpeg(QSize(4, 4)));
        datei(folder(), "2004/neu.jpg", jpeg(QSize(4, 4)));
        QStringList benannt;
        BeiModal modal(QStringLiteral("DuplikatWarnung"), [&](QWidget* w) {
            auto* dialog = static_cast<maintenance::DuplikatWarnung*>(w);
            benannt << dialog->lblDN->text();
            (keineWeiteren ? dialog->btnKeineWeitereWarnungen : dialog->btnWeitereWarnungen)
                ->click();
        });
        // Names that differ from the album's only in case are duplicates, and
        // so is a second entry of a file this run has taken already.
        const auto ergebnis = generiere(
            {"+:\\2004\\B.JPG", "+:\\2004\\neu.jpg", "+:\\2004\\C.jpg", "+:\\2004\\NEU.jpg"});
        QCOMPARE(ergebnis.angelegt, 1);
        QCOMPARE(modal.anzahl, warnungen);
        QCOMPARE(benannt.first(), QStringLiteral("+:\\2004\\B.JPG"));
        // One record from the fixture, two passed to starte and the new one.
        QCOMPARE(anzahl(folder()), 4);
        QVERIFY(boxen().isEmpty());
    }

    void faultyEntriesAreNamedAndPassedOver() {
        starte();
        datei(folder(), "2004/gut.jpg", jpeg(QSize(4, 4)));
        datei(folder(), "2004/auch.jpg", jpeg(QSize(4, 4)));
        // Three answers for four faulty entries, because the second entry outside the album is
        // passed over without a box.
        m_lauf->script.answer(platform::Answer::Ok)
            .answer(platform::Answer::Ok)
            .answer(platform::Answer::Ok);
        // Good and faulty entries alternate, so the run has to carry on after each fault. The
        // fifth begins like a stored name, but its dots lead above the album folder.
        const QStringList einträge{"\\tmp\\2004\\draussen.jpg", "+:\\2004\\weg.jpg",
                                   "+:\\2004\\gut.jpg",         "\\tmp\\2004\\auch.jpg",
                                   "+:\\2004\\..\\..\\x.jpg",   "+:\\2004\\auch.jpg"};
        const auto ergebnis = generiere(einträge);
        QCOMPARE(ergebnis.ende, GenerierungsLauf::Ende::Fertig);
        QCOMPARE(ergebnis.angelegt, 2);
        const QStringList b = boxen();
        QCOMPARE(b.size(), 3);
        // Outside the album: the notice once per run, naming the first.
        QCOMPARE(b[0], t(2160) + crlf + t(2161) + crlf + "\\tmp\\2004\\draussen.jpg" + t(1409) +
                           crlf + t(1410) + crlf + t(2094));
        // A file gone since it was listed, and a name that leads out.
        QCOMPARE(b[1], GenerierungsLauf::fehlerText("+:\\2004\\weg.jpg", t(2271)));
        QCOMPARE(b[2], GenerierungsLauf::fehlerText("+:\\2004\\..\\..\\x.jpg", t(2273)));
        // All four faulty entries are listed in their order, einträge[3] included, for which no
        // box was shown.
        QCOMPARE(ergebnis.übersprungen,
                 (QStringList{einträge[0], einträge[1], einträge[3], einträge[4]}));
    }

    void unknownColumnAndRefusedValue() {
        starte();
        datei(folder(), "2004/a1.jpg", jpeg(QSize(4, 4)));
        datei(folder(), "2004/a2.jpg", jpeg(QSize(4, 4)));
        LaufWerte werte;
        // A column the album does not have. Unlike the notice on outside files, this error is
        // shown again for each entry, and its text ends with the column's name.
        werte.nutzerFelder = {{"Gibtsnicht", "x"}};
        m_lauf->script.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
        QCOMPARE(generiere({"+:\\2004\\a1.jpg", "+:\\2004\\a2.jpg"}, werte).angelegt, 0);
        QCOMPARE(boxen(),
                 (QStringList{
                     GenerierungsLauf::fehlerText("+:\\2004\\a1.jpg", t(2272) + "Gibtsnicht"),
                     GenerierungsLauf::fehlerText("+:\\2004\\a2.jpg", t(2272) + "Gibtsnicht")}));

        // A value the column refuses (longer than the column): each entry is
        // named with the engine's error, and no record is written.
        LaufWerte lang;
        lang.situation = QString(300, QLatin1Char('s'));
        m_lauf->script.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
        const auto ergebnis = generiere({"+:\\2004\\a1.jpg", "+:\\2004\\a2.jpg"}, lang);
        QCOMPARE(ergebnis.angelegt, 0);
        const QStringList b = boxen();
        // boxen() still holds the two boxes of the run before, so the new ones start at index 2.
        QCOMPARE(b.size(), 4);
        for (int i = 0; i < 2; ++i) {
            const QString eintrag = QStringLiteral("+:\\2004\\a%1.jpg").arg(i + 1);
            // Only the beginning is compared: the error number is fixed here, the engine's wording
            // after it is left open.
            QVERIFY2(b[2 + i].startsWith(t(2270) + crlf + eintrag + crlf + "Errornumber=3163"),
                     qPrintable(b[2 + i]));
        }
        QCOMPARE(anzahl(folder()), 1);
        // The same two entries go through once the value fits. The failed tries left neither a
        // record nor a remembered name behind, or both would now count as duplicates.
        QCOMPARE(generiere({"+:\\2004\\a1.jpg", "+:\\2004\\a2.jpg"}).angelegt, 2);
        QCOMPARE(anzahl(folder()), 3);
    }

    void cancelStopsAfterTheCurrentEntry() {
        starte();
        QStringList einträge;
        for (int i = 0; i < 5; ++i) {
            datei(folder(), QStringLiteral("2004/s%1.jpg").arg(i), jpeg(QSize(4, 4)));
            einträge << QStringLiteral("+:\\2004\\s%1.jpg").arg(i);
        }
        GenerierungsLauf::Umgebung u = umgebung();
        // Far more than the five entries, so the batch never fills up and the records can reach
        // the file only through the write at the end of the run.
        u.satzeJeTransaktion = 100;
        QStringList fortschritt;
        u.fortschritt = [&](const QString& e) { fortschritt << e; };
        // Becomes true once two entries have been reported. The second is still finished, so two
        // records exist, and s2.jpg is never reported. Both callbacks refer to fortschritt, which
        // must outlive the run.
        u.abbrechen = [&] { return fortschritt.size() == 2; };
        const auto ergebnis = generiere(einträge, {}, u);
        QCOMPARE(ergebnis.ende, GenerierungsLauf::Ende::Abgebrochen);
        QCOMPARE(ergebnis.angelegt, 2);
        QCOMPARE(fortschritt, einträge.mid(0, 2));
        // Written, though the batch was not full.
        QVERIFY(!form().zustand().db->inTransaction());
        // The fixture's record and the two finished before the cancel.
        QCOMPARE(anzahl(folder()), 3);
    }
};
// Supplies main with the application object the windows and dialogs need. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(GenerierungTest)
#include "tst_generierung.moc"
