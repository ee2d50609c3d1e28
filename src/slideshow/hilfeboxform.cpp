#include "slideshow/hilfeboxform.h"

#include "commands/hilfezeile.h"
#include "dialogs/program.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "slideshow/imageform.h"
#include "slideshow/tasten.h"
#include "slideshow/vadidizform.h"
#include "window/keys.h"
#include "window/named.h"
#include "window/schrift.h"
#include "window/twips.h"
#include "window/windowing.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

#include <array>

namespace slideshow {

namespace {

enum class Ausloeser { Loslassen, LoslassenUndKlick, Klick, Ende };

// A line stands for a command of the key map, whose first row gives the
// line's text and the key it hands the dispatcher.
struct Zeile {
    QLabel* HilfeBoxForm::*label;
    const char* name;
    Befehl befehl;
    Ausloeser ausloeser;
};

using A = Ausloeser;
using B = Befehl;

const std::array<Zeile, 14> zeilen{{
    {&HilfeBoxForm::Label1, "Label1", B::ZoomOut, A::Loslassen},
    {&HilfeBoxForm::Label2, "Label2", B::Vorheriges, A::Loslassen},
    {&HilfeBoxForm::Label3, "Label3", B::Naechstes, A::Loslassen},
    {&HilfeBoxForm::Label4, "Label4", B::ZoomIn, A::Loslassen},
    {&HilfeBoxForm::Label5, "Label5", B::Liste, A::Loslassen},
    {&HilfeBoxForm::Label6, "Label6", B::AutomatikStarten, A::Loslassen},
    {&HilfeBoxForm::Label7, "Label7", B::AutomatikStoppen, A::Loslassen},
    {&HilfeBoxForm::Label8, "Label8", B::NeueShow, A::Loslassen},
    {&HilfeBoxForm::Label9, "Label9", B::Mauszeiger, A::Loslassen},
    {&HilfeBoxForm::Label10, "Label10", B::Werte, A::LoslassenUndKlick},
    {&HilfeBoxForm::Label11, "Label11", B::Position, A::Klick},
    {&HilfeBoxForm::LabelStrgZ, "LabelStrgZ", B::LupeScharf, A::Klick},
    {&HilfeBoxForm::LabelStrgO, "LabelStrgO", B::LupeAus, A::Klick},
    {&HilfeBoxForm::lblAltF4, "lblAltF4", B::ProgrammEnde, A::Ende},
}};

// The key map's row of a line: its key, its modifiers, its help text.
const commands::Tastenzeile<Befehl>& tabellenzeile(const Zeile& z) {
    return *tastentabelle().ersteZeile(z.befehl);
}

constexpr int Rand = 120, ZeilenAbstand = 360, ZeilenHoehe = 255;
// The window's size in pixels, set where it opens.
constexpr int HilfeBreite = 450, HilfeHoehe = 400;

} // namespace

HilfeBoxForm::HilfeBoxForm(VadidizForm& vadidiz, QWidget* parent)
    : QWidget(parent), m_vadidiz(vadidiz) {
    setObjectName(QStringLiteral("HilfeBoxForm"));
    // A fixed tool window: no minimise or maximise box, not in the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QString::fromUtf8("Hilfe zu den Bedien-Tasten"));

    setFixedSize(HilfeBreite, HilfeHoehe);
    const int links = platform::twipsToPixelsX(Rand);
    int oben = Rand;
    for (const Zeile& z : zeilen) {
        auto* label = platform::named(new viewer::HilfeZeile(this), z.name);
        label->setGeometry(links, platform::twipsToPixelsY(oben), HilfeBreite - 2 * links,
                           platform::twipsToPixelsY(ZeilenHoehe));
        oben += ZeilenAbstand;
        this->*(z.label) = label;
        const int keyCode = tabellenzeile(z).taste;
        const int shift = tabellenzeile(z).umschalt.zumSenden();
        switch (z.ausloeser) {
        case A::Loslassen:
        case A::LoslassenUndKlick:
            // The release already closes the window: a click on the F10
            // line hands F10 over once.
            label->mouseUp = [this, keyCode, shift] { zeileAusfuehren(keyCode, shift); };
            break;
        case A::Klick:
            label->click = [this, keyCode, shift] { zeileAusfuehren(keyCode, shift); };
            break;
        case A::Ende:
            label->click = [] { platform::End(); };
            break;
        }
    }

    Timer100msek = new QTimer(this);
    Timer100msek->setSingleShot(true);
    Timer100msek->setInterval(100);
    connect(Timer100msek, &QTimer::timeout, this, &HilfeBoxForm::Timer100msek_Timer);
    Form_Load();
}

void HilfeBoxForm::Form_Load() {
    setWindowTitle(settings::text(1203));
    QList<platform::Beschriftung> texte;
    for (const Zeile& z : zeilen) {
        QLabel* label = this->*(z.label);
        label->setText(settings::text(tabellenzeile(z).hilfe));
        texte.append({label->text(), label->width()});
    }
    // Every line whole on its one line.
    setFont(platform::schriftFuer(font(), texte));
}

void HilfeBoxForm::zeigen() {
    platform::keepOnTopWithoutFocus(this);
    move(200, 200);
    platform::showWithoutActivating(this);
    Timer100msek->start();
}

void HilfeBoxForm::Timer100msek_Timer() {
    Timer100msek->stop();
    // Fails quietly while the picture window is hidden. The picture window
    // comes to the front with the keyboard; the help stays in view above it.
    if (platform::activate(m_vadidiz.imageForm()))
        raise();
}

void HilfeBoxForm::zeileAusfuehren(int keyCode, int shift) {
    m_keyCode = keyCode;
    int s = shift;
    // The dispatcher closes this window first, then carries the key out.
    m_vadidiz.Form_KeyDown(m_keyCode, s);
    HilfeBoxSchliessen();
}

void HilfeBoxForm::HilfeBoxSchliessen() {
    m_vadidiz.hilfeBoxSchliessen();
}

void HilfeBoxForm::keyPressEvent(QKeyEvent* event) {
    // Only closes the window: the key carries out no command.
    event->accept();
    HilfeBoxSchliessen();
}

void HilfeBoxForm::mouseReleaseEvent(QMouseEvent*) {
    HilfeBoxSchliessen();
}

void HilfeBoxForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // What the window covered is drawn again.
    if (ImageForm* bild = m_vadidiz.imageForm())
        bild->Image1->update();
    m_vadidiz.hilfeBoxGeschlossen(this);
}

} // namespace slideshow
