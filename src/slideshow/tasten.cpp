#include "slideshow/tasten.h"

#include "window/keys.h"

namespace slideshow {

Befehl befehlFuer(int keyCode, int shift, bool listeLeer) {
    namespace Key = platform::Key;
    using platform::Shift::AltMask;
    using platform::Shift::CtrlMask;
    using platform::Shift::ShiftMask;
    if (keyCode == Key::F4 && shift == AltMask)
        return Befehl::ProgrammEnde;
    if (listeLeer)
        return keyCode == Key::F1 ? Befehl::Hilfe : Befehl::Nichts;
    switch (keyCode) {
    case Key::PageUp:
    case Key::Home:
        return Befehl::Erstes;
    case Key::PageDown:
    case Key::End:
        return Befehl::Letztes;
    case Key::F1:
        return Befehl::ZoomOut;
    case Key::F2:
        return Befehl::Vorheriges;
    case Key::F3:
        return Befehl::Naechstes;
    case Key::F4:
        return Befehl::ZoomIn;
    case Key::F5:
        return Befehl::Liste;
    case Key::F6:
        return Befehl::AutomatikStarten;
    case Key::F7:
        return Befehl::AutomatikStoppen;
    case Key::F8:
        return Befehl::NeueShow;
    case Key::F9:
        return Befehl::Mauszeiger;
    case Key::F10:
        return Befehl::Werte;
    case Key::F11:
        return Befehl::Position;
    case Key::Left:
        return shift == AltMask     ? Befehl::Vorheriges
               : shift == ShiftMask ? Befehl::LinksSchieben
                                    : Befehl::Nichts;
    case Key::Right:
        return shift == AltMask     ? Befehl::Naechstes
               : shift == ShiftMask ? Befehl::RechtsSchieben
                                    : Befehl::Nichts;
    case Key::Up:
        return shift == ShiftMask ? Befehl::HochSchieben : Befehl::Nichts;
    case Key::Down:
        return shift == ShiftMask ? Befehl::RunterSchieben : Befehl::Nichts;
    default:
        break;
    }
    if (keyCode == Key::letter('Z'))
        return shift == CtrlMask ? Befehl::LupeScharf : Befehl::Nichts;
    if (keyCode == Key::letter('O'))
        return shift == CtrlMask ? Befehl::LupeAus : Befehl::Nichts;
    return Befehl::ListeVerbergen;
}

bool verbrauchtTaste(Befehl befehl) {
    switch (befehl) {
    case Befehl::Erstes:
    case Befehl::Letztes:
    case Befehl::ZoomOut:
    case Befehl::Vorheriges:
    case Befehl::Naechstes:
    case Befehl::ZoomIn:
    case Befehl::NeueShow:
    case Befehl::Mauszeiger:
        return true;
    default:
        return false;
    }
}

} // namespace slideshow
