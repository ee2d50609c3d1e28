// The comment window: its place and controls with and without "/WRITE", the
// display step, the close box, the keys and mouse clicks that hide it or go
// on to the viewer, and the saving of an edited comment into the record
// whose comment is shown.

#include "viewerfixture.h"

#include "album/vadudstate.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "richtext/richtext.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/kommentarform.h"
#include "viewer/kommentarschreiben.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <memory>

using namespace viewerfixture;
using viewer::KommentarForm;

namespace {

const QString kRtfA = QStringLiteral("{\\rtf1\\ansi {\\b Fett} und normal}");
const QString kTextB = QStringLiteral("Nur {Text}");

QString klartext(const QString& stored) {
    QTextDocument doc;
    platform::readComment(stored, doc);
    return doc.toPlainText();
}

} // namespace

class KommentarFormTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;
    QString folder;
    std::unique_ptr<ListRun> run;
    std::unique_ptr<KommentarForm> form;
    bool einblenden = false;
    QList<std::pair<int, int>> keys;
    QList<bool> sichtbarBeimAktivieren; // the window was in view when the viewer took the keys

    // Four records in search order: a.jpg with an RTF comment, b.jpg with a
    // plain-text one, c.jpg with Null and d.jpg with "".
    void start(const QString& commandLine = {}, bool lesemodus = false) {
        folder = dir.filePath(QString::number(++serial));
        makeAlbum(folder, 0);
        Zeile a = zeile(2004, QStringLiteral("a.jpg"), QStringLiteral("Bonn"));
        a.Kommentar = kRtfA;
        Zeile b = zeile(2004, QStringLiteral("b.jpg"), QStringLiteral("Rom"));
        b.Kommentar = kTextB;
        Zeile c = zeile(2005, QStringLiteral("c.jpg"), QStringLiteral("Davos"));
        c.Kommentar = QVariant();
        Zeile d = zeile(2006, QStringLiteral("d.jpg"), QStringLiteral("Ulm"));
        d.Kommentar = QString();
        addRows(folder, 0, {a, b, c, d});
        run = std::make_unique<ListRun>(folder, kSuche, 0, commandLine, lesemodus);
        keys.clear();
        sichtbarBeimAktivieren.clear();
        einblenden = false;
        KommentarForm::Viewer v;
        v.Form_KeyDown = [this](int& key, int& shift) { keys << std::pair{key, shift}; };
        v.aktiviereViewer = [this] { sichtbarBeimAktivieren << form->isVisible(); };
        v.ergebnismenge = [this] { return run->form->rsDataGrid.get(); };
        form = std::make_unique<KommentarForm>(einblenden, v);
    }

    jet::Recordset* rs() { return run->form->rsDataGrid.get(); }
    void gotoRow(int row) {
        rs()->MoveFirst();
        rs()->Move(row);
    }
    QVariantList kommentare() {
        return values(folder, QStringLiteral("SELECT Kommentar FROM Vadud ORDER BY Dateiname"));
    }
    // F10 on a row: comments wanted, the current record's comment shown.
    void zeigeZeile(int row) {
        gotoRow(row);
        einblenden = true;
        QVERIFY(form->KommentarAnzeigen(rs()));
        QVERIFY(form->isVisible());
    }

