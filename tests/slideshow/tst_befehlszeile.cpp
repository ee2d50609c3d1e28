// The command line (joining the arguments, splitting the names, which names
// are taken) and the list file reader, on tables of cases.
#include "slideshow/befehlszeile.h"
#include "slideshow/diadatei.h"

#include <QTest>

using namespace slideshow;

namespace {

// QtTest runs a slot once per row of the slot with the same name plus _data, so the two names must
// match exactly. The tests share no state and can run in any order or alone.
class BefehlszeileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Split arguments join into a line that splits into the same names.
    void argumentsJoinWindowsStyle_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QStringList>("namen");
        // The one row that does not come back as it went in: no arguments join to an empty line,
        // and an empty line splits into one empty name, not into an empty list. Hence the separate
        // column for the names.
        QTest::newRow("none") << QStringList{} << "" << QStringList{""};
        QTest::newRow("two plain")
            << QStringList{"a.jpg", "b.gif"} << "a.jpg b.gif" << QStringList{"a.jpg", "b.gif"};
        // Quotes go only round the argument with a blank. The splitter would leave them on a later
        // name without one, so quoting everything would not come back unchanged.
        QTest::newRow("a blank in the second") << QStringList{"/p/a.jpg", "/p/Meine Bilder/b.jpg"}
                                               << "/p/a.jpg \"/p/Meine Bilder/b.jpg\""
                                               << QStringList{"/p/a.jpg", "/p/Meine Bilder/b.jpg"};
        QTest::newRow("a blank in the first") << QStringList{"/p/Meine Bilder/x.jpg", "/p/y.gif"}
                                              << "\"/p/Meine Bilder/x.jpg\" /p/y.gif"
                                              << QStringList{"/p/Meine Bilder/x.jpg", "/p/y.gif"};
        QTest::newRow("three, blanks in two")
            << QStringList{"a b.jpg", "c.bmp", "d e.wmf"} << "\"a b.jpg\" c.bmp \"d e.wmf\""
            << QStringList{"a b.jpg", "c.bmp", "d e.wmf"};
    }
    void argumentsJoinWindowsStyle() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, zeile);
        QFETCH(QStringList, namen);
        // Both directions are held against the written line instead of against each other, so that
        // an error made alike in joining and splitting cannot cancel out.
        QCOMPARE(befehlszeile(arguments), zeile);
        QCOMPARE(bildnamenTeilen(zeile), namen);
    }

    // A list file named alone is read by its whole path, blanks included.
    void aSingleListFileStandsAsItIs() {
        QCOMPARE(befehlszeile({"/home/u/Meine Shows/urlaub.dia"}),
                 QString("/home/u/Meine Shows/urlaub.dia"));
        // Quotes round this path would break the recognition: the line would then end in a quote,
        // and its last three characters would no longer be "dia".
        QVERIFY(istListendatei(befehlszeile({"/home/u/Meine Shows/urlaub.dia"})));
    }

    // The grammar as the program has always read a command line.
    void namesSplitAsTheyAlwaysHave_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("two names")
            << "C:\\z.jpg C:\\a.bmp" << QStringList{"C:\\z.jpg", "C:\\a.bmp"};
        QTest::newRow("quoted first with a blank, then unquoted")
            << "\"C:\\Meine Bilder\\x.jpg\" C:\\y.gif"
            << QStringList{"C:\\Meine Bilder\\x.jpg", "C:\\y.gif"};
        // Quotes here have an effect only when a blank stands between them; otherwise they stay
        // part of the name.
        QTest::newRow("second quoted without a blank keeps its quotes")
            << "C:\\a.jpg \"C:\\b.jpg\"" << QStringList{"C:\\a.jpg", "\"C:\\b.jpg\""};
        // Every blank outside quotes separates, so between two of them lies a name of no
        // characters. It keeps its place in the list.
        QTest::newRow("two blanks: an empty name")
            << "C:\\a.jpg  C:\\b.jpg" << QStringList{"C:\\a.jpg", "", "C:\\b.jpg"};
        QTest::newRow("quoted last name ends the line")
            << "a.jpg \"b c.jpg\"" << QStringList{"a.jpg", "b c.jpg"};
        // An unclosed quote loses its meaning and stays in the first name as an ordinary
        // character.
        QTest::newRow("no closing quote: split at the blank")
            << "\"a b.jpg" << QStringList{"\"a", "b.jpg"};
        QTest::newRow("trailing blank: an empty last name") << "a.jpg " << QStringList{"a.jpg", ""};
        // The character after a closing quote is taken for the separator without a look at it. In
        // these six characters the name ends at the quote at index 4, the x at index 5 is skipped,
        // and the rest from index 6 is an empty name. Where the line ends with the quote itself,
        // as in "quoted last name ends the line", no empty name follows.
        QTest::newRow("quote then one character: separator skipped past the end")
            << "\"a b\"x" << QStringList{"a b", ""};
    }
    void namesSplitAsTheyAlwaysHave() {
        QFETCH(QString, zeile);
        QFETCH(QStringList, namen);
        QCOMPARE(bildnamenTeilen(zeile), namen);
    }

    void theLoadDropsTheQuotesOfOneNameWithoutABlank_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("danach");
        QTest::newRow("one quoted name") << "\"C:\\x.jpg\""
                                         << "C:\\x.jpg";
        // These quotes have to survive, since bildnamenTeilen needs them to keep the name in one
        // piece.
        QTest::newRow("quoted with a blank stays") << "\"C:\\a b.jpg\""
                                                   << "\"C:\\a b.jpg\"";
        QTest::newRow("unquoted stays") << "C:\\x.jpg"
                                        << "C:\\x.jpg";
    }
    void theLoadDropsTheQuotesOfOneNameWithoutABlank() {
        QFETCH(QString, zeile);
        QFETCH(QString, danach);
        QCOMPARE(anführungszeichenEntfernen(zeile), danach);
    }

    void listFilesByTheirLastThreeCharacters_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("liste");
        QTest::newRow(".dia") << "show.dia" << true;
        QTest::newRow(".DIA") << "C:\\SHOW.DIA" << true;
        // No dot is asked for: a folder or file whose name merely ends in "dia" counts as a list
        // file.
        QTest::newRow("Multimedia") << "C:\\Multimedia" << true;
        QTest::newRow("picture") << "a.jpg" << false;
        // Shorter than the three characters compared, which must give false.
        QTest::newRow("short") << "ia" << false;
    }
    void listFilesByTheirLastThreeCharacters() {
        QFETCH(QString, zeile);
        QFETCH(bool, liste);
        QCOMPARE(istListendatei(zeile), liste);
    }

    void namesAreTakenByTheirEnding_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("aufnahme");
        // The enum values travel as int, so the column needs no metatype of its own.
        const int ja = int(Aufnahme::Aufnehmen), still = int(Aufnahme::Überspringen),
                  hinweis = int(Aufnahme::FalscheEndung);
        // The mixed spelling shows that upper and lower case make no difference.
        for (const char* e : {"bmp", "CUR", "dib", "EMF", "gif", "ICO", "Jpg", "wmf"})
            QTest::addRow("x.%s", e) << QString("x.") + e << ja;
        // The right letters without a dot before them are passed over, which is a different
        // outcome from a wrong ending.
        QTest::newRow("no dot") << "xjpg" << still;
        QTest::newRow("only the ending") << "jpg" << still;
        QTest::newRow("jpeg") << "x.jpeg" << hinweis;
        QTest::newRow("png") << "x.png" << hinweis;
        QTest::newRow("empty") << "" << hinweis;
        // Quotes are not taken off here, so the one after "jpg" spoils the ending. A name must
        // have lost its quotes before it is checked.
        QTest::newRow("quoted") << "\"x.jpg\"" << hinweis;
    }
    void namesAreTakenByTheirEnding() {
        QFETCH(QString, name);
        QFETCH(int, aufnahme);
        QCOMPARE(int(bildnamePrüfen(name)), aufnahme);
    }

    void theHintNamesTheEightEndings() {
        // The same eight endings as in the loop of namesAreTakenByTheirEnding_data; a new one has
        // to be added in both places.
        QCOMPARE(endungsListe(), QString("'BMP', 'CUR', 'DIB', 'EMF', 'GIF', 'ICO', 'JPG', 'WMF'"));
    }

    void listFilesRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("elemente");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<int>("stelle"); // item number or line, by the fault
        const int keiner = int(DiaInhalt::Fehler::Keiner);
        const int leer = int(DiaInhalt::Fehler::LeeresElement);
        const int offen = int(DiaInhalt::Fehler::OffenesZeichen);
        QTest::newRow("one per line, CR LF")
            << QByteArray("C:\\a.jpg\r\nC:\\b.jpg\r\n") << QStringList{"C:\\a.jpg", "C:\\b.jpg"}
            << keiner << 0;
        QTest::newRow("no line end after the last")
            << QByteArray("a.jpg\r\nb.jpg") << QStringList{"a.jpg", "b.jpg"} << keiner << 0;
        // A comma inside quotes is text, outside them it separates like a line end: two lines give
        // three items.
        QTest::newRow("quoted comma, a comma and a third")
            << QByteArray("C:\\eins.jpg\r\n\"C:\\zwei, drei.jpg\",C:\\vier.jpg\r\n")
            << QStringList{"C:\\eins.jpg", "C:\\zwei, drei.jpg", "C:\\vier.jpg"} << keiner << 0;
        // Blanks are skipped before an opening quote as well, so the quote still counts as the
        // start of the item.
        QTest::newRow("blanks before an item skipped")
            << QByteArray("  a.jpg,   \"b c.jpg\"\r\n") << QStringList{"a.jpg", "b c.jpg"} << keiner
            << 0;
        QTest::newRow("LF and CR line ends")
            << QByteArray("a.jpg\nb.jpg\rc.jpg\n") << QStringList{"a.jpg", "b.jpg", "c.jpg"}
            << keiner << 0;
        QTest::newRow("duplicates stay, order kept")
            << QByteArray("z.jpg\r\na.jpg\r\nz.jpg\r\n") << QStringList{"z.jpg", "a.jpg", "z.jpg"}
            << keiner << 0;
        QTest::newRow("empty second line")
            << QByteArray("a.jpg\r\n\r\nb.jpg\r\n") << QStringList{"a.jpg"} << leer << 2;
        // The first line end closes item 1, the second closes an item 2 with nothing in it. A
        // single line end after the last item, as in the first row, starts no further item.
        QTest::newRow("empty line after the last line end")
            << QByteArray("a.jpg\r\n\r\n") << QStringList{"a.jpg"} << leer << 2;
        QTest::newRow("two commas")
            << QByteArray("a.jpg,,b.jpg") << QStringList{"a.jpg"} << leer << 2;
        QTest::newRow("a line of blanks")
            << QByteArray("a.jpg\r\n   \r\n") << QStringList{"a.jpg"} << leer << 2;
        // The number is that of the faulty item, one more than the items read: none read gives 1.
        QTest::newRow("empty quoted item") << QByteArray("\"\"\r\n") << QStringList{} << leer << 1;
        QTest::newRow("empty file") << QByteArray() << QStringList{} << keiner << 0;
        // The line reported is the one where the quote opens, not the end of the file where the
        // search for its partner gives up. Items finished before it are kept.
        QTest::newRow("unclosed quote on line 3")
            << QByteArray("a.jpg\r\nb.jpg\r\n\"c.jpg\r\nd.jpg\r\n") << QStringList{"a.jpg", "b.jpg"}
            << offen << 3;
    }
    void listFilesRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, elemente);
        QFETCH(int, fehler);
        QFETCH(int, stelle);
        const DiaInhalt inhalt = diaLesen(bytes);
        QCOMPARE(inhalt.elemente, elemente);
        QCOMPARE(int(inhalt.fehler), fehler);
        // Which field is compared depends on the fault: the item number for an empty item, the
        // line for an open quote. Without a fault the 0 in the table is a filler that nothing
        // checks.
        if (inhalt.fehler == DiaInhalt::Fehler::LeeresElement)
            QCOMPARE(inhalt.element, stelle);
        if (inhalt.fehler == DiaInhalt::Fehler::OffenesZeichen)
            QCOMPARE(inhalt.zeile, stelle);
    }

    // Files written on Windows are code page 1252; a file that is valid
    // UTF-8 (written elsewhere) is read as UTF-8.
    void listFilesInEitherEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("element");
        // The literal is broken before the "e" because a hex escape takes in every hex digit that
        // follows; unbroken, it would read as \xdfe.
        QTest::newRow("cp1252 umlaut") << QByteArray("C:\\Gr\xfc\xdf"
                                                     "e.jpg")
                                       << QString::fromUtf8("C:\\Grüße.jpg");
        // The byte 0x80 cannot begin a UTF-8 character, so the file falls to code page 1252. There
        // it is the euro sign, while Latin-1 has a control character in that place.
        QTest::newRow("cp1252 euro") << QByteArray("\x80.jpg") << QString::fromUtf8("€.jpg");
        QTest::newRow("UTF-8") << QByteArray("/home/u/Gr\xc3\xbc\xc3\x9f"
                                             "e.jpg")
                               << QString::fromUtf8("/home/u/Grüße.jpg");
        // The mark must not end up in the first item, where it would make the path a different
        // one.
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xef\xbb\xbf/a/\xc3\xa4.jpg") << QString::fromUtf8("/a/ä.jpg");
    }
    void listFilesInEitherEncoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, element);
        // Comparing the whole list also shows that no byte of the name was taken for a separator.
        QCOMPARE(diaLesen(bytes).elemente, QStringList{element});
    }

    void anOversizedFileIsNoListFile() {
        // One byte over the limit. The content would otherwise be a single valid item, so the size
        // alone can be the cause, and unlike the other faults this one hands back no items.
        const DiaInhalt inhalt = diaLesen(QByteArray(maxDiaBytes + 1, 'a'));
        QCOMPARE(inhalt.fehler, DiaInhalt::Fehler::ZuGross);
        QVERIFY(inhalt.elemente.isEmpty());
    }
};

} // namespace

// The functions under test work on strings and bytes, so an application without a GUI is enough
// and no display is needed.
QTEST_GUILESS_MAIN(BefehlszeileTest)
#include "tst_befehlszeile.moc"
