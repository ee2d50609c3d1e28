// The key table type: its modifier rules, the order in which rows are tried,
// the state conditions, and the key a help line hands on; the dispatcher that
// runs a command's handler; then, for the viewer's and the slide show's
// tables, that every help line's key reaches the command of that line and
// that the key-help windows show exactly the table's help lines.
#include "commands/befehlsverteiler.h"
#include "commands/tastentabelle.h"
#include "slideshow/tasten.h"
#include "viewer/befehle.h"

#include <QTest>

#include <array>
#include <set>

using commands::Tastentabelle;
using commands::Tastenzeile;

namespace {

enum class Cmd { Keiner, A, B, C, D };

// Which of the eight modifier states (bit n: state n) a rule lets through.
unsigned durchgelassen(commands::Umschaltregel regel) {
    unsigned maske = 0;
    for (int shift = 0; shift < 8; ++shift)
        if (regel.passt(shift))
            maske |= 1u << shift;
    return maske;
}

// Reaches each command at most once and has a wildcard row guarded by state
// bit 1 ahead of the others, like the viewer's empty album.
constexpr std::array kZeilen{
    Tastenzeile<Cmd>{.taste = 'X',
                     .umschalt = commands::genau(2),
                     .befehl = Cmd::A,
                     .verbraucht = true,
                     .hilfe = 11},
    Tastenzeile<Cmd>{.taste = commands::jedeTaste, .braucht = 1, .befehl = Cmd::Keiner},
    Tastenzeile<Cmd>{.taste = 'Y', .verbietet = 2, .befehl = Cmd::B, .hilfe = 12},
    Tastenzeile<Cmd>{.taste = 'Y', .umschalt = commands::genau(1), .befehl = Cmd::C},
    Tastenzeile<Cmd>{.taste = 'Y', .umschalt = commands::genau(1), .befehl = Cmd::D},
};
constexpr Tastentabelle<Cmd> kTabelle{kZeilen, Cmd::D};

} // namespace

Q_DECLARE_METATYPE(Cmd)

class TastentabelleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modifierRules() {
        using namespace commands;
        QCOMPARE(durchgelassen(beliebig), 0xFFu);
        QCOMPARE(durchgelassen(genau(0)), 0x01u);
        QCOMPARE(durchgelassen(genau(2)), 0x04u);
        QCOMPARE(durchgelassen(andersAls(4)), 0xEFu);
        // Ctrl and Alt, whatever Shift: states 6 and 7.
        QCOMPARE(durchgelassen(bits(6)), 0xC0u);
        QCOMPARE(beliebig.zumSenden(), 0);
        QCOMPARE(genau(4).zumSenden(), 4);
        QCOMPARE(andersAls(1).zumSenden(), 0);
        QCOMPARE(bits(6).zumSenden(), 6);
    }

    void firstMatchingRowDecides_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("shift");
        QTest::addColumn<unsigned>("zustand");
        QTest::addColumn<Cmd>("befehl");
        QTest::newRow("row ahead of the wildcard") << int('X') << 2 << 1u << Cmd::A;
        QTest::newRow("wildcard with its state bit") << int('Y') << 0 << 1u << Cmd::Keiner;
        QTest::newRow("wildcard without its state bit") << int('Y') << 0 << 0u << Cmd::B;
        QTest::newRow("forbidden state bit skips the row") << int('Y') << 0 << 2u << Cmd::D;
        QTest::newRow("earlier of two equal rows") << int('Y') << 1 << 2u << Cmd::C;
        QTest::newRow("wrong modifiers, no other row") << int('X') << 3 << 0u << Cmd::D;
        QTest::newRow("unknown key") << int('Q') << 0 << 0u << Cmd::D;
    }
    void firstMatchingRowDecides() {
        QFETCH(int, taste);
        QFETCH(int, shift);
        QFETCH(unsigned, zustand);
        QFETCH(Cmd, befehl);
        QCOMPARE(kTabelle.befehlFür(taste, shift, zustand), befehl);
    }

    void consumedAndHelpRowOfTheCommandsFirstRow() {
        QVERIFY(kTabelle.verbraucht(Cmd::A));
        QCOMPARE(kTabelle.hilfe(Cmd::A), 11);
        QVERIFY(!kTabelle.verbraucht(Cmd::B));
        QCOMPARE(kTabelle.hilfe(Cmd::B), 12);
        QCOMPARE(kTabelle.ersteZeile(Cmd::C), &kZeilen[3]);
        // A command that only the fallback reaches has no row.
        constexpr Tastentabelle<Cmd> ohne{std::span(kZeilen).first(2), Cmd::D};
        QCOMPARE(ohne.ersteZeile(Cmd::D), nullptr);
        QVERIFY(!ohne.verbraucht(Cmd::D));
        QCOMPARE(ohne.hilfe(Cmd::D), 0);
    }

    // A help line hands on the key of its command's first row with the
    // modifiers that row asks for; that key must come back to the command.
    void viewerHelpLinesReachTheirCommand() {
        int zeilen = 0;
        for (const auto& zeile : viewer::tastentabelle().zeilen()) {
            if (zeile.hilfe == 0)
                continue;
            const auto* erste = viewer::tastentabelle().ersteZeile(zeile.befehl);
            QCOMPARE(erste->hilfe, zeile.hilfe);
            QCOMPARE(viewer::befehlFür(erste->taste, erste->umschalt.zumSenden(), false, false),
                     zeile.befehl);
            ++zeilen;
        }
        QVERIFY(zeilen > 0);
    }
    // A consuming command has its key code set to 0 before its handler runs;
    // a handler may consume the key itself; a command without a handler does
    // nothing, but still consumes its key when its row says so.
    void theDispatcherRunsTheCommandsHandler() {
        QStringList ablauf;
        const commands::Befehlsverteiler<Cmd> verteiler(
            kTabelle,
            {{Cmd::A, [&](int& keyCode) { ablauf << QStringLiteral("A %1").arg(keyCode); }},
             {Cmd::B,
              [&](int& keyCode) {
                  ablauf << QStringLiteral("B %1").arg(keyCode);
                  keyCode = 0;
              }},
             {Cmd::C, [&](int& keyCode) { ablauf << QStringLiteral("C %1").arg(keyCode); }}});
        int taste = 'X';
        verteiler.ausführen(Cmd::A, taste);
        QCOMPARE(taste, 0);
        taste = 'Y';
        verteiler.ausführen(Cmd::B, taste);
        QCOMPARE(taste, 0);
        taste = 'Y';
        verteiler.ausführen(Cmd::C, taste);
        QCOMPARE(taste, int('Y'));
        taste = 'Z';
        verteiler.ausführen(Cmd::D, taste);
        QCOMPARE(taste, int('Z'));
        QCOMPARE(ablauf, (QStringList{"A 0", "B 89", "C 89"}));
    }

    // The key-help windows' lines: each key line hands on a key that reaches
    // the command whose help text it shows, and together they show every
    // help row of the table, each once.
    void viewerHelpWindowShowsTheTable() {
        std::set<int> texte;
        for (const commands::Hilfeeintrag& z : viewer::hilfezeilen()) {
            if (z.hinweis)
                continue;
            QVERIFY2(texte.insert(z.text).second, z.name);
            QCOMPARE(viewer::hilfeZeile(viewer::befehlFür(z.taste, z.shift, false, false)), z.text);
        }
        std::set<int> tabelle;
        for (const auto& zeile : viewer::tastentabelle().zeilen())
            if (zeile.hilfe)
                tabelle.insert(zeile.hilfe);
        QCOMPARE(texte, tabelle);
    }
    void slideshowHelpWindowShowsTheTable() {
        std::set<int> texte;
        for (const commands::Hilfeeintrag& z : slideshow::hilfezeilen()) {
            QVERIFY2(!z.hinweis, z.name);
            QVERIFY2(texte.insert(z.text).second, z.name);
            const slideshow::Befehl befehl = slideshow::befehlFür(z.taste, z.shift, false);
            QCOMPARE(slideshow::tastentabelle().hilfe(befehl), z.text);
        }
        std::set<int> tabelle;
        for (const auto& zeile : slideshow::tastentabelle().zeilen())
            if (zeile.hilfe)
                tabelle.insert(zeile.hilfe);
        QCOMPARE(texte, tabelle);
    }

    void slideshowHelpLinesReachTheirCommand() {
        int zeilen = 0;
        for (const auto& zeile : slideshow::tastentabelle().zeilen()) {
            if (zeile.hilfe == 0)
                continue;
            const auto* erste = slideshow::tastentabelle().ersteZeile(zeile.befehl);
            QCOMPARE(erste->hilfe, zeile.hilfe);
            QCOMPARE(slideshow::befehlFür(erste->taste, erste->umschalt.zumSenden(), false),
                     zeile.befehl);
            ++zeilen;
        }
        QVERIFY(zeilen > 0);
    }
};

QTEST_APPLESS_MAIN(TastentabelleTest)
#include "tst_tastentabelle.moc"
