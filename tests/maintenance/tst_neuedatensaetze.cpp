// The generation window: its load (the user-defined columns, the default
// lists, the read-only refusal), the hand-over from check 3, its own
// connection, and what it refuses while a run goes.

#include "pruvexfixture.h"

#include "fensterui.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "maintenance/form1.h"
#include "maintenance/generierungsalbum.h"
#include "maintenance/generierungslauf.h"
#include "maintenance/generierungsregeln.h"
#include "maintenance/jahrfestlegen.h"
#include "maintenance/neuedatensaetzegenerieren.h"
#include "modalhilfe.h"
#include "nonroot.h"
#include "scripteddialogs.h"
#include "settings/module1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <sqlite3.h>

using namespace pruvexfixture;
using maintenance::NeueDatensätzeGenerieren;

namespace {

// The new records as the album holds them: name, year, situation, colour
// code, comment.
QStringList neueSätze(const QString& album) {
    QStringList sätze;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(album.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* abfrage = nullptr;
        sqlite3_prepare_v2(
            db,
            "SELECT Dateiname, Jahr, Situation, SWF, Kommentar FROM Vadud "
            "WHERE Kommentar = 'neu' COLLATE BINARY ORDER BY Dateiname COLLATE BINARY",
            -1, &abfrage, nullptr);
        while (abfrage && sqlite3_step(abfrage) == SQLITE_ROW) {
            QStringList satz;
            for (int i = 0; i < 5; ++i)
                satz << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(abfrage, i)));
            sätze << satz.join(QLatin1Char('|'));
        }
        sqlite3_finalize(abfrage);
    }
    sqlite3_close(db);
    return sätze;
}

QStringList liste(const QComboBox& box) {
    QStringList werte;
    for (int i = 0; i < box.count(); ++i)
        werte << box.itemText(i);
    return werte;
}

} // namespace

class NeueDatensaetzeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<GeladenerLauf> m_lauf;

    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }

    void starte(const QString& ini = QStringLiteral("-"), const QList<Record>& weitere = {}) {
        m_lauf = std::make_unique<GeladenerLauf>(ini, weitere);
        QVERIFY(m_lauf->geladen);
    }

