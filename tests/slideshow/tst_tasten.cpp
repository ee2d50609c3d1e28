// The slide show's key map: which command a key with its modifiers reaches,
// and which commands consume their key.
#include "slideshow/tasten.h"
#include "window/keys.h"

#include <QTest>

using slideshow::Befehl;
namespace Key = platform::Key;

// Checks the slide show's key map as pure functions, with no window or picture. A table of key and
// modifier pairs runs through befehlFür as in a show with pictures, and the command expected there
// is then asked of verbrauchtTaste. A second test repeats key presses as in a show without
// pictures, where nearly all of them must reach no command. Registering Befehl with the meta-type
// system is what lets it travel as a column of the data table.
Q_DECLARE_METATYPE(Befehl)

namespace {

// Bits that add up to one modifier value: Alt with Shift is 4 | 1 = 5. The rows for F4 show that
// the value counts as a whole: 4 ends the program, while 5 zooms in like 0 and 2.
constexpr int Shift = 1, Strg = 2, Alt = 4;

class TastenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysReachTheirCommands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<Befehl>("befehl");
        QTest::addColumn<bool>("verbraucht");
        const struct {
            const char* name;
            int key, shift;
            Befehl befehl;
            // True where Form_KeyDown sets the key code to 0, as the F1 and F9 steps of the
            // running show's tests see it.
            bool verbraucht;
        } zeilen[] = {
            {"Page Up", Key::PageUp, 0, Befehl::Erstes, true},
            {"Ctrl+Home", Key::Home, Strg, Befehl::Erstes, true},
            {"Page Down", Key::PageDown, 0, Befehl::Letztes, true},
            {"End", Key::End, Shift, Befehl::Letztes, true},
            {"F1", Key::F1, 0, Befehl::ZoomOut, true},
            {"F2", Key::F2, 0, Befehl::Vorheriges, true},
            {"Alt+Left", Key::Left, Alt, Befehl::Vorheriges, true},
            {"Shift+Left", Key::Left, Shift, Befehl::LinksSchieben, false},
            {"Ctrl+Left does nothing", Key::Left, Strg, Befehl::Nichts, false},
            {"Left alone does nothing", Key::Left, 0, Befehl::Nichts, false},
            {"Shift+F3 like F3", Key::F3, Shift, Befehl::Naechstes, true},
            {"Alt+Right", Key::Right, Alt, Befehl::Naechstes, true},
            {"Alt+Shift+Right does nothing", Key::Right, Alt | Shift, Befehl::Nichts, false},
            {"Shift+Right", Key::Right, Shift, Befehl::RechtsSchieben, false},
            {"Shift+Up", Key::Up, Shift, Befehl::HochSchieben, false},
            {"Shift+Down", Key::Down, Shift, Befehl::RunterSchieben, false},
            {"Up alone does nothing", Key::Up, 0, Befehl::Nichts, false},
            {"F4", Key::F4, 0, Befehl::ZoomIn, true},
            {"Ctrl+F4", Key::F4, Strg, Befehl::ZoomIn, true},
            {"Alt+Shift+F4", Key::F4, Alt | Shift, Befehl::ZoomIn, true},
            {"Alt+F4", Key::F4, Alt, Befehl::ProgrammEnde, false},
            {"F5", Key::F5, 0, Befehl::Liste, false},
            {"F6", Key::F6, 0, Befehl::AutomatikStarten, false},
            {"Ctrl+F6", Key::F6, Strg, Befehl::AutomatikStarten, false},
            {"F7", Key::F7, 0, Befehl::AutomatikStoppen, false},
            {"F8", Key::F8, 0, Befehl::NeueShow, true},
            {"F9", Key::F9, 0, Befehl::Mauszeiger, true},
            {"F10", Key::F10, 0, Befehl::Werte, false},
            {"F11", Key::F11, 0, Befehl::Position, false},
            {"Ctrl+Z", Key::letter('Z'), Strg, Befehl::LupeScharf, false},
            {"Z alone does nothing", Key::letter('Z'), 0, Befehl::Nichts, false},
            {"Ctrl+Shift+Z does nothing", Key::letter('Z'), Strg | Shift, Befehl::Nichts, false},
            {"Ctrl+O", Key::letter('O'), Strg, Befehl::LupeAus, false},
            {"O alone does nothing", Key::letter('O'), 0, Befehl::Nichts, false},
            {"Esc hides the list", Key::Escape, 0, Befehl::ListeVerbergen, false},
            {"a letter hides the list", Key::letter('A'), 0, Befehl::ListeVerbergen, false},
            {"F12 hides the list", Key::F12, 0, Befehl::ListeVerbergen, false},
        };
        // The values must be streamed in the order and with the exact types of the addColumn
        // calls, as Qt checks them only at run time.
        for (const auto& z : zeilen)
            QTest::newRow(z.name) << z.key << z.shift << z.befehl << z.verbraucht;
    }
    void keysReachTheirCommands() {
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(Befehl, befehl);
        QFETCH(bool, verbraucht);
        // False stands for a show that has pictures.
        QCOMPARE(slideshow::befehlFür(key, shift, false), befehl);
        // Asked of the command alone, so rows that share a command must agree on this value.
        QCOMPARE(slideshow::verbrauchtTaste(befehl), verbraucht);
    }

    // Without pictures only F1 (with any modifiers: the help file) and
    // Alt+F4 act.
    void anEmptyShowHearsOnlyF1AndAltF4() {
        // The same key that zooms out over a picture gives the help here; modifiers are tried
        // singly, not combined.
        for (int shift : {0, Shift, Strg, Alt})
            QCOMPARE(slideshow::befehlFür(Key::F1, shift, true), Befehl::Hilfe);
        QCOMPARE(slideshow::befehlFür(Key::F4, Alt, true), Befehl::ProgrammEnde);
        // Z goes in with Ctrl because Z alone reaches no command even with pictures and would
        // prove nothing here. F4 goes in without Alt, the form that otherwise zooms in.
        for (int key : {Key::F2, Key::F3, Key::F4, Key::F5, Key::F6, Key::F7, Key::F8, Key::F9,
                        Key::F10, Key::F11, Key::PageUp, Key::Escape, Key::letter('Z')})
            QCOMPARE(slideshow::befehlFür(key, key == Key::letter('Z') ? Strg : 0, true),
                     Befehl::Nichts);
    }
};

} // namespace

// No application object is created, which is enough while the tests call only plain functions; a
// test that opens a widget would need QTEST_MAIN.
QTEST_APPLESS_MAIN(TastenTest)
#include "tst_tasten.moc"
