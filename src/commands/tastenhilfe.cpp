/*
 * Builds a help window from a list of lines and turns clicks on them into keys for the program's
 * dispatcher. The constructor creates one label per line, wires its callback and then has
 * Form_Load place the window and fill in the captions. A line's key goes through tasteAbspielen, a
 * pressed key through event(), and both end in HilfeAusblenden. What the program has to do is
 * reached through the callbacks in m_anbindung, which are tested before use.
 */
#include "commands/tastenhilfe.h"

#include "commands/hilfezeile.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/schrift.h"
#include "window/twips.h"
#include "window/windowing.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace commands {

Tastenhilfe::Tastenhilfe(const Gestalt& gestalt, std::vector<Hilfeeintrag> zeilen,
                         Anbindung anbindung, QWidget* parent)
    : QWidget(parent), m_gestalt(gestalt), m_zeilen(std::move(zeilen)),
      m_anbindung(std::move(anbindung)) {
    setObjectName(QLatin1String(m_gestalt.objektname));
    // A fixed tool window: no minimise or maximise box, not in the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(m_gestalt.groesse);

    // Only key lines advance this running top. With a first top of 100 and a spacing of 200 they
    // sit at 100, 300 and 500 twips, wherever the note stands in the list.
    int oben = m_gestalt.ersteZeileOben;
    for (const Hilfeeintrag& z : m_zeilen) {
        auto* label = new commands::HilfeZeile(this);
        label->setObjectName(QLatin1String(z.name));
        m_labels.push_back(label);
        const int top = z.hinweis ? m_gestalt.hinweisOben : oben;
        const int hoehe = z.hinweis ? m_gestalt.hinweisHöhe : m_gestalt.zeilenHöhe;
        if (!z.hinweis)
            oben += m_gestalt.zeilenAbstand;
        label->setWordWrap(z.hinweis);
        label->setAlignment(m_gestalt.ausrichtung);
        label->setGeometry(m_gestalt.links, platform::twipsToPixelsY(top), m_gestalt.breite,
                           platform::twipsToPixelsY(hoehe));
        const int keyCode = z.taste, shift = z.shift;
        switch (z.auslöser) {
        case Auslöser::Klick:
            label->click = [this, keyCode, shift] { tasteAbspielen(keyCode, shift); };
            break;
        case Auslöser::Loslassen:
            // The release already puts the window away: a click hands the
            // key over once.
            label->mouseUp = [this, keyCode, shift] { tasteAbspielen(keyCode, shift); };
            break;
        case Auslöser::Ende:
            // Neither sends a key nor hides the window; the callback alone decides what happens.
            label->click = [this] {
                if (m_anbindung.programmEnde)
                    m_anbindung.programmEnde();
            };
            break;
        }
    }

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer100msek"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &Tastenhilfe::Timer100msek_Timer);
    // Has to come after the loop: it reads m_labels by the index of m_zeilen and uses the label
    // widths set there.
    Form_Load();
}

// Turns "A&&B &C" into "A&B C"; a single "&" at the very end is dropped as well.
QString Tastenhilfe::ohneZugriffstaste(const QString& caption) {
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

void Tastenhilfe::Form_Load() {
    if (m_anbindung.fenstermodus && m_anbindung.fenstermodus() && m_anbindung.viewer)
        move(m_anbindung.viewer->pos());
    else
        move(m_gestalt.ort);

    setWindowTitle(settings::text(m_gestalt.titel));
    // Collects the captions with the width each may take, so that one font is chosen for all of
    // them. Set on the window, it passes down to the labels.
    QList<platform::Beschriftung> texte;
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        const Hilfeeintrag& z = m_zeilen[i];
        QLabel* label = m_labels[i];
        label->setText(ohneZugriffstaste(settings::text(z.text)));
        // Every key line whole on its one line; the note wraps.
        if (!z.hinweis)
            texte.append({label->text(), label->width() - m_gestalt.schriftRand});
    }
    setFont(platform::schriftFür(font(), texte));
}

// Goes to the fixed place even in window mode, unlike Form_Load. Calling it again within the 100
// ms restarts the wait.
void Tastenhilfe::zeigenOhneFokus() {
    platform::keepOnTopWithoutFocus(this);
    move(m_gestalt.ort);
    platform::showWithoutActivating(this);
    m_timer->start();
}

void Tastenhilfe::Timer100msek_Timer() {
    m_timer->stop();
    // Fails quietly while that window is hidden. It comes to the front with
    // the keyboard; the help stays in view above it.
    if (m_anbindung.tastaturZurück && platform::activate(m_anbindung.tastaturZurück()))
        raise();
}

// The dispatcher runs while the window is still showing, and the window is put away whether or not
// the key was consumed.
void Tastenhilfe::tasteAbspielen(int keyCode, int shift) {
    m_keyCode = keyCode;
    m_shift = shift;
    weitergeben(m_anbindung.Form_KeyDown, m_keyCode, m_shift);
    HilfeAusblenden();
}

// A supplied ausblenden takes over completely, repainting included. Otherwise the repaint is
// requested here, because hide() does not lead to closeEvent.
void Tastenhilfe::HilfeAusblenden() {
    if (m_anbindung.ausblenden) {
        m_anbindung.ausblenden();
        return;
    }
    hide();
    if (m_anbindung.bildAuffrischen)
        m_anbindung.bildAuffrischen();
}

// Key presses are caught before QWidget::event, which would otherwise use Tab to move the focus.
// Any key puts the window away, even a modifier alone or one the dispatcher ignores; returning
// true ends its handling here.
bool Tastenhilfe::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (m_gestalt.tastenWeitergeben)
            commands::weitergeben(*static_cast<QKeyEvent*>(event), m_anbindung.Form_KeyDown);
        HilfeAusblenden();
        return true;
    }
    return QWidget::event(event);
}

void Tastenhilfe::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// The lines accept their own mouse events, so a release over a line does not arrive here and put
// the window away a second time.
void Tastenhilfe::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    HilfeAusblenden();
}

// geschlossen is called last and receives this window; no member is used after it.
void Tastenhilfe::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_anbindung.bildAuffrischen)
        m_anbindung.bildAuffrischen();
    if (m_anbindung.geschlossen)
        m_anbindung.geschlossen(this);
}

} // namespace commands
