// The record details window over the result set: the values of every column,
// its size with and without user-defined columns, the three states of the
// user-defined area with the remembered choices, the copy button, and the
// keys that close it and go on to the viewer.

#include "f5ui.h"
#include "viewerfixture.h"

#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "grid/datagridtext.h"
#include "jet/recordset.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/f5mehrerezeilen.h"
#include "window/twips.h"
#include "window/windowing.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <array>
#include <memory>

using namespace viewerfixture;
using viewer::F5MehrereZeilen;

namespace {

// Six user-defined columns, one more than the window has rows for.
const QStringList kNutzerSpalten = {"Anlass", "Mit Blank", "zeit", "Bewertung", "Fotograf", "Ziel"};

} // namespace

// Records what the window hands to the viewer.
struct ViewerProbe {
    QList<std::pair<int, int>> keys;
    QStringList calls;            // "key" and "refresh" in their order
    QList<bool> windowShownAtKey; // was a details window in view at the key
    std::function<void(int, int)> onKey;

    F5MehrereZeilen::Viewer hooks(QWidget* form1 = nullptr, bool fenstermodus = false) {
        F5MehrereZeilen::Viewer v;
        v.Form_KeyDown = [this](int& key, int& shift) {
            keys << std::pair{key, shift};
            calls << QStringLiteral("key");
            bool shown = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                shown = shown || (qobject_cast<F5MehrereZeilen*>(w) && w->isVisible());
            windowShownAtKey << shown;
            if (onKey)
                onKey(key, shift);
        };
        v.Image1Refresh = [this] { calls << QStringLiteral("refresh"); };
        v.fenstermodus = [fenstermodus] { return fenstermodus; };
        v.viewer = form1;
        return v;
    }
};

namespace {

// One key press (and its release) with the modifiers already held.
void drücke(QWidget* w, int qtKey, int modifiers) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(w, &release);
}

QList<F5MehrereZeilen*> offeneFenster() {
    QList<F5MehrereZeilen*> result;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<F5MehrereZeilen*>(w); f && f->isVisible())
            result << f;
    }
    return result;
}

} // namespace

class F5MehrereZeilenTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int serial = 0;
    std::unique_ptr<ListRun> run;
    std::array<QString, 5> gemerkt;
    ViewerProbe probe;

    F5MehrereZeilen::Felder felder() {
        return {&gemerkt[0], &gemerkt[1], &gemerkt[2], &gemerkt[3], &gemerkt[4]};
    }

    // Three records in search order: a.jpg with every value and an RTF
    // comment, b.jpg with Nulls and a plain-text comment, c.jpg without a
    // comment and date.
    void start(int sprache = 0, bool nutzerSpalten = true) {
        const QString folder = dir.filePath(QString::number(++serial));
        makeAlbum(folder, sprache, nutzerSpalten ? kNutzerSpalten : QStringList{});
        Zeile a = zeile(2004, QStringLiteral("a.jpg"), QStringLiteral("Bonn"));
        a.Kommentar = QStringLiteral("{\\rtf1\\ansi {\\b Fett} und normal}");
        Zeile b = zeile(2005, QStringLiteral("b.jpg"), QStringLiteral("Rom"));
        b.Situation = QVariant();
        b.BreitePixel = QVariant();
        b.Kommentar = QStringLiteral("Nur {Text}");
        Zeile c = zeile(2006, QStringLiteral("c.jpg"), QStringLiteral("Davos"));
        c.Kommentar = QVariant();
        c.DDatum = QVariant();
        if (nutzerSpalten) {
            a.extra = {"Reise", "eins", "früh", "5", "Ina", "Meer"};
            b.extra = {QVariant(), "zwei", QVariant(), "3", "Tom", QVariant()};
            c.extra = {"Fest", QVariant(), "spät", QVariant(), QVariant(), "Berg"};
        }
        addRows(folder, sprache, {a, b, c});
        const albumdb::AlbumNames n(sprache);
        run = std::make_unique<ListRun>(
            folder, QStringLiteral("SELECT * FROM [%1] ORDER BY [%2]").arg(n.table(), n.fileName()),
            sprache);
        if (nutzerSpalten)
            album::vadud().ND.ListNutzerdefinierteFelder = kNutzerSpalten;
        gemerkt = {};
        probe = {};
    }

    jet::Recordset* rs() { return run->form->rsDataGrid.get(); }

    void gotoRow(int row) {
        rs()->MoveFirst();
        rs()->Move(row);
    }

    std::unique_ptr<F5MehrereZeilen> fenster(QWidget* form1 = nullptr, bool fenstermodus = false) {
        return std::make_unique<F5MehrereZeilen>(rs(), felder(), probe.hooks(form1, fenstermodus));
    }

    // Opens the window modally as the viewer does and runs the step while it
    // is open; the window is closed afterwards whatever the step did.
    void öffnenUnd(const std::function<void(F5MehrereZeilen*)>& schritt) {
        QTimer::singleShot(0, this, [schritt] {
            const QList<F5MehrereZeilen*> offen = offeneFenster();
            QPointer<F5MehrereZeilen> f = offen.isEmpty() ? nullptr : offen.first();
            if (f)
                schritt(f);
            if (f && f->isVisible())
                f->close();
        });
        F5MehrereZeilen::oeffnen(rs(), felder(), probe.hooks());
    }