private Q_SLOTS:
    void cleanup() {
        jet::setFailureInjector({});
        form.reset();
        run.reset();
    }

    void laden_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("without /WRITE") << QString();
        QTest::newRow("with /WRITE") << QStringLiteral("/WRITE");
    }
    void laden() {
        QFETCH(QString, commandLine);
        start(commandLine);
        const bool write = !commandLine.isEmpty();
        QCOMPARE(form->windowTitle(), settings::text(1082));
        QVERIFY(!form->isVisible()); // appears with the first comment
        QCOMPARE(form->pos(), QPoint(200, 150));
        QCOMPARE(form->size(), QSize(600, 250));
        QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(form->windowFlags() & Qt::Tool);
        QVERIFY(form->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(form->Check1->isVisibleTo(form.get()), write);
        QCOMPARE(form->btnKommentarSpeichern->isVisibleTo(form.get()), write);
        QVERIFY(!form->Check1->isChecked());
        QCOMPARE(form->Check1->text(), settings::text(3020));
        QCOMPARE(form->Check1->toolTip(), settings::text(2506));
        QCOMPARE(form->btnKommentarSpeichern->text(), settings::text(3021));
        QCOMPARE(form->RichTextBox1->y(), write ? platform::twipsToPixelsY(480) : 0);
        QCOMPARE(form->AlterKommentar, QString());

        // The text takes the window's size less the margins of the outer
        // size; a window made tiny leaves it no room instead of less.
        const int unten = write ? 830 : 350;
        QCOMPARE(form->RichTextBox1->width(), 600 - platform::twipsToPixelsX(100));
        QCOMPARE(form->RichTextBox1->height(), 250 - platform::twipsToPixelsY(unten));
        // Shown, the window has a frame, and the margins count from it.
        zeigeZeile(0);
        form->resize(400, 320);
        const QSize aussen = form->frameGeometry().size();
        QCOMPARE(form->RichTextBox1->width(),
                 std::min(400, aussen.width() - platform::twipsToPixelsX(100)));
        QCOMPARE(form->RichTextBox1->height(),
                 std::min(320 - form->RichTextBox1->y(),
                          aussen.height() - platform::twipsToPixelsY(unten)));
        form->resize(5, 5);
        QCOMPARE(form->RichTextBox1->height(), 0);
        QVERIFY(form->RichTextBox1->width() >= 0 && form->RichTextBox1->width() <= 5);

        // A place the user gives the window stays when comments come again.
        form->setGeometry(300, 260, 500, 200);
        form->hide();
        zeigeZeile(1);
        QCOMPARE(form->geometry(), QRect(300, 260, 500, 200));
    }

    void anzeigeschritt() {
        start();
        // Comments not wanted: nothing is shown.
        gotoRow(0);
        QVERIFY(!form->KommentarAnzeigen(rs()));
        QVERIFY(!form->isVisible());

        // Wanted, but Null or "": nothing is shown, the flag stays.
        einblenden = true;
        for (int row : {2, 3}) {
            gotoRow(row);
            QVERIFY(!form->KommentarAnzeigen(rs()));
            QVERIFY(!form->isVisible());
        }
        QVERIFY(einblenden);
        QVERIFY(sichtbarBeimAktivieren.isEmpty());

        // An RTF comment is shown formatted; the viewer then takes the
        // keyboard back from the shown window.
        gotoRow(0);
        const jet::Bookmark a = rs()->bookmark();
        QVERIFY(form->KommentarAnzeigen(rs()));
        QVERIFY(form->isVisible());
        QCOMPARE(sichtbarBeimAktivieren, QList<bool>{true});
        QCOMPARE(form->RichTextBox1->toPlainText(), QStringLiteral("Fett und normal"));
        const QTextBlock block = form->RichTextBox1->document()->firstBlock();
        QVERIFY(block.begin().fragment().charFormat().fontWeight() > QFont::Normal);
        QCOMPARE(form->angezeigterDatensatz(), std::optional<jet::Bookmark>(a));

        // Plain text is shown as it stands, braces and all.
        gotoRow(1);
        QVERIFY(form->KommentarAnzeigen(rs()));
        QCOMPARE(form->RichTextBox1->toPlainText(), kTextB);
        QCOMPARE(form->angezeigterDatensatz(), std::optional<jet::Bookmark>(rs()->bookmark()));
    }

    void schliessfeld() {
        start();
        zeigeZeile(0);
        QPointer<KommentarForm> fenster = form.get();
        QVERIFY(!form->close());     // the close is refused ...
        QVERIFY(!form->isVisible()); // ... the window hidden
        QVERIFY(!einblenden);        // and comments switched off
        QVERIFY(!fenster.isNull());
        gotoRow(1);
        QVERIFY(!form->KommentarAnzeigen(rs())); // until the next F10
    }

    void tasten_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("haken");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("weiter");    // passed to the viewer
        QTest::addColumn<bool>("versteckt"); // hidden by the window itself
        const QString w = QStringLiteral("/WRITE");
        QTest::newRow("no /WRITE, F3") << QString() << false << int(Qt::Key_F3) << true << true;
        QTest::newRow("no /WRITE, letter") << QString() << false << int(Qt::Key_X) << true << true;
        QTest::newRow("no /WRITE, F11") << QString() << false << int(Qt::Key_F11) << true << true;
        QTest::newRow("/WRITE unchecked, F3") << w << false << int(Qt::Key_F3) << true << false;
        QTest::newRow("/WRITE unchecked, F11") << w << false << int(Qt::Key_F11) << true << true;
        QTest::newRow("/WRITE checked, F3") << w << true << int(Qt::Key_F3) << false << false;
        QTest::newRow("/WRITE checked, F11") << w << true << int(Qt::Key_F11) << false << true;
    }
    void tasten() {
        QFETCH(QString, commandLine);
        QFETCH(bool, haken);
        QFETCH(int, qtKey);
        QFETCH(bool, weiter);
        QFETCH(bool, versteckt);
        start(commandLine);
        zeigeZeile(0);
        form->Check1->setChecked(haken);
        QTest::keyClick(form->RichTextBox1, Qt::Key(qtKey));
        QCOMPARE(keys.size(), weiter ? 1 : 0);
        if (weiter)
            QCOMPARE(keys.first().first, platform::keyCode(qtKey));
        QCOMPARE(form->isVisible(), !versteckt);
        QVERIFY(einblenden); // only the viewer's F11 and the close box clear it
        // A key that went to the viewer did not edit the text.
        QCOMPARE(form->RichTextBox1->toPlainText(), QStringLiteral("Fett und normal"));
    }

    void bearbeitenMitHaken() {
        start(QStringLiteral("/WRITE"));
        zeigeZeile(0);
        form->Check1->setChecked(true);
        QTextCursor c = form->RichTextBox1->textCursor();
        c.movePosition(QTextCursor::End);
        form->RichTextBox1->setTextCursor(c);
        QTest::keyClicks(form->RichTextBox1, QStringLiteral(" x"));
        // A key without a code of its own is typed as well.
        QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"));
        QApplication::sendEvent(form->RichTextBox1, &umlaut);
        QCOMPARE(form->RichTextBox1->toPlainText(), QStringLiteral("Fett und normal xä"));
        QVERIFY(keys.isEmpty());
        QVERIFY(form->isVisible());
    }

    void maus_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("without /WRITE") << QString();
        QTest::newRow("with /WRITE") << QStringLiteral("/WRITE");
    }
    void maus() {
        QFETCH(QString, commandLine);
        start(commandLine);
        zeigeZeile(0);
        QTest::mouseClick(form->RichTextBox1->viewport(), Qt::LeftButton);
        QCOMPARE(form->isVisible(), !commandLine.isEmpty());
        QVERIFY(einblenden);
        if (commandLine.isEmpty()) {
            // The next record with a comment shows it again.
            gotoRow(1);
            QVERIFY(form->KommentarAnzeigen(rs()));
            QVERIFY(form->isVisible());
        }
    }

    // The comment of record A is shown, the viewer has moved on to B before
    // the click: A gets the edit, B keeps its comment, and the result set
    // stays on B.
    void speichertInAngezeigtenDatensatz() {
        start(QStringLiteral("/WRITE"));
        zeigeZeile(0);
        form->Check1->setChecked(true);
        QVERIFY(form->btnKommentarSpeichern->isVisible());
        QCOMPARE(form->AlterKommentar, form->rtfText());
        QTextCursor c = form->RichTextBox1->textCursor();
        c.movePosition(QTextCursor::End);
        form->RichTextBox1->setTextCursor(c);
        QTest::keyClicks(form->RichTextBox1, QStringLiteral(" und mehr"));

        gotoRow(1);
        const jet::Bookmark b = rs()->bookmark();
        QTest::mouseClick(form->btnKommentarSpeichern, Qt::LeftButton);

        const QVariantList k = kommentare();
        QVERIFY(platform::looksLikeRtf(k[0].toString()));
        QCOMPARE(klartext(k[0].toString()), QStringLiteral("Fett und normal und mehr"));
        QCOMPARE(k[0].toString(), form->rtfText());
        QCOMPARE(k[1].toString(), kTextB);
        QCOMPARE(rs()->bookmark(), b);
        QCOMPARE(rs()->value(QStringLiteral("Kommentar")).toString(), kTextB);
        QVERIFY(!form->Check1->isChecked());
        QVERIFY(!form->btnKommentarSpeichern->isVisible());

        // The result set reads the saved comment back as the same text.
        gotoRow(0);
        QCOMPARE(klartext(rs()->value(QStringLiteral("Kommentar")).toString()),
                 QStringLiteral("Fett und normal und mehr"));
    }

    // The write on its own: into the record whose comment is shown, from
    // wherever the result set stands, which it then stands on again: another
    // record, before the first, after the last.
    void schreibenUndZurueck_data() {
        QTest::addColumn<int>("lage"); // a row, or -1 before the first, 4 after the last
        QTest::newRow("on another record") << 2;
        QTest::newRow("on the record shown") << 0;
        QTest::newRow("before the first") << -1;
        QTest::newRow("after the last") << 4;
    }
    void schreibenUndZurueck() {
        QFETCH(int, lage);
        start(QStringLiteral("/WRITE"));
        gotoRow(0);
        const jet::Bookmark angezeigt = rs()->bookmark();
        gotoRow(lage < 0 ? 0 : qMin(lage, 3));
        if (lage < 0)
            rs()->MovePrevious();
        else if (lage > 3)
            rs()->MoveNext();
        QCOMPARE(rs()->isBOF(), lage < 0);
        QCOMPARE(rs()->isEOF(), lage > 3);

        QVERIFY(viewer::kommentarSchreiben(*rs(), angezeigt, QStringLiteral("Kommentar"),
                                           QStringLiteral("neu")));
        const QVariantList k = kommentare();
        QCOMPARE(k[0].toString(), QStringLiteral("neu"));
        QCOMPARE(k[1].toString(), kTextB);
        QCOMPARE(rs()->isBOF(), lage < 0);
        QCOMPARE(rs()->isEOF(), lage > 3);
        if (lage >= 0 && lage <= 3)
            QCOMPARE(rs()->AbsolutePosition(), long(lage));
    }

    void ersteSpeicherungOhneHaken() {
        start(QStringLiteral("/WRITE"));
        zeigeZeile(1); // the plain-text comment
        form->btnKommentarSpeichern->click();
        const QVariantList k = kommentare();
        QVERIFY(platform::looksLikeRtf(k[1].toString()));
        QCOMPARE(klartext(k[1].toString()), kTextB);
        QCOMPARE(k[0].toString(), kRtfA);
        QVERIFY(!form->btnKommentarSpeichern->isVisible());
    }

    void unveraendertNachHaken() {
        start(QStringLiteral("/WRITE"));
        zeigeZeile(1);
        form->Check1->setChecked(true);
        form->btnKommentarSpeichern->click();
        QCOMPARE(kommentare()[1].toString(), kTextB); // nothing written
        QVERIFY(!form->Check1->isChecked());
        QVERIFY(!form->btnKommentarSpeichern->isVisible());
        // Checking again brings the button back; unchecking leaves it.
        form->Check1->setChecked(true);
        QVERIFY(form->btnKommentarSpeichern->isVisible());
        form->Check1->setChecked(false);
        QVERIFY(form->btnKommentarSpeichern->isVisible());
    }

    // A save the album refuses keeps the edit and does not look done; the
    // next save that goes through writes it.
    void abgelehnteSpeicherung() {
        start(QStringLiteral("/WRITE"));
        zeigeZeile(0);
        form->Check1->setChecked(true);
        form->RichTextBox1->setPlainText(QStringLiteral("Neu"));
        gotoRow(2);
        const jet::Bookmark c = rs()->bookmark();
        jet::setFailureInjector(
            [](const QString& sql) { return sql.startsWith(QLatin1String("UPDATE")); });
        form->btnKommentarSpeichern->click();
        QCOMPARE(kommentare()[0].toString(), kRtfA);
        QVERIFY(form->Check1->isChecked());
        QVERIFY(form->btnKommentarSpeichern->isVisible());
        QCOMPARE(form->RichTextBox1->toPlainText(), QStringLiteral("Neu"));
        QCOMPARE(rs()->bookmark(), c);
        QVERIFY(!rs()->editing());

        jet::setFailureInjector({});
        form->btnKommentarSpeichern->click();
        QCOMPARE(klartext(kommentare()[0].toString()), QStringLiteral("Neu"));
        QVERIFY(!form->Check1->isChecked());
        QCOMPARE(rs()->bookmark(), c);
    }

    void speichernTutNichts_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("lesemodus");
        QTest::newRow("read-only album") << QStringLiteral("/WRITE") << true;
        QTest::newRow("without /WRITE") << QString() << false;
    }
    void speichernTutNichts() {
        QFETCH(QString, commandLine);
        QFETCH(bool, lesemodus);
        start(commandLine, lesemodus);
        const bool write = !commandLine.isEmpty();
        zeigeZeile(1);
        form->Check1->setChecked(write); // the box is out of view without /WRITE
        form->RichTextBox1->setPlainText(QStringLiteral("Neu"));
        form->btnKommentarSpeichern_Click();
        QCOMPARE(kommentare()[1].toString(), kTextB);
        QCOMPARE(form->Check1->isChecked(), write);
        QCOMPARE(form->btnKommentarSpeichern->isVisibleTo(form.get()), write);
        QCOMPARE(form->RichTextBox1->toPlainText(), QStringLiteral("Neu"));
    }
};

QTEST_MAIN(KommentarFormTest)
#include "tst_kommentarform.moc"
