#include "befehle.h"

#include "window/keys.h"

namespace viewer {

namespace {

namespace K = platform::Key;

constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// A key that acts only with the modifier state exactly Ctrl: Ctrl+Shift+K
// does nothing.
Befehl mitStrg(int shift, Befehl befehl) {
    return shift == kCtrl ? befehl : Befehl::Nichts;
}

// The commands that a loaded video switches off.
Befehl ohneVideo(bool videoGeladen, Befehl befehl) {
    return videoGeladen ? Befehl::Nichts : befehl;
}

} // namespace

Befehl befehlFuer(int keyCode, int shift, bool videoGeladen, bool datenbankLeer) {
    if (datenbankLeer)
        return keyCode == 'I' ? mitStrg(shift, Befehl::Import) : Befehl::Nichts;

    if (keyCode == 'K')
        return mitStrg(shift, Befehl::Export);
    if (keyCode == 'I')
        return mitStrg(shift, Befehl::Import);

    switch (keyCode) {
    case K::Home:
        return Befehl::ErsterDatensatz;
    case K::End:
        return Befehl::LetzterDatensatz;
    case K::F1:
        return ohneVideo(videoGeladen, Befehl::ZoomOut);
    case K::F2:
        return Befehl::Vorheriges;
    case K::Left:
        return shift == kAlt     ? Befehl::Vorheriges
               : shift == kShift ? Befehl::LinksSchieben
                                 : Befehl::Nichts;
    case K::F3:
        return Befehl::Naechstes;
    case K::Right:
        return shift == kAlt     ? Befehl::Naechstes
               : shift == kShift ? Befehl::RechtsSchieben
                                 : Befehl::Nichts;
    case K::Up:
        return shift == kShift ? Befehl::HochSchieben : Befehl::Nichts;
    case K::Down:
        return shift == kShift ? Befehl::RunterSchieben : Befehl::Nichts;
    case K::F4:
        // Alt+F4 ends the program even while a video plays.
        return shift == kAlt ? Befehl::ProgrammEnde : ohneVideo(videoGeladen, Befehl::ZoomIn);
    case K::F5:
        return shift == kShift ? Befehl::Details : Befehl::Listenfenster;
    case K::F6:
        return mitStrg(shift, Befehl::AutomatikStarten);
    case K::F7:
        return Befehl::AutomatikStoppen;
    case K::F8:
        return Befehl::NeueSuche;
    case K::F9:
        return Befehl::Mauszeiger;
    case K::F10:
        return Befehl::KommentarEin;
    case K::F11:
        return Befehl::KommentarAus;
    case K::F12:
        return Befehl::Werte;
    case 'B':
        return mitStrg(shift, ohneVideo(videoGeladen, Befehl::Position));
    case 'Z':
        return mitStrg(shift, Befehl::LupeScharf);
    case 'O':
        return mitStrg(shift, Befehl::LupeAus);
    case 'S':
        return mitStrg(shift, ohneVideo(videoGeladen, Befehl::Scharf));
    case 'U':
        return mitStrg(shift, ohneVideo(videoGeladen, Befehl::Unscharf));
    case 'V':
        // The one bit test of the map: Ctrl and Alt, whatever the Shift bit.
        return (shift & kCtrl) && (shift & kAlt) ? Befehl::Version : Befehl::Nichts;
    default:
        return Befehl::Nichts;
    }
}

bool verbrauchtTaste(Befehl befehl) {
    switch (befehl) {
    case Befehl::Export:
    case Befehl::Import:
    case Befehl::ErsterDatensatz:
    case Befehl::LetzterDatensatz:
    case Befehl::ZoomOut:
    case Befehl::Vorheriges:
    case Befehl::Naechstes:
    case Befehl::ZoomIn:
    case Befehl::Listenfenster:
    case Befehl::Details:
    case Befehl::NeueSuche:
    case Befehl::Mauszeiger:
        return true;
    default:
        return false;
    }
}

int hilfeZeile(Befehl befehl) {
    switch (befehl) {
    case Befehl::Export:
        return 1066;
    case Befehl::Import:
        return 1068;
    case Befehl::ZoomOut:
        return 1052;
    case Befehl::Vorheriges:
        return 1053;
    case Befehl::Naechstes:
        return 1054;
    case Befehl::ProgrammEnde:
        return 1061;
    case Befehl::ZoomIn:
        return 1055;
    case Befehl::Listenfenster:
        return 1056;
    case Befehl::Details:
        return 1075;
    case Befehl::AutomatikStarten:
        return 1058;
    case Befehl::AutomatikStoppen:
        return 1059;
    case Befehl::NeueSuche:
        return 1057;
    case Befehl::Mauszeiger:
        return 1060;
    case Befehl::KommentarEin:
        return 1062;
    case Befehl::KommentarAus:
        return 1063;
    case Befehl::Werte:
        return 1064;
    case Befehl::Position:
        return 1071;
    case Befehl::LupeScharf:
        return 1069;
    case Befehl::LupeAus:
        return 1070;
    case Befehl::Scharf:
        return 1072;
    case Befehl::Unscharf:
        return 1073;
    case Befehl::Version:
        return 1074;
    default:
        return 0;
    }
}

} // namespace viewer