private Q_SLOTS:
    void cleanup() { m_lauf.reset(); }

    // User-defined columns are every column that is none of the 13 standard
    // ones without regard to case, offered sorted in each of the five name
    // boxes; the default lists hold each non-empty value once, sorted, with
    // nothing chosen.
    void loadFindsColumnsAndValues() {
        starte(
            QStringLiteral("-"),
            {record(2005, QStringLiteral("b.jpg"), QStringLiteral("Fest"), QStringLiteral("Bonn")),
             record(2005, QStringLiteral("c.jpg"), QStringLiteral("fest"), QString()),
             record(2006, QStringLiteral("d.jpg"), QStringLiteral("Arbeit"), QString())});
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE Vadud ADD COLUMN Zeta TEXT(20)"));
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE Vadud ADD COLUMN alpha TEXT(20)"));
        execute(m_lauf->folder(),
                QStringLiteral("UPDATE Vadud SET Ort = Null WHERE DateinameKurz = 'c.jpg'"));

        NeueDatensätzeGenerieren fenster(form());
        const GenerierenUi ui(fenster);
        QVERIFY(fenster.Form_Load());
        QCOMPARE(fenster.windowTitle(), t(1350));
        for (QComboBox* box : ui.cmbFeld) {
            QCOMPARE(liste(*box), (QStringList{"alpha", "Zeta"}));
            QCOMPARE(box->currentIndex(), -1);
        }
        QVERIFY(ui.FrameNutzerDefiniert->isVisibleTo(&fenster));
        // "Fest" and "fest" are one value to the engine.
        QCOMPARE(liste(*ui.cmbSituation).size(), 3);
        QCOMPARE(liste(*ui.cmbOrt), (QStringList{"Bonn", "Rom"}));
        QCOMPARE(ui.cmbOrt->currentText(), QString());
        QVERIFY(ui.OptF->isChecked());
        QVERIFY(fenster.dbNeu());
        QCOMPARE(fenster.y(), 0);
    }

    // The window's own connection, read without the window: the
    // user-defined columns sorted, a default list without Null and empty
    // values, a column the engine cannot bracket gives no values, and once
    // closed there is nothing to read.
    void theWindowsOwnConnection() {
        starte(QStringLiteral("-"),
               {record(2005, QStringLiteral("b.jpg"), QStringLiteral("Fest"), QStringLiteral("")),
                record(2006, QStringLiteral("c.jpg"), QStringLiteral("Arbeit"),
                       QStringLiteral("Bonn"))});
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE Vadud ADD COLUMN zeta TEXT(20)"));
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE Vadud ADD COLUMN Anlass TEXT(20)"));
        execute(m_lauf->folder(),
                QStringLiteral("UPDATE Vadud SET Anlass = 'Taufe' WHERE DateinameKurz = 'b.jpg'"));
        albumdb::AlbumContext kontext;
        kontext.programFolder = m_lauf->folder();
        maintenance::GenerierungsAlbum album;
        QVERIFY(!album.db());
        QCOMPARE(album.öffnen(kontext), maintenance::GenerierungsAlbum::Öffnen::Offen);
        QVERIFY(album.db());
        QCOMPARE(album.nutzerdefinierteSpalten(), (QStringList{"Anlass", "zeta"}));
        QCOMPARE(album.standardWerte(QStringLiteral("Ort")), (QStringList{"Bonn", "Rom"}));
        QCOMPARE(album.nutzerWerte(QStringLiteral("Anlass")), QStringList{"Taufe"});
        QCOMPARE(album.nutzerWerte(QStringLiteral("zeta")), QStringList{});
        QCOMPARE(album.nutzerWerte(QStringLiteral("a]b")), QStringList{});
        // Opened again, the first connection goes: one is open.
        QCOMPARE(album.öffnen(kontext), maintenance::GenerierungsAlbum::Öffnen::Offen);
        album.schliessen();
        QVERIFY(!album.db());
        QVERIFY(album.nutzerdefinierteSpalten().isEmpty());
        QVERIFY(album.nutzerWerte(QStringLiteral("Anlass")).isEmpty());
        QVERIFY(script().shown().isEmpty());
    }

    // A write-protected album, as a user without root rights meets it: no
    // connection, and the answer that lets the window refuse to open.
    void aWriteProtectedAlbumIsRefused() {
        starte();
        QVERIFY(QFile::setPermissions(m_lauf->folder(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(m_lauf->album(),
                                      QFileDevice::ReadOwner | QFileDevice::ReadOther));
        albumdb::AlbumContext kontext;
        kontext.programFolder = m_lauf->folder();
        const int ergebnis = runAsNonRoot([&] {
            maintenance::GenerierungsAlbum album;
            if (album.öffnen(kontext) != maintenance::GenerierungsAlbum::Öffnen::Schreibgeschützt)
                return 1;
            return album.db() ? 2 : 0;
        });
        QVERIFY(QFile::setPermissions(m_lauf->album(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(ergebnis, 0);
    }

    // Without a user-defined column the frame is hidden; on an English album
    // the German standard names are user-defined columns like any other.
    void frameHiddenWithoutColumns() {
        starte();
        {
            NeueDatensätzeGenerieren fenster(form());
            const GenerierenUi ui(fenster);
            QVERIFY(fenster.Form_Load());
            QCOMPARE(ui.cmbFeld[0]->count(), 0);
            QVERIFY(!ui.FrameNutzerDefiniert->isVisibleTo(&fenster));
        }
        m_lauf.reset();

        starte(QStringLiteral("1"));
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE EVadud ADD COLUMN Ort TEXT(20)"));
        NeueDatensätzeGenerieren englisch(form());
        const GenerierenUi englischUi(englisch);
        QVERIFY(englisch.Form_Load());
        QCOMPARE(liste(*englischUi.cmbFeld[4]), QStringList{"Ort"});
    }

    // Check 3's adoption: the handed-over names are in the list, sorted,
    // once each, when the window shows; the hand-over list is emptied; the
    // window's connection goes when the window closes.
    void takesTheHandOver() {
        starte();
        form().zustand().lstZuGenerieren =
            QStringList{"+:\\b.gif", "+:\\A.gif", "+:\\a.GIF", "+:\\c.gif"};
        QStringList gezeigt;
        BeiModal schliessen(QStringLiteral("NeueDatensätzeGenerieren"), [&](QWidget* w) {
            auto* fenster = static_cast<NeueDatensätzeGenerieren*>(w);
            const GenerierenUi ui(*fenster);
            gezeigt = fenster->Einträge();
            QVERIFY(fenster->dbNeu());
            ui.btnAbbrechen->click();
            QVERIFY(!fenster->dbNeu());
        });
        steuer(form()).btnGenerieren->click();
        QCOMPARE(schliessen.anzahl, 1);
        QCOMPARE(gezeigt, (QStringList{"+:\\A.gif", "+:\\b.gif", "+:\\c.gif"}));
        QVERIFY(form().zustand().lstZuGenerieren.isEmpty());
        QVERIFY(script().shown().isEmpty());
    }

    // What the run gets: the four defaults (empty when untouched), the
    // colour option (written in the album's language, here English), the
    // comment, and each user-defined column once, the later row winning.
    void fieldValues() {
        starte(QStringLiteral("1"));
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE EVadud ADD COLUMN Anlass TEXT(20)"));
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE EVadud ADD COLUMN Wetter TEXT(20)"));
        NeueDatensätzeGenerieren fenster(form());
        const GenerierenUi ui(fenster);
        QVERIFY(fenster.Form_Load());
        ui.cmbOrt->setEditText(QStringLiteral("Bonn"));
        ui.OptSW->setChecked(true);
        auto wähle = [&](int zeile, const QString& spalte, const QString& wert) {
            ui.cmbFeld[zeile]->setCurrentIndex(ui.cmbFeld[zeile]->findText(spalte));
            ui.Combo[zeile]->setEditText(wert);
        };
        wähle(0, QStringLiteral("Anlass"), QStringLiteral("Taufe"));
        wähle(2, QStringLiteral("Wetter"), QStringLiteral("Regen"));
        wähle(3, QStringLiteral("Anlass"), QStringLiteral("Hochzeit"));

        using maintenance::generierung::Farbcode;
        using maintenance::generierung::swfWert;
        maintenance::LaufWerte werte = fenster.laufWerte();
        QCOMPARE((QStringList{werte.situation, werte.ort, werte.land, werte.personen}),
                 (QStringList{"", "Bonn", "", ""}));
        QCOMPARE(werte.farbe, Farbcode::SW);
        QCOMPARE(swfWert(werte.farbe), QStringLiteral("BW"));
        QVERIFY(werte.kommentar.isEmpty());
        using Paar = std::pair<QString, QString>;
        QCOMPARE(werte.nutzerFelder, (QList<Paar>{{"Anlass", "Hochzeit"}, {"Wetter", "Regen"}}));

        ui.OptSV->setChecked(true);
        ui.txtKommentar->setText(QStringLiteral("schön"));
        werte = fenster.laufWerte();
        QCOMPARE(werte.farbe, Farbcode::SV);
        QCOMPARE(swfWert(werte.farbe), QStringLiteral("BV"));
        QCOMPARE(werte.kommentar, QStringLiteral("schön"));
    }

    // Incomplete rows stop the run with the design's German texts, the focus
    // on the box to fill; with the frame hidden nothing is checked.
    void incompleteRows() {
        starte();
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE Vadud ADD COLUMN Anlass TEXT(20)"));
        NeueDatensätzeGenerieren fenster(form());
        const GenerierenUi ui(fenster);
        QVERIFY(fenster.Form_Load());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        QVERIFY(fenster.NutzerPaareVollständig());
        ui.cmbFeld[1]->setCurrentIndex(0);
        ui.Combo[1]->clearEditText();
        script().answer(platform::Answer::Ok);
        QVERIFY(!fenster.NutzerPaareVollständig());
        QCOMPARE(script().texts().last(),
                 QStringLiteral("Wenn Sie einen Feldnamen auswählen, müssen Sie auch einen "
                                "Feldwert eingeben"));
        QTRY_COMPARE(QApplication::focusWidget(), ui.Combo[1]);
        ui.cmbFeld[1]->setCurrentIndex(-1);
        ui.Combo[4]->setEditText(QStringLiteral("x"));
        script().answer(platform::Answer::Ok);
        QVERIFY(!fenster.NutzerPaareVollständig());
        QCOMPARE(script().texts().last(),
                 QStringLiteral("Wenn Sie einen Feldwert eingeben, müssen Sie auch einen "
                                "Feldnamen auswählen"));
        QTRY_COMPARE(QApplication::focusWidget(), ui.cmbFeld[4]);
        ui.FrameNutzerDefiniert->hide();
        QVERIFY(fenster.NutzerPaareVollständig());
    }

    // Leaving a name box with Tab: the next name box gets the focus and the
    // row's value box offers the column's values once each, the empty text
    // included and first, with the first chosen. Backspace and "," empty the
    // row and keep the value list; an empty name box leaves its row alone.
    void comboRules() {
        starte(QStringLiteral("-"),
               {record(2005, QStringLiteral("b.jpg")), record(2005, QStringLiteral("c.jpg")),
                record(2006, QStringLiteral("d.jpg"))});
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE Vadud ADD COLUMN Anlass TEXT(20)"));
        execute(m_lauf->folder(),
                QStringLiteral("UPDATE Vadud SET Anlass = 'Taufe' WHERE DateinameKurz = 'b.jpg'"));
        execute(m_lauf->folder(),
                QStringLiteral("UPDATE Vadud SET Anlass = 'taufe' WHERE DateinameKurz = 'c.jpg'"));
        execute(m_lauf->folder(),
                QStringLiteral("UPDATE Vadud SET Anlass = '' WHERE DateinameKurz = 'd.jpg'"));
        execute(m_lauf->folder(), QStringLiteral("ALTER TABLE Vadud ADD COLUMN Leer TEXT(20)"));
        NeueDatensätzeGenerieren fenster(form());
        const GenerierenUi ui(fenster);
        QVERIFY(fenster.Form_Load());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));

        ui.Combo[0]->setEditText(QStringLiteral("getippt"));
        ui.cmbFeld[0]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), ui.cmbFeld[0]);
        QTest::keyClick(ui.cmbFeld[0], Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), ui.cmbFeld[1]);
        // Nothing chosen: the row is as it was.
        QCOMPARE(ui.Combo[0]->currentText(), QStringLiteral("getippt"));

        ui.cmbFeld[0]->setCurrentIndex(ui.cmbFeld[0]->findText(QStringLiteral("Anlass")));
        ui.cmbFeld[0]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), ui.cmbFeld[0]);
        QTest::keyClick(ui.cmbFeld[0], Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), ui.cmbFeld[1]);
        QCOMPARE(liste(*ui.Combo[0]), (QStringList{"", "Taufe"}));
        QCOMPARE(ui.Combo[0]->currentIndex(), 0);
        QCOMPARE(ui.Combo[0]->currentText(), QString());

        // A column without any value: an empty box with an empty list.
        ui.cmbFeld[1]->setCurrentIndex(ui.cmbFeld[1]->findText(QStringLiteral("Leer")));
        ui.Combo[1]->setEditText(QStringLiteral("alt"));
        fenster.cmbFeld_LostFocus(2);
        QCOMPARE(ui.Combo[1]->count(), 0);
        QCOMPARE(ui.Combo[1]->currentText(), QString());

        for (const auto taste : {Qt::Key_Backspace, Qt::Key_Comma, Qt::Key_Delete}) {
            ui.cmbFeld[0]->setCurrentIndex(1);
            ui.Combo[0]->setCurrentIndex(1);
            ui.cmbFeld[0]->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), ui.cmbFeld[0]);
            QTest::keyClick(ui.cmbFeld[0], taste);
            QCOMPARE(ui.cmbFeld[0]->currentText(), QString());
            QCOMPARE(ui.Combo[0]->currentText(), QString());
            QCOMPARE(ui.Combo[0]->count(), 2);
        }
        // Backspace in a row whose name box is empty still empties the value.
        ui.Combo[0]->setEditText(QStringLiteral("x"));
        QTest::keyClick(ui.cmbFeld[0], Qt::Key_Backspace);
        QCOMPARE(ui.Combo[0]->currentText(), QString());
        // Any other key leaves the row as it is.
        ui.Combo[0]->setEditText(QStringLiteral("x"));
        QTest::keyClick(ui.cmbFeld[0], Qt::Key_Period);
        QCOMPARE(ui.Combo[0]->currentText(), QStringLiteral("x"));
    }

    // A column named elsewhere with "]" in its name is offered like any
    // other, but its name never breaks into a statement: the engine refuses
    // to bracket it, and the row offers no values.
    void oddColumnNameStaysOutOfStatements() {
        starte();
        {
            const auto db = jet::Database::open(m_lauf->album());
            QCOMPARE(sqlite3_exec(db->handle(),
                                  "ALTER TABLE Vadud ADD COLUMN \"x] FROM Vadud; --\" TEXT",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        NeueDatensätzeGenerieren fenster(form());
        const GenerierenUi ui(fenster);
        QVERIFY(fenster.Form_Load());
        QCOMPARE(liste(*ui.cmbFeld[0]), QStringList{"x] FROM Vadud; --"});
        ui.cmbFeld[0]->setCurrentIndex(0);
        fenster.cmbFeld_LostFocus(1);
        QCOMPARE(ui.Combo[0]->count(), 0);
        QVERIFY(script().shown().isEmpty());
    }

    // While a run goes: a drop is not handed on, and the cancel button and
    // the close box only ask the run to stop.
    void runningRefusesDropsAndClosing() {
        starte();
        NeueDatensätzeGenerieren fenster(form());
        const GenerierenUi ui(fenster);
        QVERIFY(fenster.Form_Load());
        int drops = 0;
        fenster.DropAktion = [&](NeueDatensätzeGenerieren&, const QMimeData&) {
            ++drops;
            return true;
        };
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(m_lauf->folder() + QStringLiteral("/2004/x.jpg"))});
        fenster.show();
        fenster.LaufAktiv = true;
        QVERIFY(!fenster.List1_OLEDragDrop(daten));
        ui.btnAbbrechen->click();
        QVERIFY(fenster.AbbruchGewünscht);
        QVERIFY(!fenster.close());
        QVERIFY(fenster.isVisible());
        QVERIFY(fenster.dbNeu());
        QCOMPARE(drops, 0);

        // The list's own drag events: while the run goes, not even the copy
        // pointer.
        const QPoint mitte = ui.List1->viewport()->rect().center();
        QDragEnterEvent betreten(mitte, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton,
                                 Qt::NoModifier);
        QCoreApplication::sendEvent(ui.List1->viewport(), &betreten);
        QVERIFY(!betreten.isAccepted());
        QDropEvent ablegen(mitte, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(ui.List1->viewport(), &ablegen);
        QVERIFY(!ablegen.isAccepted());
        QCOMPARE(drops, 0);

        fenster.LaufAktiv = false;
        QDragEnterEvent wieder(mitte, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton,
                               Qt::NoModifier);
        QCoreApplication::sendEvent(ui.List1->viewport(), &wieder);
        QVERIFY(wieder.isAccepted());
        QCOMPARE(wieder.dropAction(), Qt::CopyAction);
        QDropEvent genommen(mitte, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(ui.List1->viewport(), &genommen);
        QVERIFY(genommen.isAccepted());
        QCOMPARE(genommen.dropAction(), Qt::CopyAction);
        QCOMPARE(drops, 1);
        // Without the drop's handler, nothing is taken.
        fenster.DropAktion = nullptr;
        QVERIFY(!fenster.List1_OLEDragDrop(daten));
        QVERIFY(fenster.close());
        QVERIFY(!fenster.dbNeu());
    }

    // Start through the main window's button: entries handed over by check 3
    // and one dropped from a file manager become records with the window's
    // values; a drop while the run waits for the year dialog is refused; the
    // run ends with its message, the grid shows the new records and the
    // window closes.
    void startRunsAndShowsTheRecords() {
        starte();
        for (const char* name : {"2004/e.jpg", "2005/b.jpg", "ohne/c.jpg", "2006/d.jpg"}) {
            const QString pfad = m_lauf->folder() + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(QDir().mkpath(QFileInfo(pfad).path()));
            QImage bild(40, 30, QImage::Format_RGB32);
            bild.fill(Qt::red);
            QVERIFY(bild.save(pfad, "JPEG"));
        }
        form().zustand().lstZuGenerieren = QStringList{"+:\\2005\\b.jpg", "+:\\ohne\\c.jpg"};
        QMimeData gezogen;
        gezogen.setUrls({QUrl::fromLocalFile(m_lauf->folder() + QStringLiteral("/2004/e.jpg")),
                         QUrl::fromLocalFile(m_lauf->folder() + QStringLiteral("/2005/b.jpg"))});
        QMimeData imLauf;
        imLauf.setUrls({QUrl::fromLocalFile(m_lauf->folder() + QStringLiteral("/2006/d.jpg"))});
        QStringList vorDemStart, imLaufGezeigt;
        bool imLaufGenommen = true;
        BeiModal jahr(QStringLiteral("JahrFestlegen"), [&](QWidget* w) {
            auto* dialog = static_cast<maintenance::JahrFestlegen*>(w);
            auto* fenster = static_cast<NeueDatensätzeGenerieren*>(dialog->parentWidget());
            imLaufGenommen = fenster->List1_OLEDragDrop(imLauf);
            imLaufGezeigt = fenster->Einträge();
            dialog->txtJahr->setText(QStringLiteral("1999"));
            dialog->btnOK->click();
        });
        BeiModal fenster(QStringLiteral("NeueDatensätzeGenerieren"), [&](QWidget* w) {
            auto* f = static_cast<NeueDatensätzeGenerieren*>(w);
            const GenerierenUi ui(*f);
            QVERIFY(f->List1_OLEDragDrop(gezogen));
            vorDemStart = f->Einträge();
            ui.cmbSituation->setEditText(QStringLiteral("Urlaub"));
            ui.OptSW->setChecked(true);
            ui.txtKommentar->setText(QStringLiteral("neu"));
            script().answer(platform::Answer::Ok);
            ui.btnStart->click();
        });
        steuer(form()).btnGenerieren->click();
        QCOMPARE(fenster.anzahl, 1);
        QCOMPARE(jahr.anzahl, 1);
        const QStringList drei{"+:\\2004\\e.jpg", "+:\\2005\\b.jpg", "+:\\ohne\\c.jpg"};
        QCOMPARE(vorDemStart, drei);
        QVERIFY(!imLaufGenommen);
        QCOMPARE(imLaufGezeigt, drei);
        QCOMPARE(script().texts(), QStringList{t(1441)});
        QCOMPARE(neueSätze(m_lauf->album()), (QStringList{"+:\\2004\\e.jpg|2004|Urlaub|SW|neu",
                                                          "+:\\2005\\b.jpg|2005|Urlaub|SW|neu",
                                                          "+:\\ohne\\c.jpg|1999|Urlaub|SW|neu"}));
        // The grid: the first record of the album and the three new ones.
        QAbstractItemModel* modell = steuer(form()).DBGrid1->view()->model();
        QStringList imGitter;
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile)
            imGitter << modell->index(zeile, 6).data().toString();
        for (const QString& name : drei)
            QVERIFY2(imGitter.contains(name), qPrintable(imGitter.join(QLatin1Char(' '))));
        QCOMPARE(modell->rowCount(), 4);
    }

    // Dropped files the album cannot name: one whose own name holds a
    // backslash (the stored name reads it as a folder's end) and one whose
    // stored name is longer than the Dateiname column. Each is named with
    // the real reason, and the end says how many were skipped.
    void droppedNamesTheAlbumCannotHoldAreNamedWithTheirReason() {
        starte();
        const QString lang = QString(250, QLatin1Char('l')) + QStringLiteral(".jpg");
        for (const QString& name :
             QStringList{QStringLiteral("2004/a\\b.jpg"), QStringLiteral("2004/gut.jpg"),
                         QStringLiteral("2004/") + lang}) {
            const QString pfad = m_lauf->folder() + QLatin1Char('/') + name;
            QVERIFY(QDir().mkpath(QFileInfo(pfad).path()));
            QImage bild(40, 30, QImage::Format_RGB32);
            bild.fill(Qt::red);
            QVERIFY2(bild.save(pfad, "JPEG"), qPrintable(pfad));
        }
        QMimeData gezogen;
        gezogen.setUrls({QUrl::fromLocalFile(m_lauf->folder() + QStringLiteral("/2004/a\\b.jpg")),
                         QUrl::fromLocalFile(m_lauf->folder() + QStringLiteral("/2004/gut.jpg")),
                         QUrl::fromLocalFile(m_lauf->folder() + QStringLiteral("/2004/") + lang)});
        QStringList liste;
        BeiModal fenster(QStringLiteral("NeueDatensätzeGenerieren"), [&](QWidget* w) {
            auto* f = static_cast<NeueDatensätzeGenerieren*>(w);
            const GenerierenUi ui(*f);
            QVERIFY(f->List1_OLEDragDrop(gezogen));
            liste = f->Einträge();
            ui.txtKommentar->setText(QStringLiteral("neu"));
            script()
                .answer(platform::Answer::Ok)
                .answer(platform::Answer::Ok)
                .answer(platform::Answer::Ok);
            ui.btnStart->click();
        });
        steuer(form()).btnGenerieren->click();
        QCOMPARE(fenster.anzahl, 1);
        const QString rückstrich = QStringLiteral("+:\\2004\\a\\b.jpg");
        const QString langerName = QStringLiteral("+:\\2004\\") + lang;
        QCOMPARE(liste, (QStringList{rückstrich, QStringLiteral("+:\\2004\\gut.jpg"), langerName}));
        QCOMPARE(script().texts(),
                 (QStringList{maintenance::GenerierungsLauf::fehlerText(rückstrich, t(1476)),
                              maintenance::GenerierungsLauf::fehlerText(
                                  langerName, t(1477) + QStringLiteral("255")),
                              t(1441) + crlf + t(1478) + QStringLiteral("2")}));
        QCOMPARE(neueSätze(m_lauf->album()).size(), 1);
        QVERIFY(neueSätze(m_lauf->album()).first().startsWith("+:\\2004\\gut.jpg|2004|"));
    }

    // Start with nothing in the list: the message, no record, the window
    // stays open.
    void startWithEmptyList() {
        starte();
        bool offen = false;
        BeiModal fenster(QStringLiteral("NeueDatensätzeGenerieren"), [&](QWidget* w) {
            auto* f = static_cast<NeueDatensätzeGenerieren*>(w);
            const GenerierenUi ui(*f);
            script().answer(platform::Answer::Ok);
            ui.btnStart->click();
            offen = f->isVisible();
            ui.btnAbbrechen->click();
        });
        steuer(form()).btnGenerieren->click();
        QCOMPARE(fenster.anzahl, 1);
        QVERIFY(offen);
        QCOMPARE(script().texts(), QStringList{t(1442)});
        QVERIFY(neueSätze(m_lauf->album()).isEmpty());
    }
};

QTEST_MAIN(NeueDatensaetzeTest)
#include "tst_neuedatensaetze.moc"