private Q_SLOTS:
    // The album is German; so is the form of its dates here.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        for (F5MehrereZeilen* f : offeneFenster())
            f->close();
        run.reset();
        platform::clearClipboard();
    }

    void standardWerte_data() {
        QTest::addColumn<int>("sprache");
        QTest::newRow("German album") << 0;
        QTest::newRow("English album") << 3000;
    }
    void standardWerte() {
        QFETCH(int, sprache);
        start(sprache);
        const QString jahr = sprache ? QStringLiteral("year") : QStringLiteral("Jahr");

        // A record with every value; the comment is RTF and shown formatted.
        gotoRow(0);
        auto f = fenster();
        QCOMPARE(f->windowTitle(), settings::text(1022));
        QCOMPARE(ui(*f).Label1->text(), jahr);
        const QList<std::pair<QLabel*, int>> labels = {
            {ui(*f).Label2, 1024},  {ui(*f).Label3, 1025}, {ui(*f).Label4, 1026},
            {ui(*f).Label5, 1027},  {ui(*f).Label6, 1028}, {ui(*f).Label7, 1029},
            {ui(*f).Label8, 1030},  {ui(*f).Label9, 1031}, {ui(*f).Label10, 1032},
            {ui(*f).Label13, 1106}, {ui(*f).Label14, 1107}};
        for (const auto& [label, id] : labels)
            QCOMPARE(label->text(), settings::text(id));
        QCOMPARE(ui(*f).txtJahr->text(), QStringLiteral("2004"));
        QCOMPARE(ui(*f).txtSituation->toPlainText(), QStringLiteral("Urlaub"));
        QCOMPARE(ui(*f).txtOrt->toPlainText(), QStringLiteral("Bonn"));
        QCOMPARE(ui(*f).txtLand->toPlainText(), QStringLiteral("Italien"));
        QCOMPARE(ui(*f).txtPersonen->toPlainText(), QStringLiteral("Ina Tom"));
        QCOMPARE(ui(*f).txtDateiname->toPlainText(), QStringLiteral("+:\\2004\\a.jpg"));
        QCOMPARE(ui(*f).txtSWF->text(), QStringLiteral("F"));
        QCOMPARE(ui(*f).txtBreitePixel->text(), QStringLiteral("800"));
        QCOMPARE(ui(*f).txtHoehePixel->text(), QStringLiteral("600"));
        QCOMPARE(ui(*f).txtDateinameKurz->text(), QStringLiteral("a.jpg"));
        QCOMPARE(ui(*f).txtDDatum->text(), QStringLiteral("05.03.2004"));
        QCOMPARE(ui(*f).RichTextBox1->toPlainText(), QStringLiteral("Fett und normal"));
        const QTextBlock block = ui(*f).RichTextBox1->document()->firstBlock();
        QVERIFY(block.begin().fragment().charFormat().fontWeight() > QFont::Normal);
        // Read-only on the button face.
        QVERIFY(ui(*f).txtJahr->isReadOnly());
        QVERIFY(ui(*f).txtOrt->isReadOnly());
        QVERIFY(ui(*f).RichTextBox1->isReadOnly());
        QCOMPARE(ui(*f).txtOrt->palette().color(QPalette::Base),
                 f->palette().color(QPalette::Button));

        // Nulls leave their boxes empty; a plain-text comment is its text.
        gotoRow(1);
        f = fenster();
        QCOMPARE(ui(*f).txtSituation->toPlainText(), QString());
        QCOMPARE(ui(*f).txtBreitePixel->text(), QString());
        QCOMPARE(ui(*f).txtOrt->toPlainText(), QStringLiteral("Rom"));
        QCOMPARE(ui(*f).RichTextBox1->toPlainText(), QStringLiteral("Nur {Text}"));

        gotoRow(2);
        f = fenster();
        QCOMPARE(ui(*f).RichTextBox1->toPlainText(), QString());
        QCOMPARE(ui(*f).txtDDatum->text(), QString());
        QCOMPARE(ui(*f).txtJahr->text(), QStringLiteral("2006"));
    }

    // A statement edited by hand may lack any column: the reader gives Null
    // for it (and for every column without a result set) instead of failing,
    // and the window leaves its box empty while it shows the others.
    void fehlendeSpalten() {
        const QString folder = dir.filePath(QString::number(++serial));
        makeAlbum(folder, 0);
        Zeile a = zeile(2004, QStringLiteral("a.jpg"), QStringLiteral("Bonn"));
        a.Kommentar = QStringLiteral("Nur Text");
        addRows(folder, 0, {a});
        run =
            std::make_unique<ListRun>(folder, QStringLiteral("SELECT Jahr, Kommentar FROM Vadud"));
        const viewer::Datensatzwerte werte(rs());
        QCOMPARE(werte.wert(QStringLiteral("Jahr")).toInt(), 2004);
        QCOMPARE(werte.text(QStringLiteral("Jahr")), QStringLiteral("2004"));
        QVERIFY(werte.wert(QStringLiteral("Ort")).isNull());
        QCOMPARE(werte.text(QStringLiteral("Ort")), QString());
        QVERIFY(viewer::Datensatzwerte(nullptr).wert(QStringLiteral("Jahr")).isNull());

        const auto f = fenster();
        QCOMPARE(ui(*f).txtJahr->text(), QStringLiteral("2004"));
        QCOMPARE(ui(*f).RichTextBox1->toPlainText(), QStringLiteral("Nur Text"));
        QCOMPARE(ui(*f).txtOrt->toPlainText(), QString());
        QCOMPARE(ui(*f).txtDateiname->toPlainText(), QString());
    }

    // Dates as the list window shows them, in the default locale's short
    // form with the year in full.
    void feldText_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("zahl");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "31.12.2001"
                                << "1,5";
        QTest::newRow("US English")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "12/31/2001"
            << "1.5";
    }
    void feldText() {
        QFETCH(QLocale, locale);
        QFETCH(QString, datum);
        QFETCH(QString, zahl);
        QLocale::setDefault(locale);
        QCOMPARE(viewer::feldText(QVariant()), QString());
        QCOMPARE(viewer::feldText(QVariant(qint64(-12))), QStringLiteral("-12"));
        QCOMPARE(viewer::feldText(QVariant(1.5)), zahl);
        const QVariant tag(QDate(2001, 12, 31));
        const QVariant mitternacht(QDateTime(QDate(2001, 12, 31), QTime(0, 0)));
        const QVariant mittag(QDateTime(QDate(2001, 12, 31), QTime(14, 5, 9)));
        QCOMPARE(viewer::feldText(tag), datum);
        QCOMPARE(viewer::feldText(mitternacht), datum);
        QCOMPARE(viewer::feldText(mittag), datum + QStringLiteral(" 14:05:09"));
        for (const QVariant& wert : {tag, mitternacht, mittag})
            QCOMPARE(viewer::feldText(wert), platform::gridDisplayText(wert));
        QCOMPARE(viewer::feldText(QVariant(QStringLiteral(" a b "))), QStringLiteral(" a b "));
    }

    void groesse_data() {
        QTest::addColumn<bool>("nutzerSpalten");
        QTest::addColumn<bool>("fenstermodus");
        QTest::addColumn<int>("hoeheTwips");
        QTest::newRow("user columns, full screen") << true << false << 9000;
        QTest::newRow("no user columns, full screen") << false << false << 5445;
        QTest::newRow("user columns, window mode") << true << true << 9000;
    }
    void groesse() {
        QFETCH(bool, nutzerSpalten);
        QFETCH(bool, fenstermodus);
        QFETCH(int, hoeheTwips);
        start(0, nutzerSpalten);
        QWidget form1;
        form1.setGeometry(70, 80, 500, 400);
        auto f = fenster(&form1, fenstermodus);
        QCOMPARE(f->height(), platform::twipsToPixelsY(hoeheTwips));
        QCOMPARE(f->width(), fenstermodus ? 500 : platform::twipsToPixelsX(9900));
        QCOMPARE(f->pos(), fenstermodus ? form1.pos() : QPoint(0, 0));
        QCOMPARE(ui(*f).btnNutzerdef->isVisibleTo(f.get()), nutzerSpalten);
        QCOMPARE(ui(*f).FrameNutzer->isVisibleTo(f.get()), nutzerSpalten);
        QCOMPARE(f->minimumSize(), f->maximumSize()); // a fixed border
        QVERIFY(!(f->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The date row ends inside the window without user columns.
        QVERIFY(ui(*f).txtDDatum->geometry().bottom() < f->height());
    }

    void nichtEingestellt() {
        start();
        auto f = fenster();
        QVERIFY(!f->hatGemerkteFelder());
        QCOMPARE(ui(*f).FrameNutzer->title(), settings::text(3070));
        QCOMPARE(ui(*f).btnNutzerdef->toolTip(), settings::text(3071));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(ui(*f).txtFeldname[i]->text(), settings::text(1111));
            QVERIFY(ui(*f).txtFeldname[i]->isVisibleTo(f.get()));
            QVERIFY(!ui(*f).cmbFeld[i]->isVisibleTo(f.get()));
            QCOMPARE(ui(*f).cmbFeld[i]->count(), 0);
            QCOMPARE(ui(*f).txtFeld[i]->text(), QString());
        }
    }

    void gemerkteSpalten() {
        start();
        gotoRow(1); // b.jpg: Anlass and Ziel are Null
        gemerkt = {"Anlass", "", "Mit Blank", "", "Fotograf"};
        auto f = fenster();
        QVERIFY(f->hatGemerkteFelder());
        f->gemerkteFelderZeigen();
        const QStringList namen = {"Anlass", "", "Mit Blank", "", "Fotograf"};
        const QStringList werte = {"", "", "zwei", "", "Tom"};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!ui(*f).cmbFeld[i]->isVisibleTo(f.get()));
            QVERIFY(ui(*f).txtFeldname[i]->isVisibleTo(f.get()));
            QCOMPARE(ui(*f).txtFeldname[i]->text(), namen[i]);
            QCOMPARE(ui(*f).txtFeld[i]->text(), werte[i]);
        }
    }

    void spaltenWaehlen() {
        start();
        gotoRow(0);
        gemerkt = {"Ziel", "", "", "", ""};
        auto f = fenster();
        f->gemerkteFelderZeigen();
        QCOMPARE(ui(*f).txtFeld[0]->text(), QStringLiteral("Meer"));

        ui(*f).btnNutzerdef->click();
        const QStringList sortiert = {"Anlass",    "Bewertung", "Fotograf",
                                      "Mit Blank", "zeit",      "Ziel"};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(ui(*f).cmbFeld[i]->isVisibleTo(f.get()));
            QVERIFY(!ui(*f).txtFeldname[i]->isVisibleTo(f.get()));
            QCOMPARE(ui(*f).txtFeld[i]->text(), QString());
            QCOMPARE(ui(*f).txtFeldname[i]->text(), QString());
            QCOMPARE(ui(*f).cmbFeld[i]->currentIndex(), -1);
            QStringList items;
            for (int k = 0; k < ui(*f).cmbFeld[i]->count(); ++k)
                items << ui(*f).cmbFeld[i]->itemText(k);
            QCOMPARE(items, sortiert);
        }
        // Filling the lists picked nothing: the remembered names stay.
        QCOMPARE(gemerkt[0], QStringLiteral("Ziel"));

        // Picking in list 3 sets row 3 only.
        ui(*f).cmbFeld[2]->setCurrentIndex(sortiert.indexOf("zeit"));
        QCOMPARE(gemerkt, (std::array<QString, 5>{"Ziel", "", "zeit", "", ""}));
        QCOMPARE(ui(*f).txtFeld[2]->text(), QStringLiteral("früh"));
        // The same column in a second row shows its value there too.
        ui(*f).cmbFeld[4]->setCurrentIndex(sortiert.indexOf("zeit"));
        QCOMPARE(ui(*f).txtFeld[4]->text(), QStringLiteral("früh"));

        // Another name in the same list replaces both; a Null empties the box.
        gotoRow(1);
        ui(*f).cmbFeld[2]->setCurrentIndex(sortiert.indexOf("Mit Blank"));
        QCOMPARE(ui(*f).txtFeld[2]->text(), QStringLiteral("zwei"));
        ui(*f).cmbFeld[2]->setCurrentIndex(sortiert.indexOf("Anlass"));
        QCOMPARE(gemerkt[2], QStringLiteral("Anlass"));
        QCOMPARE(ui(*f).txtFeld[2]->text(), QString());

        // The next opening shows the remembered choices at once; rows left
        // empty show an empty name and value.
        f.reset();
        gotoRow(0);
        f = fenster();
        f->gemerkteFelderZeigen();
        QCOMPARE(ui(*f).txtFeldname[0]->text(), QStringLiteral("Ziel"));
        QCOMPARE(ui(*f).txtFeld[0]->text(), QStringLiteral("Meer"));
        QCOMPARE(ui(*f).txtFeldname[1]->text(), QString());
        QCOMPARE(ui(*f).txtFeld[1]->text(), QString());
        QCOMPARE(ui(*f).txtFeldname[2]->text(), QStringLiteral("Anlass"));
        QCOMPARE(ui(*f).txtFeld[2]->text(), QStringLiteral("Reise"));
        QCOMPARE(ui(*f).txtFeldname[4]->text(), QStringLiteral("zeit"));
    }

    // Through the viewer's way of opening: remembered rows are filled before
    // the window is shown, and choosing without picking keeps them.
    void oeffnenMitGemerktenSpalten() {
        start();
        gotoRow(2);
        gemerkt = {"", "Anlass", "", "", ""};
        QString name, wert;
        bool listeSichtbar = true;
        öffnenUnd([&](F5MehrereZeilen* f) {
            name = ui(*f).txtFeldname[1]->text();
            wert = ui(*f).txtFeld[1]->text();
            listeSichtbar = ui(*f).cmbFeld[1]->isVisible();
            QVERIFY(f->isModal());
            ui(*f).btnNutzerdef->click();
        });
        QCOMPARE(name, QStringLiteral("Anlass"));
        QCOMPARE(wert, QStringLiteral("Fest"));
        QVERIFY(!listeSichtbar);
        QCOMPARE(gemerkt[1], QStringLiteral("Anlass"));

        // Without any remembered name the window opens in the not-set state.
        gemerkt = {};
        öffnenUnd([&](F5MehrereZeilen* f) { name = ui(*f).txtFeldname[0]->text(); });
        QCOMPARE(name, settings::text(1111));
    }

    void kopieren_data() {
        QTest::addColumn<QStringList>("markiert"); // boxes with a selection, in selection order
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("nothing selected") << QStringList{} << QString();
        QTest::newRow("txtFeld2 before txtOrt") << QStringList{"txtFeld2", "txtOrt"} << "ein";
        QTest::newRow("txtOrt before txtFeld2, selected later")
            << QStringList{"txtOrt", "txtFeld2"} << "ein";
        QTest::newRow("txtLand before txtOrt") << QStringList{"txtOrt", "txtLand"} << "Ita";
        QTest::newRow("txtDateinameKurz before the comment")
            << QStringList{"RichTextBox1", "txtDateinameKurz"} << "a.j";
        QTest::newRow("comment as plain text") << QStringList{"RichTextBox1"} << "Fet";
        QTest::newRow("comment before the pixel width")
            << QStringList{"txtBreitePixel", "RichTextBox1"} << "Fet";
        QTest::newRow("pixel width before the height")
            << QStringList{"txtHoehePixel", "txtBreitePixel"} << "800";
    }
    void kopieren() {
        QFETCH(QStringList, markiert);
        QFETCH(QString, erwartet);
        start();
        gotoRow(0);
        gemerkt = {"", "Mit Blank", "", "", ""};
        auto f = fenster();
        f->gemerkteFelderZeigen();
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));

        // Each selection is made with the focus in its box; the focus moves
        // on to the next box and at last to the button.
        for (const QString& box : markiert) {
            QWidget* w = f->findChild<QWidget*>(box);
            QVERIFY2(w, qPrintable(box));
            w->setFocus();
            QVERIFY(w->hasFocus());
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                line->setSelection(0, 3);
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
                QTextCursor c = plain->textCursor();
                c.setPosition(0);
                c.setPosition(3, QTextCursor::KeepAnchor);
                plain->setTextCursor(c);
            } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
                QTextCursor c = rich->textCursor();
                c.setPosition(0);
                c.setPosition(3, QTextCursor::KeepAnchor);
                rich->setTextCursor(c);
            }
        }
        platform::putTextOnClipboard(QStringLiteral("vorher"));
        QTest::mouseClick(ui(*f).btnMarkiertenText, Qt::LeftButton);
        QCOMPARE(ui(*f).btnMarkiertenText->text(), settings::text(3015));
        QCOMPARE(platform::clipboardText(), erwartet);
    }

    // Keys as the user presses them: a modifier goes down first, and that
    // alone closes the window; a key pressed while a modifier is held down
    // (since before the window opened) comes with it.
    void tasteSchliesst_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("gehalten");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shift");
        QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier) << false << 114 << 0;
        QTest::newRow("letter") << int(Qt::Key_X) << int(Qt::NoModifier) << false << 88 << 0;
        QTest::newRow("Shift alone")
            << int(Qt::Key_Shift) << int(Qt::NoModifier) << false << 16 << 1;
        QTest::newRow("Ctrl alone")
            << int(Qt::Key_Control) << int(Qt::NoModifier) << false << 17 << 2;
        QTest::newRow("C with Ctrl held")
            << int(Qt::Key_C) << int(Qt::ControlModifier) << true << 67 << 2;
        QTest::newRow("Alt+Right with Alt held")
            << int(Qt::Key_Right) << int(Qt::AltModifier) << true << 39 << 4;
    }
    void tasteSchliesst() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(bool, gehalten);
        QFETCH(int, code);
        QFETCH(int, shift);
        start();
        gotoRow(0);
        QPointer<F5MehrereZeilen> fenster;
        öffnenUnd([&](F5MehrereZeilen* f) {
            fenster = f;
            ui(*f).txtOrt->selectAll();
            if (gehalten)
                drücke(ui(*f).txtOrt, qtKey, modifiers);
            else
                QTest::keyClick(ui(*f).txtOrt, Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(probe.keys, (QList<std::pair<int, int>>{{code, shift}}));
        QCOMPARE(probe.windowShownAtKey, QList<bool>{false}); // closed before the viewer acts
        QCOMPARE(probe.calls, (QStringList{"key", "refresh"}));
        QVERIFY(fenster.isNull());                      // destroyed once closed
        QCOMPARE(platform::clipboardText(), QString()); // Ctrl+C copies nothing
    }

    // F5 pressed again in the window with Shift still held closes it, and
    // the viewer opens a fresh one on the current record while the first
    // is still on the stack; a key there closes that one too.
    void shiftF5OeffnetNeu() {
        start();
        gotoRow(0);
        QList<QString> gezeigt;
        int offenBeimZweiten = -1;
        probe.onKey = [&](int code, int shift) {
            if (code != 116 || shift != 1)
                return;
            gotoRow(1);
            QTimer::singleShot(0, this, [&] {
                const QList<F5MehrereZeilen*> offen = offeneFenster();
                offenBeimZweiten = int(offen.size());
                if (offen.isEmpty())
                    return;
                gezeigt << ui(*offen.first()).txtOrt->toPlainText();
                QTest::keyClick(ui(*offen.first()).txtJahr, Qt::Key_Escape);
            });
            F5MehrereZeilen::oeffnen(rs(), felder(), probe.hooks());
        };
        öffnenUnd([&](F5MehrereZeilen* f) {
            gezeigt << ui(*f).txtOrt->toPlainText();
            drücke(ui(*f).txtJahr, Qt::Key_F5, Qt::ShiftModifier);
        });
        QCOMPARE(offenBeimZweiten, 1); // only the fresh one in view
        QCOMPARE(gezeigt, (QList<QString>{"Bonn", "Rom"}));
        QCOMPARE(probe.keys, (QList<std::pair<int, int>>{{116, 1}, {27, 0}}));
        QVERIFY(offeneFenster().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int übrig = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            übrig += qobject_cast<F5MehrereZeilen*>(w) ? 1 : 0;
        QCOMPARE(übrig, 0);
    }

    void schliessfeld() {
        start();
        QPointer<F5MehrereZeilen> fenster;
        öffnenUnd([&](F5MehrereZeilen* f) {
            fenster = f;
            f->close();
        });
        QVERIFY(fenster.isNull());
        QVERIFY(probe.keys.isEmpty());
    }
};

QTEST_MAIN(F5MehrereZeilenTest)
#include "tst_f5mehrerezeilen.moc"
