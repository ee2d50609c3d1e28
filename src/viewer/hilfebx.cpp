#include "hilfebx.h"

#include "commands/hilfezeile.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/schrift.h"
#include "window/twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <array>

namespace viewer {
namespace {
namespace hilfe {

// The window's designed outer size; the client area lacks the frame and the
// title bar.
constexpr int FensterBreite = 6390, FensterHoehe = 6765;
constexpr int RahmenBreite = 90, RahmenHoehe = 210;
// Full-screen mode: the window's own place.
constexpr int EntwurfLinks = 2835, EntwurfOben = 2805;
constexpr int Rand = 120, ErsteZeileOben = 600, ZeilenAbstand = 240, ZeilenHoehe = 255;
constexpr int HinweisOben = 60, HinweisHoehe = 495;

enum class Wirkung { Taste, TasteBeimLoslassen, Ende };

struct Zeile {
    QLabel* Hilfebx::*label;
    const char* name;
    int text;
    Wirkung wirkung;
    int keyCode;
    int shift;
};

using K = Wirkung;
namespace Key = platform::Key;

// Top to bottom: the note first, then the key lines.
const std::array<Zeile, 23> zeilen{{
    {&Hilfebx::Label14, "Label14", 1065, K::Taste, Key::letter('S'), 2},
    {&Hilfebx::Label1, "Label1", 1052, K::TasteBeimLoslassen, Key::F1, 0},
    {&Hilfebx::Label2, "Label2", 1053, K::Taste, Key::F2, 0},
    {&Hilfebx::Label3, "Label3", 1054, K::Taste, Key::F3, 0},
    {&Hilfebx::Label4, "Label4", 1055, K::Taste, Key::F4, 0},
    {&Hilfebx::Label5, "Label5", 1056, K::Taste, Key::F5, 0},
    {&Hilfebx::Label24, "Label24", 1075, K::Taste, Key::F5, 1},
    {&Hilfebx::Label7, "Label7", 1058, K::Taste, Key::F6, 2},
    {&Hilfebx::Label8, "Label8", 1059, K::Taste, Key::F7, 0},
    {&Hilfebx::Label6, "Label6", 1057, K::Taste, Key::F8, 0},
    {&Hilfebx::Label9, "Label9", 1060, K::Taste, Key::F9, 0},
    {&Hilfebx::Label11, "Label11", 1062, K::Taste, Key::F10, 0},
    {&Hilfebx::Label12, "Label12", 1063, K::Taste, Key::F11, 0},
    {&Hilfebx::Label13, "Label13", 1064, K::Taste, Key::F12, 0},
    {&Hilfebx::Label20, "Label20", 1071, K::Taste, Key::letter('B'), 2},
    {&Hilfebx::Label15, "Label15", 1066, K::Taste, Key::letter('K'), 2},
    {&Hilfebx::Label17, "Label17", 1068, K::Taste, Key::letter('I'), 2},
    {&Hilfebx::Label18, "Label18", 1069, K::Taste, Key::letter('Z'), 2},
    {&Hilfebx::Label19, "Label19", 1070, K::Taste, Key::letter('O'), 2},
    {&Hilfebx::Label21, "Label21", 1072, K::Taste, Key::letter('S'), 2},
    {&Hilfebx::Label22, "Label22", 1073, K::Taste, Key::letter('U'), 2},
    {&Hilfebx::Label23, "Label23", 1074, K::Taste, Key::letter('V'), 6},
    {&Hilfebx::Label10, "Label10", 1061, K::Ende, 0, 0},
}};

} // namespace hilfe
} // namespace

Hilfebx::Hilfebx(Anbindung anbindung, QWidget* parent)
    : QWidget(parent), m_anbindung(std::move(anbindung)) {
    setObjectName(QStringLiteral("Hilfebx"));
    // A fixed tool window: no minimise or maximise box, not in the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const int breite = hilfe::FensterBreite - hilfe::RahmenBreite;
    setFixedSize(platform::twipsToPixelsX(breite),
                 platform::twipsToPixelsY(hilfe::FensterHoehe - hilfe::RahmenHoehe));

    int oben = hilfe::ErsteZeileOben;
    for (const hilfe::Zeile& z : hilfe::zeilen) {
        auto* label = new HilfeZeile(this);
        label->setObjectName(QLatin1String(z.name));
        this->*z.label = label;
        const bool hinweis = z.label == &Hilfebx::Label14;
        const int top = hinweis ? hilfe::HinweisOben : oben;
        const int hoehe = hinweis ? hilfe::HinweisHoehe : hilfe::ZeilenHoehe;
        if (!hinweis)
            oben += hilfe::ZeilenAbstand;
        label->setWordWrap(hinweis);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(platform::twipsToPixelsX(hilfe::Rand), platform::twipsToPixelsY(top),
                           platform::twipsToPixelsX(breite - 2 * hilfe::Rand),
                           platform::twipsToPixelsY(hoehe));
        switch (z.wirkung) {
        case hilfe::Wirkung::Taste:
            label->click = [this, z] { tasteAbspielen(z.keyCode, z.shift); };
            break;
        case hilfe::Wirkung::TasteBeimLoslassen:
            label->mouseUp = [this, z] { tasteAbspielen(z.keyCode, 0); };
            break;
        case hilfe::Wirkung::Ende:
            label->click = [this] {
                if (m_anbindung.programmEnde)
                    m_anbindung.programmEnde();
            };
            break;
        }
    }
    Form_Load();
}

QString Hilfebx::ohneZugriffstaste(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            // "&&" is a literal "&"; a single one marks the next character.
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        shown += caption[i];
    }
    return shown;
}

void Hilfebx::Form_Load() {
    if (m_anbindung.fenstermodus && m_anbindung.fenstermodus() && m_anbindung.viewer)
        move(m_anbindung.viewer->pos());
    else
        move(platform::twipsToPixelsX(hilfe::EntwurfLinks),
             platform::twipsToPixelsY(hilfe::EntwurfOben));

    setWindowTitle(settings::text(1051));
    for (const hilfe::Zeile& z : hilfe::zeilen)
        (this->*z.label)->setText(ohneZugriffstaste(settings::text(z.text)));
    schriftEinpassen();
}

void Hilfebx::schriftEinpassen() {
    // Each line but the last, the hint, on its one line.
    const int verfuegbar = Label2->width() - 2;
    QList<platform::Beschriftung> zeilen;
    for (const hilfe::Zeile& z : hilfe::zeilen) {
        if (z.label != &Hilfebx::Label14)
            zeilen.append({(this->*z.label)->text(), verfuegbar});
    }
    setFont(platform::schriftFuer(font(), zeilen));
}

void Hilfebx::tasteAbspielen(int keyCode, int shift) {
    m_keyCode = keyCode;
    m_shift = shift;
    if (m_anbindung.Form_KeyDown)
        m_anbindung.Form_KeyDown(m_keyCode, m_shift);
    HilfeAusblenden();
}

void Hilfebx::HilfeAusblenden() {
    hide();
    if (m_anbindung.bildAuffrischen)
        m_anbindung.bildAuffrischen();
}

bool Hilfebx::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int keyCode = platform::keyCode(key);
        int shift = platform::shiftState(key->modifiers());
        if (m_anbindung.Form_KeyDown)
            m_anbindung.Form_KeyDown(keyCode, shift);
        HilfeAusblenden();
        return true;
    }
    return QWidget::event(event);
}

void Hilfebx::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void Hilfebx::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    HilfeAusblenden();
}

void Hilfebx::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_anbindung.bildAuffrischen)
        m_anbindung.bildAuffrischen();
}

} // namespace viewer
