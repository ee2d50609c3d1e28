#pragma once

#include "commands/tastentabelle.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// The one dispatcher of the viewer and the slide show: a key with its
// modifiers reaches a command through the program's key table, and the
// command reaches the handler the window supplied for it. The window keeps
// only what comes before every command (state that holds keys back) and the
// handlers themselves.
namespace commands {

template <typename Befehl> class Befehlsverteiler {
public:
    // A handler may set the key code to 0 itself (a command that consumes
    // its key only on some paths).
    using Handler = std::function<void(int& keyCode)>;
    using Eintrag = std::pair<Befehl, Handler>;

    Befehlsverteiler(const Tastentabelle<Befehl>& tabelle, std::vector<Eintrag> handler)
        : m_tabelle(tabelle), m_handler(std::move(handler)) {}

    const Tastentabelle<Befehl>& tabelle() const { return m_tabelle; }

    // Carries a command out: a command that consumes its key sets the key
    // code to 0 first, then its handler runs. A command without a handler
    // does nothing more.
    void ausführen(Befehl befehl, int& keyCode) const {
        if (m_tabelle.verbraucht(befehl))
            keyCode = 0;
        const auto eintrag = std::find_if(m_handler.begin(), m_handler.end(),
                                          [befehl](const Eintrag& e) { return e.first == befehl; });
        if (eintrag != m_handler.end() && eintrag->second)
            eintrag->second(keyCode);
    }

private:
    const Tastentabelle<Befehl>& m_tabelle;
    std::vector<Eintrag> m_handler;
};

// A move of the picture, in twips, right and down positive.
struct Schub {
    double dx = 0;
    double dy = 0;
};

// The handlers of the picture moves of Shift and an arrow key, the same in
// every program that shows a picture: 4000 twips left or right, 2000 up or
// down. befehle: the commands of left, right, up and down; schieben moves the
// picture.
template <typename Befehl>
void schubHandler(std::vector<typename Befehlsverteiler<Befehl>::Eintrag>& handler,
                  const std::array<Befehl, 4>& befehle, std::function<void(Schub)> schieben) {
    constexpr std::array<Schub, 4> schübe{{{-4000, 0}, {4000, 0}, {0, -2000}, {0, 2000}}};
    for (std::size_t i = 0; i < befehle.size(); ++i)
        handler.emplace_back(befehle[i], [schieben, schub = schübe[i]](int&) { schieben(schub); });
}

} // namespace commands
