// The dialog that adds a user-defined column: what it takes as name and
// length, the statement the engine runs, the engine's refusal, and the new
// column in the main window's grid and in the main program's lists.

#include "pruvexfixture.h"

#include "album/criterialists.h"
#include "albumdb/albumschema.h"
#include "columnwidths/spaltenbreiten.h"
#include "fensterui.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/error.h"
#include "maintenance/form1.h"
#include "maintenance/nd.h"
#include "maintenance/ndregeln.h"
#include "maintenance/spaltenanlage.h"
#include "modalhilfe.h"
#include "scripteddialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pruvexfixture;
namespace nd = maintenance::nd;

namespace {

QStringList spalten(const QString& album, const QString& tabelle) {
    const auto db = jet::Database::open(album, {.readOnly = true});
    QStringList namen;
    for (const jet::FieldDef& feld : db->tableDef(tabelle).fields)
        namen << feld.name;
    return namen;
}

int spaltenLänge(const QString& album, const QString& tabelle, const QString& spalte) {
    const auto db = jet::Database::open(album, {.readOnly = true});
    for (const jet::FieldDef& feld : db->tableDef(tabelle).fields) {
        if (feld.name == spalte)
            return feld.type == jet::FieldType::Text ? feld.size : -feld.type;
    }
    return 0;
}

// The widths the grid shows, as the window notes them.
QStringList breiten(const platform::DataGrid& grid) {
    QStringList liste;
    columnwidths::SpaltenbreiteMerken(grid, liste);
    return liste;
}

QStringList gridSpalten(const platform::DataGrid& grid) {
    QStringList namen;
    for (int i = 0; i < grid.columnCount(); ++i)
        namen << grid.columnCaption(i);
    return namen;
}

} // namespace

class NDTest : public QObject {
    Q_OBJECT
    std::unique_ptr<GeladenerLauf> m_lauf;

    maintenance::Form1& form() { return m_lauf->form(); }
    ScriptedDialogs& script() { return m_lauf->script; }
    void starte(const QString& ini = QStringLiteral("-")) {
        m_lauf = std::make_unique<GeladenerLauf>(ini);
        QVERIFY(m_lauf->geladen);
    }

    // The column dialog from the main window's button, filled in and
    // confirmed; then whatever aktion does with the dialog still open.
    int anlegen(const QString& name, const QString& länge,
                const std::function<void(maintenance::ND&)>& danach = {}) {
        BeiModal dialog(QStringLiteral("ND"), [&](QWidget* w) {
            auto* nd = static_cast<maintenance::ND*>(w);
            steuerelement<QLineEdit>(*nd, QStringLiteral("txtFeldname"))->setText(name);
            steuerelement<QLineEdit>(*nd, QStringLiteral("txtLänge"))->setText(länge);
            steuerelement<QPushButton>(*nd, QStringLiteral("btnOK"))->click();
            if (nd->isVisible()) {
                if (danach)
                    danach(*nd);
                steuerelement<QPushButton>(*nd, QStringLiteral("btnAbbrechen"))->click();
            }
        });
        steuer(form()).btnNutzerdefinierteFelderAnlegen->click();
        return dialog.anzahl;
    }

private Q_SLOTS:
    void cleanup() { m_lauf.reset(); }

