// The local files of a drop, as file managers hand them over.

#include "files/dropdateien.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

using platform::files::lokaleDateien;

// Each row of tabelle_data() states the raw drop data and the paths expected from it; tabelle()
// builds the mime data from the row and compares the whole list, so order and number count as well
// as the names.
class TestDropDateien : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabelle_data() {
        QTest::addColumn<QByteArray>("uriListe"); // empty: no text/uri-list
        QTest::addColumn<QString>("text");        // plain text beside it
        QTest::addColumn<QStringList>("erwartet");

        const QString a = QStringLiteral("/album/2004/Sommer am See.jpg");
        const QString u = QString::fromUtf8("/album/über.png");
        // toEncoded() writes the blank as %20 and the ü as the two UTF-8 bytes %C3%BC, the form in
        // which the rows hand the paths over.
        const QByteArray ea = QUrl::fromLocalFile(a).toEncoded();
        const QByteArray eu = QUrl::fromLocalFile(u).toEncoded();
        // The encoded forms really are encoded, so the decoding is tested.
        QVERIFY(ea.contains("Sommer%20am%20See"));
        QVERIFY(eu.contains("%C3%BC"));

        // Of the four lines only two are local files: the comment and the http address drop out
        // without leaving an empty entry.
        QTest::newRow("comment, CR LF, another machine, encoded blank and umlaut")
            << QByteArray("# a comment line\r\n" + ea + "\r\nhttp://example.org/b.jpg\r\n" + eu +
                          "\r\n")
            << QString() << QStringList{a, u};
        QTest::newRow("order of the drop kept")
            << QByteArray(eu + "\r\n" + ea + "\r\n") << QString() << QStringList{u, a};
        QTest::newRow("bare LF and no line end at the end")
            << QByteArray(ea + "\n" + eu) << QString() << QStringList{a, u};
        QTest::newRow("only files of another machine")
            << QByteArray("sftp://rechner/bilder/fern.jpg\r\n") << QString() << QStringList{};
        QTest::newRow("only a comment")
            << QByteArray("# von der Dateiverwaltung\r\n") << QString() << QStringList{};
        // The list is empty here, so the data carries plain text alone, and a path in plain text
        // does not count as a dropped file.
        QTest::newRow("plain text that names a file")
            << QByteArray() << QStringLiteral("/album/a.jpg") << QStringList{};
    }

    void tabelle() {
        QFETCH(QByteArray, uriListe);
        QFETCH(QString, text);
        QFETCH(QStringList, erwartet);
        QMimeData daten;
        // A format is set only when its column has content, so an empty column stands for a format
        // that is absent, not one that is present and empty.
        if (!uriListe.isEmpty())
            daten.setData(QStringLiteral("text/uri-list"), uriListe);
        if (!text.isEmpty())
            daten.setText(text);
        QCOMPARE(lokaleDateien(&daten), erwartet);
    }

    void keineDaten() { QVERIFY(lokaleDateien(nullptr).isEmpty()); }
};

QTEST_GUILESS_MAIN(TestDropDateien)
#include "tst_dropdateien.moc"
