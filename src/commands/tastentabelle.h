#pragma once

#include <span>

// A key map as data: rows of key code, modifier rule and state, each naming
// the command it reaches, whether that command consumes its key, and the
// catalogue row of its line in the key help. The viewer and the slide show
// each keep one such table; their dispatchers look keys up in it and their
// key-help windows take their lines from it, so a key and its help line
// cannot drift apart.
namespace commands {

// The modifier state: 1 Shift, 2 Ctrl, 4 Alt, summed.
struct Umschaltregel {
    enum class Art { Beliebig, Genau, AndersAls, Bits };
    Art art = Art::Beliebig;
    int wert = 0;

    constexpr bool passt(int shift) const {
        switch (art) {
        case Art::Beliebig:
            return true;
        case Art::Genau:
            return shift == wert;
        case Art::AndersAls:
            return shift != wert;
        case Art::Bits:
            return (shift & wert) == wert;
        }
        return false;
    }

    // The modifier state a key-help line hands the dispatcher for this rule.
    constexpr int zumSenden() const { return art == Art::Genau || art == Art::Bits ? wert : 0; }
};

// Whatever modifiers are held.
inline constexpr Umschaltregel beliebig{};
// Exactly these modifiers: Ctrl+Shift+K is not Ctrl+K.
constexpr Umschaltregel genau(int shift) {
    return {Umschaltregel::Art::Genau, shift};
}
// Any modifier state but this one.
constexpr Umschaltregel andersAls(int shift) {
    return {Umschaltregel::Art::AndersAls, shift};
}
// At least these modifier bits, whatever the others.
constexpr Umschaltregel bits(int maske) {
    return {Umschaltregel::Art::Bits, maske};
}

// A row that matches every key code (with its state conditions).
inline constexpr int jedeTaste = -1;

template <typename Befehl> struct Tastenzeile {
    int taste = jedeTaste;
    Umschaltregel umschalt = beliebig;
    // Bits of the caller's state that must be set, and that must be clear
    // (for example "a video is loaded").
    unsigned braucht = 0;
    unsigned verbietet = 0;
    Befehl befehl{};
    bool verbraucht = false; // the dispatcher sets the key code to 0
    int hilfe = 0;           // catalogue row of the key-help line; 0: none

    constexpr bool passt(int keyCode, int shift, unsigned zustand) const {
        return (taste == jedeTaste || taste == keyCode) && umschalt.passt(shift) &&
               (zustand & braucht) == braucht && (zustand & verbietet) == 0;
    }
};

// The rows in the order they are tried; the first that matches decides, and
// a key no row matches reaches `sonst`.
template <typename Befehl> class Tastentabelle {
public:
    constexpr Tastentabelle(std::span<const Tastenzeile<Befehl>> zeilen, Befehl sonst)
        : m_zeilen(zeilen), m_sonst(sonst) {}

    constexpr const Tastenzeile<Befehl>* zeileFür(int keyCode, int shift, unsigned zustand) const {
        for (const Tastenzeile<Befehl>& zeile : m_zeilen)
            if (zeile.passt(keyCode, shift, zustand))
                return &zeile;
        return nullptr;
    }

    constexpr Befehl befehlFür(int keyCode, int shift, unsigned zustand) const {
        const Tastenzeile<Befehl>* zeile = zeileFür(keyCode, shift, zustand);
        return zeile ? zeile->befehl : m_sonst;
    }

    // The first row of a command: the key its help line stands for.
    constexpr const Tastenzeile<Befehl>* ersteZeile(Befehl befehl) const {
        for (const Tastenzeile<Befehl>& zeile : m_zeilen)
            if (zeile.befehl == befehl)
                return &zeile;
        return nullptr;
    }

    constexpr bool verbraucht(Befehl befehl) const {
        const Tastenzeile<Befehl>* zeile = ersteZeile(befehl);
        return zeile && zeile->verbraucht;
    }

    constexpr int hilfe(Befehl befehl) const {
        const Tastenzeile<Befehl>* zeile = ersteZeile(befehl);
        return zeile ? zeile->hilfe : 0;
    }

    constexpr std::span<const Tastenzeile<Befehl>> zeilen() const { return m_zeilen; }

private:
    std::span<const Tastenzeile<Befehl>> m_zeilen;
    Befehl m_sonst;
};

} // namespace commands