    void lengths_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("länge"); // 0: refused
        for (const auto& [eingabe, länge] :
             std::initializer_list<std::pair<const char*, int>>{{"1", 1},
                                                                {"50", 50},
                                                                {"255", 255},
                                                                {" 50 ", 50},
                                                                {"050", 50},
                                                                {"0", 0},
                                                                {"256", 0},
                                                                {"50a", 0},
                                                                {"5e1", 0},
                                                                {"", 0},
                                                                {"+50", 0},
                                                                {"-1", 0},
                                                                {"&H1F", 0},
                                                                {"1,5", 0},
                                                                {"5 0", 0},
                                                                {"99999999999999999999", 0},
                                                                {"٥٠", 0}})
            QTest::newRow(eingabe) << QString::fromUtf8(eingabe) << länge;
    }
    void lengths() {
        QFETCH(QString, eingabe);
        QFETCH(int, länge);
        QCOMPARE(nd::feldlänge(eingabe).value_or(0), länge);
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ergebnis");
        const int gut = int(nd::Name::Gut), leer = int(nd::Name::Leer),
                  verboten = int(nd::Name::Verboten), standard = int(nd::Name::Standard);
        QTest::newRow("plain") << "Anlass" << gut;
        QTest::newRow("blank inside, umlaut") << "Größe der Gruppe" << gut;
        QTest::newRow("64 characters") << QString(64, QLatin1Char('x')) << gut;
        QTest::newRow("65 characters") << QString(65, QLatin1Char('x')) << verboten;
        QTest::newRow("empty") << "" << leer;
        QTest::newRow("closing bracket") << "x] TEXT(10), [y" << verboten;
        QTest::newRow("opening bracket") << "a[b" << verboten;
        QTest::newRow("dot") << "a.b" << verboten;
        QTest::newRow("exclamation mark") << "a!b" << verboten;
        QTest::newRow("backtick") << "a`b" << verboten;
        QTest::newRow("double quote") << "a\"b" << verboten;
        QTest::newRow("apostrophe") << "a'b" << verboten;
        QTest::newRow("tab") << "a\tb" << verboten;
        QTest::newRow("line break") << "a\nb" << verboten;
        QTest::newRow("German standard, other case") << "jahr" << standard;
        QTest::newRow("English standard") << "Filename" << standard;
        QTest::newRow("marker") << "MERKER" << standard;
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(int, ergebnis);
        QCOMPARE(int(nd::feldnamePrüfen(nd::feldname(name))), ergebnis);
    }

    // The name is taken without blanks around it and bracketed by the
    // engine; the length goes in as the number.
    void statement() {
        QCOMPARE(nd::feldname(QStringLiteral("  Anlass \t")), QStringLiteral("Anlass"));
        QCOMPARE(nd::anweisung(QStringLiteral("EVadud"), QStringLiteral("Anlass"), 50),
                 QStringLiteral("ALTER TABLE [EVadud] ADD COLUMN [Anlass] TEXT(50);"));
        QVERIFY_THROWS_EXCEPTION(jet::JetError,
                                 nd::anweisung(QStringLiteral("Vadud"), QStringLiteral("a]b"), 5));
    }

    // The change itself, without the window: the connection is let go and
    // opened afresh before the statement and once more after it, so that it
    // sees the new column; a statement the engine refuses leaves the
    // connection open and the table as it was; an album that cannot be
    // opened is reported as no connection.
    void columnOnAFreshConnection() {
        struct Fall {
            const char* name;
            int sprache;
            QString spalte;
            bool albumDa;
            long fehler; // 0: added
            int loslassen;
        };
        const Fall fälle[] = {
            {"German album", 0, QStringLiteral("Anlass"), true, 0, 2},
            {"English album", 3000, QStringLiteral("Occasion"), true, 0, 2},
            {"existing column", 0, QStringLiteral("jahr"), true, -1, 1},
            {"no album", 0, QStringLiteral("Anlass"), false, jet::Err::ObjectNotSet, 1},
        };
        for (const Fall& fall : fälle) {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            albumdb::AlbumContext kontext;
            kontext.programFolder = dir.path();
            kontext.sprache = fall.sprache;
            if (fall.albumDa)
                albumdb::createAlbumDatabase(kontext.albumFile(), fall.sprache);
            const std::unique_ptr<jet::Workspace> ws = jet::Workspace::create();
            jet::Database* db =
                fall.albumDa ? ws->openDatabase(kontext.albumFile(), false, false) : nullptr;
            int losgelassen = 0;
            maintenance::SpaltenAnlage::Umgebung umgebung;
            umgebung.album = kontext;
            umgebung.ws = ws.get();
            umgebung.db = &db;
            umgebung.loslassen = [&] {
                ++losgelassen;
                if (db)
                    ws->closeDatabase(db);
                db = nullptr;
            };
            long fehler = 0;
            try {
                maintenance::SpaltenAnlage(umgebung).anlegen(fall.spalte, 30);
            } catch (const jet::JetError& e) {
                fehler = e.number();
            }
            QCOMPARE(losgelassen, fall.loslassen);
            if (fall.fehler == 0) {
                QCOMPARE(fehler, 0L);
                QVERIFY(db);
                bool gefunden = false;
                for (const jet::FieldDef& feld : db->tableDef(kontext.names().table()).fields)
                    gefunden = gefunden || (feld.name == fall.spalte && feld.size == 30);
                QVERIFY2(gefunden, fall.name);
            } else if (fall.fehler > 0) {
                QCOMPARE(fehler, fall.fehler);
                QVERIFY(!db);
            } else {
                QVERIFY2(fehler != 0 && fehler != jet::Err::ObjectNotSet, fall.name);
                QVERIFY(db);
                QCOMPARE(db->tableDef(kontext.names().table()).fields.size(), 13);
            }
        }
    }

    // The lengths 1, 50 and 255 make text columns of that size; the grid
    // shows the new column after the reset, and the main program finds it
    // among the album's user-defined columns.
    void addsColumns() {
        starte();
        const std::pair<QString, int> fälle[] = {{QStringLiteral("Eins"), 1},
                                                 {QStringLiteral("Fünfzig"), 50},
                                                 {QStringLiteral("Voll"), 255}};
        for (const auto& [name, länge] : fälle) {
            QCOMPARE(anlegen(QStringLiteral(" ") + name, QString::number(länge)), 1);
            QCOMPARE(spaltenLänge(m_lauf->album(), QStringLiteral("Vadud"), name), länge);
        }
        QVERIFY(script().shown().isEmpty());
        QVERIFY(form().zustand().db);
        const QStringList grid = gridSpalten(*steuer(form()).DBGrid1);
        for (const auto& [name, länge] : fälle)
            QVERIFY2(grid.contains(name), qPrintable(grid.join(u',')));

        const album::NDLists lists =
            album::readUserDefinedColumns(*form().zustand().db, albumdb::AlbumNames(0));
        QCOMPARE(lists.ListNutzerdefinierteFelder, (QStringList{"Eins", "Fünfzig", "Voll"}));
        QCOMPARE(lists.ListDatenTyp, (QStringList(3, QString::number(jet::FieldType::Text))));
    }

    // Refused entries: the message, the dialog stays with what was typed,
    // and nothing changes; cancelling afterwards adds nothing either.
    void refusedEntries() {
        starte();
        const QStringList vorher = spalten(m_lauf->album(), QStringLiteral("Vadud"));
        struct Fall {
            QString name, länge;
            int text;
        };
        const Fall fälle[] = {
            {QString(), QStringLiteral("50"), 1369},
            {QStringLiteral("x] TEXT(10), [y"), QStringLiteral("10"), 1466},
            {QStringLiteral("Anlass"), QStringLiteral("5e1"), 1370},
            {QStringLiteral("Anlass"), QStringLiteral("256"), 1370},
            {QStringLiteral("Anlass"), QString(), 1370},
            {QStringLiteral("Filename"), QStringLiteral("20"), 1467},
        };
        for (const Fall& fall : fälle) {
            bool blieb = false;
            script().answer(platform::Answer::Ok);
            QCOMPARE(
                anlegen(
                    fall.name, fall.länge,
                    [&](maintenance::ND& nd) {
                        blieb =
                            steuerelement<QLineEdit>(nd, QStringLiteral("txtFeldname"))->text() ==
                                fall.name &&
                            steuerelement<QLineEdit>(nd, QStringLiteral("txtLänge"))->text() ==
                                fall.länge;
                    }),
                1);
            QVERIFY2(blieb, qPrintable(fall.name));
            QCOMPARE(script().shown().last().text, t(fall.text));
        }
        QCOMPARE(script().shown().size(), int(std::size(fälle)));
        QCOMPARE(spalten(m_lauf->album(), QStringLiteral("Vadud")), vorher);
    }

    // A name the table has already, in any case: the engine's error with
    // its number and text, the dialog stays open.
    void existingNameIsTheEnginesToRefuse() {
        starte();
        QCOMPARE(anlegen(QStringLiteral("Anlass"), QStringLiteral("20")), 1);
        const QStringList vorher = spalten(m_lauf->album(), QStringLiteral("Vadud"));
        bool blieb = false;
        script().answer(platform::Answer::Ok);
        QCOMPARE(anlegen(QStringLiteral("ANLASS"), QStringLiteral("30"),
                         [&](maintenance::ND&) { blieb = true; }),
                 1);
        QVERIFY(blieb);
        QCOMPARE(script().shown().size(), 1);
        QVERIFY2(script().shown().first().text.startsWith(QStringLiteral("Errornumber=")),
                 qPrintable(script().shown().first().text));
        QVERIFY(script().shown().first().text.contains(QStringLiteral("\r\nErrortext=")));
        QCOMPARE(spalten(m_lauf->album(), QStringLiteral("Vadud")), vorher);
        QCOMPARE(spaltenLänge(m_lauf->album(), QStringLiteral("Vadud"), QStringLiteral("Anlass")),
                 20);
        // The grid is back on a db that works.
        QVERIFY(gridSpalten(*steuer(form()).DBGrid1).contains(QStringLiteral("Anlass")));
    }

    // The dialog closes the album and with it the grid's recordset: the grid
    // comes back with the widths it had, a width the user set included, and
    // Kommentar and DateinameKurz still hidden; the new column is added with
    // a width of its own.
    void theGridKeepsItsLayout() {
        starte();
        platform::DataGrid& grid = *steuer(form()).DBGrid1;
        grid.setColumnWidth(2, 1725);
        const QStringList vorher = breiten(grid);
        QCOMPARE(vorher.size(), 13);
        QCOMPARE(vorher.mid(8, 2), (QStringList{"0", "0"}));
        QCOMPARE(anlegen(QStringLiteral("Anlass"), QStringLiteral("20")), 1);
        QVERIFY(script().shown().isEmpty());
        const QStringList nachher = breiten(grid);
        QCOMPARE(nachher.size(), 14);
        QCOMPARE(nachher.mid(0, 13), vorher);
        QVERIFY(nachher.at(13).toInt() > 0);
        QCOMPARE(grid.columnWidth(8), 0.0);
        QCOMPARE(grid.columnWidth(9), 0.0);
    }

    // On an English album the table is EVadud.
    void englishAlbum() {
        starte(QStringLiteral("1"));
        QCOMPARE(anlegen(QStringLiteral("Occasion"), QStringLiteral("40")), 1);
        QVERIFY(script().shown().isEmpty());
        QCOMPARE(
            spaltenLänge(m_lauf->album(), QStringLiteral("EVadud"), QStringLiteral("Occasion")),
            40);
        QVERIFY(gridSpalten(*steuer(form()).DBGrid1).contains(QStringLiteral("Occasion")));
    }

    // After check 3 its scratch recordset lives on db: the dialog closes db
    // all the same, and the program goes on with it.
    void afterCheck3() {
        starte();
        steuer(form()).btnPrüfen3->click();
        QVERIFY(form().zustand().rstTempHaken);
        QCOMPARE(anlegen(QStringLiteral("Anlass"), QStringLiteral("20")), 1);
        QVERIFY(!form().zustand().rstTempHaken);
        steuer(form()).btnPrüfen3->click();
        QVERIFY(gridSpalten(*steuer(form()).DBGrid1).contains(QStringLiteral("Anlass")));
    }
};

QTEST_MAIN(NDTest)
#include "tst_nd.moc"
