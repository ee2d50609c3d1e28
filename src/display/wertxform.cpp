/*
 * Builds the values dialog and passes what the user chooses on to the viewer through the callbacks
 * in Anbindung. The constructor creates the controls, connects them and then has Form_Load place
 * the dialog and set its captions. Start and stop share one path that checks the interval, sets
 * the timer and forwards a key. Brightness goes through the hidden text field to the viewer,
 * followed by a request to show the picture again. The timer and the setter callbacks are tested
 * before use, so they may be left unset.
 */
#include "wertxform.h"

#include "commands/weitergabe.h"
#include "dialogs/dialogs.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/named.h"
#include "window/schrift.h"
#include "window/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <optional>

namespace display {
namespace {
namespace werte {

// Frame sizes in twips, taken off the outer size because setFixedSize counts the area inside the
// frame: 5235 by 6030 leaves 5145 by 5820.
constexpr int RahmenBreite = 90, RahmenHöhe = 210;
constexpr int StandardHelligkeit = 80;

// The interval text as a number, read as the system's locale reads numbers.
std::optional<double> zahl(const QString& text) {
    bool ok = false;
    const double value = QLocale::system().toDouble(text.trimmed(), &ok);
    // QLocale can also read words such as "nan" and "inf" as numbers. NaN would pass a range check
    // made of two comparisons, because both are false for it.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace werte
} // namespace

// The public way in uses the default Gestalt, which is the viewer's build; a derived dialog passes
// its own to the protected constructor.
WertxForm::WertxForm(Anbindung anbindung, QWidget* parent)
    : WertxForm(std::move(anbindung), Gestalt{}, parent) {}

WertxForm::WertxForm(Anbindung anbindung, const Gestalt& gestalt, QWidget* parent)
    : QDialog(parent), m_anbindung(std::move(anbindung)), m_gestalt(gestalt) {
    using platform::named;
    const int unten = m_gestalt.zusatzHöhe; // Frame2 and Frame4 move down by it

    setObjectName(QStringLiteral("WertxForm"));
    // A fixed tool window: no minimise or maximise box, not in the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(platform::twipsToPixelsX(m_gestalt.groesse.width() - werte::RahmenBreite),
                 platform::twipsToPixelsY(m_gestalt.groesse.height() - werte::RahmenHöhe));

    Frame1 = named(new QGroupBox(this), "Frame1");
    Frame1->setGeometry(platform::twipsRect(120, 60, 4905, 2655));
    Label1 = named(new QLabel(Frame1), "Label1");
    Label1->setGeometry(platform::twipsRect(120, 300, 4665, 1095));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2 = named(new QLabel(Frame1), "Label2");
    Label2->setGeometry(platform::twipsRect(120, 1500, 2415, 255));
    txtInterval = named(new QLineEdit(QStringLiteral("3"), Frame1), "txtInterval");
    txtInterval->setGeometry(platform::twipsRect(2640, 1440, 735, 315));
    // A shortcut letter in the label's caption moves the focus to the interval field.
    Label2->setBuddy(txtInterval);
    btnStarten = named(new QPushButton(Frame1), "btnStarten");
    btnStarten->setGeometry(platform::twipsRect(120, 1920, 2295, 495));
    // Enter in the dialog presses this button, so a typed interval can be confirmed from the
    // keyboard.
    btnStarten->setDefault(true);
    btnNichtStarten = named(new QPushButton(Frame1), "btnNichtStarten");
    btnNichtStarten->setGeometry(platform::twipsRect(2490, 1920, 2295, 495));

    Frame2 = named(new QGroupBox(this), "Frame2");
    Frame2->setGeometry(platform::twipsRect(120, 2820 + unten, 4905, 975));
    optGrau = named(new QRadioButton(Frame2), "optGrau");
    optGrau->setGeometry(platform::twipsRect(240, 300, 2295, 255));
    optSchwarz = named(new QRadioButton(Frame2), "optSchwarz");
    optSchwarz->setGeometry(platform::twipsRect(240, 600, 2295, 255));
    optSchwarz->setChecked(true);

