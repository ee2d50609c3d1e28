#include "slideshow/hilfeboxform.h"

#include "commands/hilfezeile.h"
#include "dialogs/program.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "slideshow/imageform.h"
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

struct Zeile {
    QLabel* HilfeBoxForm::*label;
    const char* name;
    int text;
    Ausloeser ausloeser;
    int keyCode;
    int shift;
};

namespace Key = platform::Key;
using A = Ausloeser;

const std::array<Zeile, 14> zeilen{{
    {&HilfeBoxForm::Label1, "Label1", 1204, A::Loslassen, Key::F1, 0},
    {&HilfeBoxForm::Label2, "Label2", 1205, A::Loslassen, Key::F2, 0},
    {&HilfeBoxForm::Label3, "Label3", 1206, A::Loslassen, Key::F3, 0},
    {&HilfeBoxForm::Label4, "Label4", 1207, A::Loslassen, Key::F4, 0},
    {&HilfeBoxForm::Label5, "Label5", 1208, A::Loslassen, Key::F5, 0},
    {&HilfeBoxForm::Label6, "Label6", 1209, A::Loslassen, Key::F6, 0},
    {&HilfeBoxForm::Label7, "Label7", 1210, A::Loslassen, Key::F7, 0},
    {&HilfeBoxForm::Label8, "Label8", 1211, A::Loslassen, Key::F8, 0},
    {&HilfeBoxForm::Label9, "Label9", 1212, A::Loslassen, Key::F9, 0},
    {&HilfeBoxForm::Label10, "Label10", 1213, A::LoslassenUndKlick, Key::F10, 0},
    {&HilfeBoxForm::Label11, "Label11", 1214, A::Klick, Key::F11, 0},
    {&HilfeBoxForm::LabelStrgZ, "LabelStrgZ", 1215, A::Klick, Key::letter('Z'), 2},
    {&HilfeBoxForm::LabelStrgO, "LabelStrgO", 1216, A::Klick, Key::letter('O'), 2},
    {&HilfeBoxForm::lblAltF4, "lblAltF4", 1217, A::Ende, 0, 0},
}};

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
        const int keyCode = z.keyCode, shift = z.shift;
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
        label->setText(settings::text(z.text));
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
