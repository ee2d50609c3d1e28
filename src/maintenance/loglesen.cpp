/*
 * Shows the log of the last check in a read-only text box, with buttons for the follow-ups that
 * belong to that check. Form_Load sets the captions, sizes the window, hides the buttons of other
 * checks and then reads the log; Form_Resize places everything again at each change of size. A
 * right click on marked text goes through the event filter to RichTextBox1_MouseDown, which
 * resolves the stored name to a path and opens the file.
 */
#include "maintenance/loglesen.h"

#include "dialogs/dialogs.h"
#include "files/storedname.h"
#include "maintenance/form1.h"
#include "maintenance/prueflog.h"
#include "openwith/dateinameoeffnen.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/named.h"
#include "window/twips.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace maintenance {
namespace {

// The design of the buttons in twips: all as wide and as far from the left;
// their tops are measured from the window's height.
constexpr int kKnopfLinks = 2880, kKnopfBreite = 4935, kKnopfHöhe = 255;
// Subtracted from the window's height: at 5160 twips the rows start at 3760, 4120 and 4480. The
// text box then runs from 60 to 3720 and ends 40 twips above the upper row.
constexpr int kObereReihe = 1400, kMittlereReihe = 1040, kUntereReihe = 680;
// The log fills the window above the buttons.
constexpr int kRandBreite = 200, kRandHöhe = 1500, kTextOben = 60;
constexpr int kFensterHöhe = 5160;

} // namespace

LogLesen::LogLesen(Form1& form1, QWidget* parent)
    : QWidget(parent, Qt::Window), form1(form1), m_öffner(&openwith::desktopÖffner()) {
    using platform::named;
    setObjectName(QStringLiteral("LogLesen"));
    RichTextBox1 = named(new QPlainTextEdit(this), "RichTextBox1");
    // The log is read, never saved: no editing.
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Comes after setReadOnly, which replaces these flags with its own choice; the keyboard is to
    // mark text as well.
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The right button opens the marked file instead of a menu.
    RichTextBox1->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events of a scrolling text box arrive at its viewport, so a filter on the box itself
    // would not see them.
    RichTextBox1->viewport()->installEventFilter(this);

    btnPrüfen1ÜberflüssigeLöschen = named(new QPushButton(this), "btnPrüfen1ÜberflüssigeLöschen");
    btnPrüfen2Dateienverschieben = named(new QPushButton(this), "btnPrüfen2Dateienverschieben");
    btnÜberflüssigeLöschen = named(new QPushButton(this), "btnÜberflüssigeLöschen");
    btnGefundeneAufnehmen = named(new QPushButton(this), "btnGefundeneAufnehmen");
    btnAbbrechen = named(new QPushButton(this), "btnAbbrechen");

    // Each click runs its handler inside form1.ausführen, not directly. The handler is captured by
    // value because verbinde's parameters are gone by the time of the click, and this->form1 is
    // written out because the constructor's parameter hides the member.
    auto verbinde = [this](QPushButton* button, void (LogLesen::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            this->form1.ausführen([this, handler] { (this->*handler)(); });
        });
    };
    verbinde(btnPrüfen1ÜberflüssigeLöschen, &LogLesen::btnPrüfen1ÜberflüssigeLöschen_Click);
    verbinde(btnPrüfen2Dateienverschieben, &LogLesen::btnPrüfen2Dateienverschieben_Click);
    verbinde(btnÜberflüssigeLöschen, &LogLesen::btnÜberflüssigeLöschen_Click);
    verbinde(btnGefundeneAufnehmen, &LogLesen::btnGefundeneAufnehmen_Click);
    verbinde(btnAbbrechen, &LogLesen::btnAbbrechen_Click);
}

LogLesen::~LogLesen() = default;

// Null brings back the desktop's opener. Only the pointer is kept, so the object given must live
// as long as this window may use it.
void LogLesen::setDateiÖffner(openwith::DateiÖffner* öffner) {
    m_öffner = öffner ? öffner : &openwith::desktopÖffner();
}

bool LogLesen::Form_Load() {
    // The captions come first, as Form_Resize measures the buttons by them.
    Texte();
    // At the top left corner of the screen, as wide as the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int breite = screen ? screen->availableGeometry().width() : 1024;
    resize(breite, platform::twipsToPixelsY(kFensterHöhe));
    move(0, 0);
    folgeKnöpfeZeigen();

    const QString pfad = prüflogPfad(form1.album().programFolder);
    const std::optional<QString> inhalt = PrüfLog::lesen(pfad);
    // Tests whether the log could be read, not whether it holds text: an empty log is shown as an
    // empty box.
    if (!inhalt) {
        platform::msgBox(pfad + QLatin1Char(' ') + settings::text(1372));
        return false;
    }
    RichTextBox1->setPlainText(*inhalt);
    // Called directly because Qt holds back the resize event of a window not yet shown.
    Form_Resize();
    return true;
}

void LogLesen::Texte() {
    using settings::text;
    setWindowTitle(text(1337));
    btnPrüfen1ÜberflüssigeLöschen->setText(text(1460));
    btnPrüfen1ÜberflüssigeLöschen->setToolTip(text(1461));
    btnPrüfen2Dateienverschieben->setText(text(1338));
    btnPrüfen2Dateienverschieben->setToolTip(text(1430));
    btnÜberflüssigeLöschen->setText(text(1339));
    btnÜberflüssigeLöschen->setToolTip(text(1431));
    btnGefundeneAufnehmen->setText(text(1340));
    btnAbbrechen->setText(text(1325));
}