    Frame4 = named(new QGroupBox(this), "Frame4");
    Frame4->setGeometry(platform::twipsRect(120, 3900 + unten, 4905, 1755));
    Label3 = named(new QLabel(Frame4), "Label3");
    Label3->setGeometry(platform::twipsRect(120, 360, 4665, 255));
    Label4 = named(new QLabel(Frame4), "Label4");
    Label4->setGeometry(platform::twipsRect(120, 780, 855, 255));
    HScroll1 = named(new QScrollBar(Qt::Horizontal, Frame4), "HScroll1");
    HScroll1->setGeometry(platform::twipsRect(1020, 750, 2835, 285));
    HScroll1->setRange(0, 175);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(10);
    // Set before valueChanged is connected below, so building the dialog neither reports a
    // brightness nor redraws the picture.
    HScroll1->setValue(werte::StandardHelligkeit);
    // A drag reports its value once, when the thumb is let go.
    HScroll1->setTracking(false);
    // The right arrow key brightens, towards "heller" (a scroll bar's keys
    // otherwise run against its value).
    HScroll1->setInvertedControls(false);
    Label5 = named(new QLabel(Frame4), "Label5");
    Label5->setGeometry(platform::twipsRect(3930, 780, 855, 255));
    txtHelligkeit =
        named(new QLineEdit(QString::number(werte::StandardHelligkeit), Frame4), "txtHelligkeit");
    txtHelligkeit->hide();
    btnZurücksetzen = named(new QPushButton(Frame4), "btnZurücksetzen");
    btnZurücksetzen->setGeometry(platform::twipsRect(1020, 1200, 2835, 375));

    connect(btnStarten, &QPushButton::clicked, this, &WertxForm::btnStarten_Click);
    connect(btnNichtStarten, &QPushButton::clicked, this, &WertxForm::btnNichtStarten_Click);
    connect(btnZurücksetzen, &QPushButton::clicked, this, &WertxForm::btnZurücksetzen_Click);
    // A click on an option applies it, also when it was selected already.
    connect(optGrau, &QRadioButton::clicked, this, &WertxForm::optGrau_Click);
    connect(optSchwarz, &QRadioButton::clicked, this, &WertxForm::optSchwarz_Click);
    connect(HScroll1, &QScrollBar::valueChanged, this, &WertxForm::HScroll1_Change);

