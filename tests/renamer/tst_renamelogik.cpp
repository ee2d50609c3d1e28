// The rename program's logic that needs no window: the preview's size, which
// names get one, and the criteria of the search and of the record lookup.

#include "jet/error.h"
#include "jet/sqltranslate.h"
#include "renamer/bildvorschau.h"
#include "renamer/satzsuche.h"

#include <QSizeF>
#include <QTest>

// Tables of input and expected result are run through free functions of the rename program: the
// preview's size for a picture, the decision whether a name gets a preview, and the two criteria
// built from a column and a text. No album, window or dialog takes part, so the rows share no
// state and need no order. The criteria are compared as text and then given to the engine's
// translator, so that a string which looks right but cannot be parsed also fails.
class RenameLogikTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The box is 4000 by 3000 twips. A picture that fits both ways is never enlarged. A larger one
    // is judged by width divided by height: from 1.33 to 1.34 it fills the box, below that it gets
    // the full height, above it the full width. So 4500 x 4000, ratio 1.125, becomes 3000 * 1.125
    // = 3375 wide, and 8000 x 2000, ratio 4, becomes 4000 / 4 = 1000 high.
    void previewSize_data() {
        QTest::addColumn<QSizeF>("picture"); // twips
        QTest::addColumn<QSizeF>("shown");
        QTest::newRow("exactly the box: own size") << QSizeF(4000, 3000) << QSizeF(4000, 3000);
        QTest::newRow("smaller: own size") << QSizeF(480, 480) << QSizeF(480, 480);
        QTest::newRow("4:3, larger: the whole box") << QSizeF(5000, 3750) << QSizeF(4000, 3000);
        QTest::newRow("ratio 1.33: the whole box") << QSizeF(13300, 10000) << QSizeF(4000, 3000);
        QTest::newRow("ratio 1.34: the whole box") << QSizeF(13400, 10000) << QSizeF(4000, 3000);
        QTest::newRow("taller (1.125): the box's height")
            << QSizeF(4500, 4000) << QSizeF(3375, 3000);
        // The width of 2250 would fit; the height alone forces the scaling, with 3000 * 2250 /
        // 3375 = 2000 as the new width.
        QTest::newRow("portrait, only higher than the box")
            << QSizeF(2250, 3375) << QSizeF(2000, 3000);
        QTest::newRow("just below 1.33: the box's height")
            << QSizeF(13290, 10000) << QSizeF(3987, 3000);
        QTest::newRow("wider (1.714): the box's width")
            << QSizeF(6000, 3500) << QSizeF(4000, 4000 / (6000.0 / 3500));
        QTest::newRow("only wider than the box") << QSizeF(8000, 2000) << QSizeF(4000, 1000);
        QTest::newRow("just above 1.34: the box's width")
            << QSizeF(13410, 10000) << QSizeF(4000, 4000 / 1.341);
    }
    void previewSize() {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, shown);
        const QSizeF size = renamer::vorschauGröße(picture);
        // The sizes come from divisions such as 4000 / 1.341, so they are compared within a
        // tolerance; the message shows the size actually returned.
        QVERIFY2(qAbs(size.width() - shown.width()) < 1e-6 &&
                     qAbs(size.height() - shown.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    void whichNamesGetAPreview_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("preview");
        for (const char* kind : {"bmp", "cur", "dib", "emf", "gif", "ico", "jpg", "wmf"}) {
            QTest::addRow("%s", kind)
                << QStringLiteral("+:\\2004\\a.") + QLatin1String(kind) << true;
            QTest::addRow("%s upper-case", kind)
                << QStringLiteral("+:\\2004\\A.") + QString::fromLatin1(kind).toUpper() << true;
        }
        // The picture's kind is told by three letters only, so this name fails although .jpg
        // passes.
        QTest::newRow("jpeg: last three letters PEG") << "+:\\2004\\a.jpeg" << false;
        QTest::newRow("video") << "+:\\2003\\c.avi" << false;
        QTest::newRow("png") << "+:\\2004\\a.png" << false;
        QTest::newRow("empty") << "" << false;
    }
    void whichNamesGetAPreview() {
        QFETCH(QString, name);
        QFETCH(bool, preview);
        QCOMPARE(renamer::hatVorschau(name), preview);
    }

    // The searched text stays inside its literal whatever it holds; typed
    // wildcards stay wildcards.
    void criteria_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("like");
        QTest::addColumn<QString>("equal");
        QTest::newRow("plain") << "2004"
                               << "[Dateiname] Like '*2004*'"
                               << "[Dateiname] = '2004'";
        QTest::newRow("empty") << ""
                               << "[Dateiname] Like '**'"
                               << "[Dateiname] = ''";
        // Each of the three apostrophes becomes two, which Jet SQL reads as one character of the
        // text, so the Or stays part of the literal.
        QTest::newRow("apostrophes doubled") << "d'x' Or 1=1 Or 'a"
                                             << "[Dateiname] Like '*d''x'' Or 1=1 Or ''a*'"
                                             << "[Dateiname] = 'd''x'' Or 1=1 Or ''a'";
        // Only Like gives ? and * a meaning; in the comparison with = the same characters stand
        // for themselves.
        QTest::newRow("wildcards kept") << "20?4*.jpg"
                                        << "[Dateiname] Like '*20?4*.jpg*'"
                                        << "[Dateiname] = '20?4*.jpg'";
        QTest::newRow("backslashes and quotes as they are")
            << "+:\\2004\\\"a\""
            << "[Dateiname] Like '*+:\\2004\\\"a\"*'"
            << "[Dateiname] = '+:\\2004\\\"a\"'";
    }
    void criteria() {
        QFETCH(QString, text);
        QFETCH(QString, like);
        QFETCH(QString, equal);
        QCOMPARE(renamer::suchKriterium(QStringLiteral("Dateiname"), text), like);
        QCOMPARE(renamer::gleichKriterium(QStringLiteral("Dateiname"), text), equal);
        // The engine reads each as one comparison.
        QVERIFY(!jet::translateCriteria(like, jet::Dialect::Dao).isEmpty());
        QVERIFY(!jet::translateCriteria(equal, jet::Dialect::Dao).isEmpty());
    }

    // A column name is put between brackets, and no doubling is expected here as with apostrophes:
    // a name holding either bracket must throw InvalidName. QFAIL leaves the function, so one
    // missing refusal ends the test.
    void aColumnNameThatBreaksBracketsIsRefused() {
        for (const QString& column : {QStringLiteral("a]b"), QStringLiteral("[a")}) {
            try {
                renamer::suchKriterium(column, QStringLiteral("x"));
                QFAIL("no refusal");
            } catch (const jet::JetError& e) {
                QCOMPARE(e.number(), jet::Err::InvalidName);
            }
        }
    }
};

QTEST_GUILESS_MAIN(RenameLogikTest)
#include "tst_renamelogik.moc"