void LogLesen::folgeKnöpfeZeigen() {
    using settings::text;
    // The follow-ups of the check that wrote the log; its name compared
    // exactly.
    const QString& nummer = form1.bericht().PrüfenNummer;
    // These tests only hide and never show again, so they count on buttons not hidden before. For
    // the check named by text(1444), the two buttons here and btnPrüfen1ÜberflüssigeLöschen go,
    // and btnPrüfen2Dateienverschieben stays beside btnAbbrechen. With a name that matches none of
    // the three, btnAbbrechen alone is left.
    if (nummer != text(1459)) {
        btnÜberflüssigeLöschen->hide();
        btnGefundeneAufnehmen->hide();
    }
    if (nummer != text(1444))
        btnPrüfen2Dateienverschieben->hide();
    if (nummer != text(1443))
        btnPrüfen1ÜberflüssigeLöschen->hide();
}

void LogLesen::Form_Resize() {
    const double breite = platform::pixelsToTwipsX(width());
    const double hoehe = platform::pixelsToTwipsY(height());
    // A window smaller than the margins would give a negative size: 1200 twips of height less 1500
    // is -300, which becomes 0.
    RichTextBox1->setGeometry(platform::twipsRect(kRandBreite / 2, kTextOben,
                                                  int(qMax(0.0, breite - kRandBreite)),
                                                  int(qMax(0.0, hoehe - kRandHöhe))));
    // The design's size, or what the longest caption needs in this font, for
    // all alike; the rows stay 360 twips apart.
    const QList<QPushButton*> knöpfe = {btnÜberflüssigeLöschen, btnPrüfen1ÜberflüssigeLöschen,
                                        btnPrüfen2Dateienverschieben, btnGefundeneAufnehmen,
                                        btnAbbrechen};
    QSize groesse(platform::twipsToPixelsX(kKnopfBreite), platform::twipsToPixelsY(kKnopfHöhe));
    const int zeilenHöhe = platform::twipsToPixelsY(kObereReihe - kMittlereReihe) - 2;
    for (const QPushButton* knopf : knöpfe) {
        groesse.setWidth(qMax(groesse.width(), knopf->sizeHint().width()));
        // The height stops 2 pixels short of the row distance so that rows cannot overlap. At 96
        // dpi the rows are 24 pixels apart and the limit is 22: a font that asks for 20 gets 20,
        // one that asks for 25 gets 22. Hidden buttons are measured too.
        groesse.setHeight(qMax(groesse.height(), qMin(knopf->sizeHint().height(), zeilenHöhe)));
    }
    auto setze = [hoehe, groesse](QPushButton* button, int abstand) {
        button->setGeometry(
            QRect(platform::twipsRect(kKnopfLinks, int(hoehe) - abstand, 0, 0).topLeft(), groesse));
    };
    setze(btnÜberflüssigeLöschen, kObereReihe);
    // Three buttons share the middle row, since folgeKnöpfeZeigen keeps each of them for a
    // different check.
    setze(btnPrüfen1ÜberflüssigeLöschen, kMittlereReihe);
    setze(btnPrüfen2Dateienverschieben, kMittlereReihe);
    setze(btnGefundeneAufnehmen, kMittlereReihe);
    setze(btnAbbrechen, kUntereReihe);
}

void LogLesen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool LogLesen::eventFilter(QObject* watched, QEvent* event) {
    // Every press is passed on, and the handler itself drops those that are not from the right
    // button. Left presses then continue to the text box, which needs them for marking.
    if (watched == RichTextBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* maus = static_cast<QMouseEvent*>(event);
        const int button = platform::mouseButton(maus->button());
        RichTextBox1_MouseDown(button, platform::shiftState(maus->modifiers()),
                               platform::pixelsToTwipsX(int(maus->position().x())),
                               platform::pixelsToTwipsY(int(maus->position().y())));
        // A right click keeps the selection it acts on.
        return button == platform::MouseButton::Right;
    }
    return QWidget::eventFilter(watched, event);
}

QString LogLesen::markierterPfad(const QString& markiert, const QString& appPath) {
    // A blank picked up at either end of the marking is no part of a name.
    return platform::files::resolveStoredName(markiert.trimmed(), appPath);
}

void LogLesen::RichTextBox1_MouseDown(int button, int /*shift*/, double /*x*/, double /*y*/) {
    if (button != platform::MouseButton::Right)
        return;
    // A marking over several lines comes as one string with U+2029 in place of each line break; it
    // is resolved as one name, not line by line.
    const QString markiert = RichTextBox1->textCursor().selectedText();
    if (markiert.isEmpty())
        return;
    const QString pfad = markierterPfad(markiert, form1.album().programFolder);
    // Opening a picture is the job; starting a program never is.
    if (openwith::prüfeÖffnen(pfad) == openwith::Öffenbarkeit::Öffnen && m_öffner->oeffnen(pfad))
        return;
    // Reached both when the check turns the path down, in which case the opener is never called,
    // and when the opener itself reports failure.
    platform::msgBox(openwith::öffnenFehlerMeldung(pfad, settings::text(1377)));
}

void LogLesen::btnAbbrechen_Click() {
    close();
}

void LogLesen::nochNichtGebaut(const char* handler) {
    qWarning("Pruvex: %s is not built yet", handler);
}

} // namespace maintenance