    // Comes last because it writes captions into the controls created above.
    Form_Load();
}

void WertxForm::Form_Load() {
    // The callback is tested before it is called, since calling an empty std::function throws.
    // Without window mode or a viewer the dialog goes to the fixed place from m_gestalt.
    if (m_anbindung.fenstermodus && m_anbindung.fenstermodus() && m_anbindung.viewer)
        move(m_anbindung.viewer->pos());
    else
        move(platform::twipsToPixelsX(m_gestalt.entwurfPlatz.x()),
             platform::twipsToPixelsY(m_gestalt.entwurfPlatz.y()));

    setWindowTitle(settings::text(m_gestalt.titelText));
    Label1->setText(settings::text(1097));
    Label2->setText(settings::text(1098));
    Label3->setText(settings::text(1099));
    Label4->setText(settings::text(3108));
    Label5->setText(settings::text(3109));
    Frame1->setTitle(settings::text(3047));
    Frame2->setTitle(settings::text(3107));
    btnStarten->setText(settings::text(3048));
    btnNichtStarten->setText(settings::text(3049));
    Frame4->setTitle(settings::text(3050));
    btnZurücksetzen->setText(settings::text(3051));
    optGrau->setText(settings::text(3052));
    optSchwarz->setText(settings::text(3053));
    // Must follow the captions, as the fitting depends on their text.
    schriftEinpassen();
}

// Label1, which wraps its text, takes no part in the fitting. The font is set on the dialog and
// its children inherit it. A second call starts from the font the first one left, so it does not
// go back to the original size.
void WertxForm::schriftEinpassen(const QList<QWidget*>& weitere) {
    const QList<QWidget*> eigene{Frame1,          Frame2,          Frame4,  btnStarten,
                                 btnNichtStarten, btnZurücksetzen, Label2,  Label3,
                                 Label4,          Label5,          optGrau, optSchwarz};
    setFont(platform::schriftFürControls(font(), eigene + weitere));
}

int WertxForm::IntervallPruefen(const QString& value) {
    if (value.isEmpty())
        return 1;
    const std::optional<double> sekunden = werte::zahl(value);
    if (!sekunden)
        return 1;
    if (*sekunden < 1 || *sekunden > 60)
        return 1;
    // The length counts the text as typed, blanks included, although the number was read without
    // them: " 5" passes with two characters, " 10" is refused with three.
    if (value.size() > 2)
        return 1;
    return 0;
}

void WertxForm::intervallÜbernehmen(int keyCode, int shift) {
    // A refused interval ends both start and stop here: the timer keeps its interval, no key is
    // forwarded and the dialog stays open.
    if (IntervallPruefen(txtInterval->text()) == 1) {
        platform::msgBox(settings::text(2186));
        if (m_gestalt.abgelehntesIntervallZurücksetzen)
            txtInterval->setText(QStringLiteral("3"));
        return;
    }
    // The check above has already read this text as a number, so the fallback 3 just satisfies
    // value_or.
    const double sekunden = werte::zahl(txtInterval->text()).value_or(3);
    // Seconds become milliseconds, "3" giving 3000. This happens before the key is forwarded, so a
    // start already finds the new interval.
    if (m_anbindung.Timer1)
        m_anbindung.Timer1->setInterval(int(std::lround(sekunden * 1000)));
    // The key doubles as the wish: F6 means the advance is to run, F7 that it is not.
    if (m_anbindung.setAutomatik)
        m_anbindung.setAutomatik(keyCode == platform::Key::F6);
    commands::weitergeben(m_anbindung.Form_KeyDown, keyCode, shift);
    hide();
}

void WertxForm::btnStarten_Click() {
    intervallÜbernehmen(platform::Key::F6, m_gestalt.startShift);
}

// Stopping also checks the interval field and stores its value in the timer, ready for the next
// start.
void WertxForm::btnNichtStarten_Click() {
    intervallÜbernehmen(platform::Key::F7, platform::Shift::None);
}

void WertxForm::HScroll1_Change() {
    // The text field has to be filled first, because the value handed to setHelligkeit is read
    // back from it.
    txtHelligkeit->setText(QString::number(HScroll1->value()));
    if (m_anbindung.setHelligkeit)
        m_anbindung.setHelligkeit(txtHelligkeit->text().toInt());
    hide();
    // The new brightness must be set before this call, or the picture would be shown again with
    // the old one.
    if (m_anbindung.BildAnzeigen)
        m_anbindung.BildAnzeigen();
}

void WertxForm::btnZurücksetzen_Click() {
    txtHelligkeit->setText(QString::number(werte::StandardHelligkeit));
    // Moving the scroll bar back runs its change handler too.
    HScroll1->setValue(werte::StandardHelligkeit);
    // Needed although the scroll bar has a handler: with the bar already at 80, setValue emits
    // nothing and these calls alone apply the value. Coming from 120, the handler runs first and
    // the same steps are then repeated with 80.
    if (m_anbindung.setHelligkeit)
        m_anbindung.setHelligkeit(werte::StandardHelligkeit);
    hide();
    if (m_anbindung.BildAnzeigen)
        m_anbindung.BildAnzeigen();
}

void WertxForm::optGrau_Click() {
    // The grey is the application's button colour, looked up at the click, so it follows the
    // palette in force at that moment.
    if (m_anbindung.setHintergrund)
        m_anbindung.setHintergrund(QApplication::palette().color(QPalette::Button));
    hide();
}

void WertxForm::optSchwarz_Click() {
    if (m_anbindung.setHintergrund)
        m_anbindung.setHintergrund(Qt::black);
    hide();
}

void WertxForm::reject() {}

// Replaces QDialog's own handling, which closes by calling reject(). As reject() is empty here,
// the close box would otherwise leave the dialog open.
void WertxForm::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
}

} // namespace display
