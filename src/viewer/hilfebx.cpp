#include "hilfebx.h"

#include "commands/hilfezeile.h"
#include "settings/module1.h"
#include "viewer/befehle.h"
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

// A line stands for a command of the key map, whose first row gives the line's
// text and the key it hands the dispatcher; the note is the one line whose
// text is not its command's.
struct Zeile {
    QLabel* Hilfebx::*label;
    const char* name;
    Befehl befehl;
    Wirkung wirkung;
    int text = 0; // 0: the command's help row
};

using K = Wirkung;
using B = Befehl;

// Top to bottom: the note first, then the key lines.
const std::array<Zeile, 23> zeilen{{
    {&Hilfebx::Label14, "Label14", B::Scharf, K::Taste, 1065},
    {&Hilfebx::Label1, "Label1", B::ZoomOut, K::TasteBeimLoslassen},
    {&Hilfebx::Label2, "Label2", B::Vorheriges, K::Taste},
    {&Hilfebx::Label3, "Label3", B::Naechstes, K::Taste},
    {&Hilfebx::Label4, "Label4", B::ZoomIn, K::Taste},
    {&Hilfebx::Label5, "Label5", B::Listenfenster, K::Taste},
    {&Hilfebx::Label24, "Label24", B::Details, K::Taste},
    {&Hilfebx::Label7, "Label7", B::AutomatikStarten, K::Taste},
    {&Hilfebx::Label8, "Label8", B::AutomatikStoppen, K::Taste},
    {&Hilfebx::Label6, "Label6", B::NeueSuche, K::Taste},
    {&Hilfebx::Label9, "Label9", B::Mauszeiger, K::Taste},
    {&Hilfebx::Label11, "Label11", B::KommentarEin, K::Taste},
    {&Hilfebx::Label12, "Label12", B::KommentarAus, K::Taste},
    {&Hilfebx::Label13, "Label13", B::Werte, K::Taste},
    {&Hilfebx::Label20, "Label20", B::Position, K::Taste},
    {&Hilfebx::Label15, "Label15", B::Export, K::Taste},
    {&Hilfebx::Label17, "Label17", B::Import, K::Taste},
    {&Hilfebx::Label18, "Label18", B::LupeScharf, K::Taste},
    {&Hilfebx::Label19, "Label19", B::LupeAus, K::Taste},
    {&Hilfebx::Label21, "Label21", B::Scharf, K::Taste},
    {&Hilfebx::Label22, "Label22", B::Unscharf, K::Taste},
    {&Hilfebx::Label23, "Label23", B::Version, K::Taste},
    {&Hilfebx::Label10, "Label10", B::ProgrammEnde, K::Ende},
}};

// The key map's row of a line: its key, its modifiers, its help text.
const commands::Tastenzeile<Befehl>& tabellenzeile(const Zeile& z) {
    return *tastentabelle().ersteZeile(z.befehl);
}

int text(const Zeile& z) {
    return z.text ? z.text : tabellenzeile(z).hilfe;
}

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
        const commands::Tastenzeile<Befehl>& taste = hilfe::tabellenzeile(z);
        const int keyCode = taste.taste, shift = taste.umschalt.zumSenden();
        switch (z.wirkung) {
        case hilfe::Wirkung::Taste:
            label->click = [this, keyCode, shift] { tasteAbspielen(keyCode, shift); };
            break;
        case hilfe::Wirkung::TasteBeimLoslassen:
            label->mouseUp = [this, keyCode] { tasteAbspielen(keyCode, 0); };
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
        (this->*z.label)->setText(ohneZugriffstaste(settings::text(hilfe::text(z))));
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
