// The viewer's key map: every key code with every modifier state, with and
// without a loaded video and with an empty album, against a table of rows
// written out key by key; then the consumed keys and the key help rows.

#include "viewer/befehle.h"

#include <QStringList>
#include <QTest>

#include <optional>
#include <vector>

using viewer::Befehl;

namespace {

// The names are picked by the command's number, so they must stand in the order of the enum. A new
// command needs its name at the same position, or failure messages name the wrong one.
const char* name(Befehl b) {
    static const char* const names[] = {
        "Nichts",           "Export",           "Import",        "ErsterDatensatz",
        "LetzterDatensatz", "ZoomOut",          "Vorheriges",    "Naechstes",
        "LinksSchieben",    "RechtsSchieben",   "HochSchieben",  "RunterSchieben",
        "ProgrammEnde",     "ZoomIn",           "Listenfenster", "Details",
        "AutomatikStarten", "AutomatikStoppen", "NeueSuche",     "Mauszeiger",
        "KommentarEin",     "KommentarAus",     "Werte",         "Position",
        "LupeScharf",       "LupeAus",          "Scharf",        "Unscharf",
        "Version"};
    return names[int(b)];
}

// The shift state is a sum of bits: 1 for Shift, 2 for Ctrl, 4 for Alt. Genau wants exactly the
// state n, AndersAls any state but n, Beliebig takes all of them, and StrgUndAlt wants both bits
// and ignores Shift.
enum class Regel { Genau, Beliebig, AndersAls, StrgUndAlt };
enum class Bedingung { Keine, KeinVideo };

// One row ties a key and a modifier rule to the expected command, to whether the key is consumed,
// and to its line in the key help, where 0 means none. For Beliebig and StrgUndAlt n is not looked
// at.
struct Zeile {
    int taste;
    Regel regel;
    int n; // the N of Genau and AndersAls
    Bedingung bedingung;
    Befehl befehl;
    bool verbraucht;
    int hilfe;
};

// The map as a table, one row per key and modifier rule.
const std::vector<Zeile>& tabelle() {
    using enum Regel;
    using B = Befehl;
    constexpr auto kein = Bedingung::Keine;
    constexpr auto ohneVideo = Bedingung::KeinVideo;
    static const std::vector<Zeile> t = {
        {75, Genau, 2, kein, B::Export, true, 1066},
        {73, Genau, 2, kein, B::Import, true, 1068},
        {36, Beliebig, 0, kein, B::ErsterDatensatz, true, 0},
        {35, Beliebig, 0, kein, B::LetzterDatensatz, true, 0},
        {112, Beliebig, 0, ohneVideo, B::ZoomOut, true, 1052},
        {113, Beliebig, 0, kein, B::Vorheriges, true, 1053},
        {37, Genau, 4, kein, B::Vorheriges, true, 1053},
        {37, Genau, 1, kein, B::LinksSchieben, false, 0},
        {114, Beliebig, 0, kein, B::Naechstes, true, 1054},
        {39, Genau, 4, kein, B::Naechstes, true, 1054},
        {39, Genau, 1, kein, B::RechtsSchieben, false, 0},
        {38, Genau, 1, kein, B::HochSchieben, false, 0},
        {40, Genau, 1, kein, B::RunterSchieben, false, 0},
        {115, Genau, 4, kein, B::ProgrammEnde, false, 1061},
        {115, AndersAls, 4, ohneVideo, B::ZoomIn, true, 1055},
        {116, AndersAls, 1, kein, B::Listenfenster, true, 1056},
        {116, Genau, 1, kein, B::Details, true, 1075},
        {117, Genau, 2, kein, B::AutomatikStarten, false, 1058},
        {118, Beliebig, 0, kein, B::AutomatikStoppen, false, 1059},
        {119, Beliebig, 0, kein, B::NeueSuche, true, 1057},
        {120, Beliebig, 0, kein, B::Mauszeiger, true, 1060},
        {121, Beliebig, 0, kein, B::KommentarEin, false, 1062},
        {122, Beliebig, 0, kein, B::KommentarAus, false, 1063},
        {123, Beliebig, 0, kein, B::Werte, false, 1064},
        {66, Genau, 2, ohneVideo, B::Position, false, 1071},
        {90, Genau, 2, kein, B::LupeScharf, false, 1069},
        {79, Genau, 2, kein, B::LupeAus, false, 1070},
        {83, Genau, 2, ohneVideo, B::Scharf, false, 1072},
        {85, Genau, 2, ohneVideo, B::Unscharf, false, 1073},
        {86, StrgUndAlt, 0, kein, B::Version, false, 1074},
    };
    return t;
}

// Key, video condition and modifier rule must all agree. F4 (115) with state 5 fails the
// ProgrammEnde row, which wants exactly 4, but passes the ZoomIn row, which takes anything else;
// with a video loaded that row drops out too, and no command is left.
bool passt(const Zeile& z, int taste, int shift, bool video) {
    if (z.taste != taste)
        return false;
    if (z.bedingung == Bedingung::KeinVideo && video)
        return false;
    switch (z.regel) {
    case Regel::Genau:
        return shift == z.n;
    case Regel::AndersAls:
        return shift != z.n;
    case Regel::Beliebig:
        return true;
    case Regel::StrgUndAlt:
        // States 6 and 7 pass; 2 or 4 alone does not.
        return (shift & 2) != 0 && (shift & 4) != 0;
    }
    return false;
}

// The expected command, and whether more than one row matched (a fault of
// the table itself).
Befehl erwartet(int taste, int shift, bool video, bool leer, bool& mehrdeutig) {
    mehrdeutig = false;
    if (leer)
        return taste == 73 && shift == 2 ? Befehl::Import : Befehl::Nichts;
    std::optional<Befehl> gefunden;
    // The search goes on after a hit, since only a full pass can show that a second row matches as
    // well. The last match is the one returned, but the caller rejects such a result anyway.
    for (const Zeile& z : tabelle()) {
        if (!passt(z, taste, shift, video))
            continue;
        if (gefunden)
            mehrdeutig = true;
        gefunden = z.befehl;
    }
    return gefunden.value_or(Befehl::Nichts);
}

} // namespace

class BefehleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyKeyEveryStateAgainstTheTable() {
        QStringList fehler;
        // Two album states, two video states, 256 keys and 8 modifier states make 8192
        // combinations.
        for (int leer = 0; leer < 2; ++leer)
            for (int video = 0; video < 2; ++video)
                for (int taste = 0; taste < 256; ++taste)
                    for (int shift = 0; shift < 8; ++shift) {
                        bool mehrdeutig = false;
                        const Befehl soll = erwartet(taste, shift, video, leer, mehrdeutig);
                        // An ambiguous table makes the expectation worthless, so this stops the
                        // test at once, whereas wrong commands are gathered and reported together.
                        QVERIFY2(!mehrdeutig, "two rows of the table match one key");
                        const Befehl ist = viewer::befehlFür(taste, shift, video, leer);
                        if (ist != soll)
                            fehler << QStringLiteral(
                                          "key %1 shift %2 video %3 empty %4: %5, expected %6")
                                          .arg(taste)
                                          .arg(shift)
                                          .arg(video)
                                          .arg(leer)
                                          .arg(QLatin1String(name(ist)), QLatin1String(name(soll)));
                    }
        // Any entry fails the test, but only the first 20 are printed to keep the message
        // readable.
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.mid(0, 20).join(QLatin1Char('\n'))));
    }

    void consumedAndHelpRowFollowTheCommand() {
        for (const Zeile& z : tabelle()) {
            // Both functions know only the command, not the key. Rows that share a command, such
            // as F2 and Alt+Left for Vorheriges, must therefore agree on consumption and help
            // line.
            QVERIFY2(viewer::verbrauchtTaste(z.befehl) == z.verbraucht, name(z.befehl));
            QVERIFY2(viewer::hilfeZeile(z.befehl) == z.hilfe, name(z.befehl));
        }
        QVERIFY(!viewer::verbrauchtTaste(Befehl::Nichts));
        QCOMPARE(viewer::hilfeZeile(Befehl::Nichts), 0);
    }

    // The key help window replays these key codes and states for its lines;
    // each must reach the command of its own line.
    void helpLinesReachTheirOwnCommand_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("zeile");
        const struct {
            const char* name;
            int taste, shift, zeile;
        } rows[] = {
            {"F1", 112, 0, 1052},      {"F2", 113, 0, 1053},    {"F3", 114, 0, 1054},
            {"F4", 115, 0, 1055},      {"F5", 116, 0, 1056},    {"Shift+F5", 116, 1, 1075},
            {"Ctrl+F6", 117, 2, 1058}, {"F7", 118, 0, 1059},    {"F8", 119, 0, 1057},
            {"F9", 120, 0, 1060},      {"F10", 121, 0, 1062},   {"F11", 122, 0, 1063},
            {"F12", 123, 0, 1064},     {"Ctrl+B", 66, 2, 1071}, {"Ctrl+K", 75, 2, 1066},
            {"Ctrl+I", 73, 2, 1068},   {"Ctrl+Z", 90, 2, 1069}, {"Ctrl+O", 79, 2, 1070},
            {"Ctrl+S", 83, 2, 1072},   {"Ctrl+U", 85, 2, 1073}, {"Ctrl+Alt+V", 86, 6, 1074},
            {"Alt+F4", 115, 4, 1061},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.taste << r.shift << r.zeile;
    }
    void helpLinesReachTheirOwnCommand() {
        QFETCH(int, taste);
        QFETCH(int, shift);
        QFETCH(int, zeile);
        QCOMPARE(viewer::hilfeZeile(viewer::befehlFür(taste, shift, false, false)), zeile);
    }

    // These cases carry their expected command themselves and do not consult tabelle(), so a
    // mistake in the table cannot hide here. They sit mostly at the edges of the rules: one
    // modifier too many, a loaded video, an empty album.
    void namedCases_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("leer");
        // The command travels as a plain int, which Qt's test tables handle without further
        // declarations, and namedCases turns it back into a Befehl.
        QTest::addColumn<int>("befehl");
        const struct {
            const char* name;
            int taste, shift;
            bool video, leer;
            Befehl befehl;
        } rows[] = {
            {"Ctrl+Shift+K nothing", 75, 3, false, false, Befehl::Nichts},
            {"Alt+Shift+Left nothing", 37, 5, false, false, Befehl::Nichts},
            {"Ctrl+Left nothing", 37, 2, false, false, Befehl::Nichts},
            {"Ctrl+Shift+F6 nothing", 117, 3, false, false, Befehl::Nichts},
            {"F6 alone nothing", 117, 0, false, false, Befehl::Nichts},
            {"Ctrl+Alt+Shift+V version", 86, 7, false, false, Befehl::Version},
            {"Ctrl+Alt+V with video", 86, 6, true, false, Befehl::Version},
            {"Ctrl+V nothing", 86, 2, false, false, Befehl::Nichts},
            {"Shift+F1 zooms out", 112, 1, false, false, Befehl::ZoomOut},
            {"F1 with video nothing", 112, 0, true, false, Befehl::Nichts},
            {"F2 with video previous", 113, 0, true, false, Befehl::Vorheriges},
            {"Ctrl+F4 zooms in", 115, 2, false, false, Befehl::ZoomIn},
            {"Alt+F4 ends", 115, 4, false, false, Befehl::ProgrammEnde},
            {"Alt+F4 ends with video", 115, 4, true, false, Befehl::ProgrammEnde},
            {"Alt+Shift+F4 zooms in", 115, 5, false, false, Befehl::ZoomIn},
            {"Ctrl+Alt+F4 zooms in", 115, 6, false, false, Befehl::ZoomIn},
            {"Ctrl+Alt+F4 with video nothing", 115, 6, true, false, Befehl::Nichts},
            {"Ctrl+Shift+F5 list", 116, 3, false, false, Befehl::Listenfenster},
            {"Esc nothing", 27, 0, false, false, Befehl::Nichts},
            {"Ctrl+B with video nothing", 66, 2, true, false, Befehl::Nichts},
            {"Ctrl+S with video nothing", 83, 2, true, false, Befehl::Nichts},
            {"Ctrl+Z with video arms", 90, 2, true, false, Befehl::LupeScharf},
            {"empty album Ctrl+I imports", 73, 2, false, true, Befehl::Import},
            {"empty album Ctrl+I with video", 73, 2, true, true, Befehl::Import},
            {"empty album Ctrl+Shift+I nothing", 73, 3, false, true, Befehl::Nichts},
            {"empty album F3 nothing", 114, 0, false, true, Befehl::Nichts},
            {"empty album Alt+F4 nothing", 115, 4, false, true, Befehl::Nichts},
            {"empty album Ctrl+K nothing", 75, 2, false, true, Befehl::Nichts},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.taste << r.shift << r.video << r.leer << int(r.befehl);
    }
    void namedCases() {
        QFETCH(int, taste);
        QFETCH(int, shift);
        QFETCH(bool, video);
        QFETCH(bool, leer);
        QFETCH(int, befehl);
        const Befehl ist = viewer::befehlFür(taste, shift, video, leer);
        // On failure the message names the command that was returned; the row's name tells which
        // one was wanted.
        QVERIFY2(ist == Befehl(befehl), name(ist));
    }
};

// The key map consists of plain function calls on numbers, so the test runs without a display or a
// GUI application object.
QTEST_GUILESS_MAIN(BefehleTest)
#include "tst_befehle.moc"
