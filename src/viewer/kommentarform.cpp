#include "kommentarform.h"

#include "album/vadudstate.h"
#include "commands/weitergabe.h"
#include "jet/error.h"
#include "richtext/richtext.h"
#include "settings/module1.h"
#include "viewer/kommentarschreiben.h"
#include "window/keys.h"
#include "window/twips.h"
#include "window/windowing.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace viewer {
namespace {

// Where the window first appears, in screen pixels.
constexpr int kKommentarLeft = 200, kKommentarTop = 150, kKommentarWidth = 600,
              kKommentarHeight = 250;
// The text lies below the check box and the button when they are in view.
constexpr int kKommentarTextTop = 480;
// What the window's outer size leaves to the text, in twips.
constexpr int kKommentarWidthMargin = 100, kKommentarHeightMargin = 350;

int kommentarPx(double twips) {
    return platform::twipsToPixelsX(twips);
}
int kommentarPy(double twips) {
    return platform::twipsToPixelsY(twips);
}

} // namespace

KommentarForm::KommentarForm(bool& kommentarFensterEinblenden, Viewer viewer, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_einblenden(kommentarFensterEinblenden), m_viewer(std::move(viewer)) {
    setObjectName(QStringLiteral("KommentarForm"));

    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(kommentarPx(120), kommentarPy(120), kommentarPx(3975), kommentarPy(255));
    connect(Check1, &QCheckBox::toggled, this, &KommentarForm::Check1_Click);

    btnKommentarSpeichern = new QPushButton(this);
    btnKommentarSpeichern->setObjectName(QStringLiteral("btnKommentarSpeichern"));
    btnKommentarSpeichern->setGeometry(kommentarPx(4560), kommentarPy(120), kommentarPx(2895),
                                       kommentarPy(255));
    connect(btnKommentarSpeichern, &QPushButton::clicked, this,
            &KommentarForm::btnKommentarSpeichern_Click);

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setAcceptRichText(true);

    Form_Load();
}

KommentarForm::~KommentarForm() {
    qApp->removeEventFilter(this);
}

bool KommentarForm::schreibmodus() {
    return album::vadud().CommandLine == QLatin1String("/WRITE");
}

void KommentarForm::Form_Load() {
    setWindowTitle(settings::text(1082));
    // On top of every window, and shown without taking the keyboard. The
    // window is made hidden: it appears with the first comment.
    platform::keepOnTopWithoutFocus(this);
    move(kKommentarLeft, kKommentarTop);
    resize(kKommentarWidth, kKommentarHeight);

    qApp->installEventFilter(this); // key preview

    const bool write = schreibmodus();
    Check1->setVisible(write);
    btnKommentarSpeichern->setVisible(write);
    RichTextBox1->move(0, write ? kommentarPy(kKommentarTextTop) : 0);

    Check1->setText(settings::text(3020));
    Check1->setToolTip(settings::text(2506));
    btnKommentarSpeichern->setText(settings::text(3021));
    Form_Resize();
}

void KommentarForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void KommentarForm::Form_Resize() {
    // The margins count from the outer size of the window, frame and caption
    // included; the text never reaches beyond the inner area, nor below
    // nothing when the user makes the window very small.
    const QSize aussen = frameGeometry().size();
    const int top = RichTextBox1->y();
    int breite = aussen.width() - kommentarPx(kKommentarWidthMargin);
    int hoehe = aussen.height() - kommentarPy(kKommentarHeightMargin) -
                (schreibmodus() ? kommentarPy(kKommentarTextTop) : 0);
    breite = std::clamp(breite, 0, std::max(0, width()));
    hoehe = std::clamp(hoehe, 0, std::max(0, height() - top));
    RichTextBox1->resize(breite, hoehe);
}

QString KommentarForm::rtfText() const {
    return platform::writeRtf(*RichTextBox1->document());
}

bool KommentarForm::KommentarAnzeigen(jet::Recordset* ergebnis) {
    if (!m_einblenden || !ergebnis)
        return false;
    QString kommentar;
    jet::Bookmark datensatz = 0;
    try {
        const QVariant wert = ergebnis->value(settings::text(1030));
        if (wert.isNull())
            return false;
        kommentar = wert.toString();
        if (kommentar.isEmpty())
            return false;
        datensatz = ergebnis->bookmark();
    } catch (const jet::JetError&) {
        return false; // no current record: nothing to show
    }
    zeigeKommentar(kommentar, datensatz);
    return true;
}

void KommentarForm::zeigeKommentar(const QString& stored, jet::Bookmark shownRecord) {
    platform::readComment(stored, *RichTextBox1->document());
    m_angezeigt = shownRecord;
    platform::showWithoutActivating(this);
    if (m_viewer.aktiviereViewer)
        m_viewer.aktiviereViewer();
    // The viewer took the keyboard and came to the front; the comment stays
    // above it also where the window system does not keep it on top.
    raise();
}

void KommentarForm::Form_KeyDown(int& keyCode, int& shift) {
    if (keyCode == platform::Key::F11)
        hide();
    if (!schreibmodus())
        hide();
    if (!Check1->isChecked())
        commands::weitergeben(m_viewer.Form_KeyDown, keyCode, shift);
}

void KommentarForm::Form_MouseUp() {
    // Without "/WRITE" a click puts the comment away; comments stay wanted.
    if (!schreibmodus())
        hide();
}

void KommentarForm::closeEvent(QCloseEvent* event) {
    m_einblenden = false;
    hide();
    event->ignore();
}

void KommentarForm::Check1_Click() {
    if (!Check1->isChecked())
        return;
    AlterKommentar = rtfText();
    btnKommentarSpeichern->show();
}

void KommentarForm::btnKommentarSpeichern_Click() {
    if (!schreibmodus() || album::vadud().Lesemodus)
        return;
    const QString rtf = rtfText();
    if (m_einblenden && !rtf.isEmpty() && rtf != AlterKommentar) {
        // A refused write keeps the text and the editing state as they are.
        if (!schreibeKommentar(rtf))
            return;
    }
    Check1->setChecked(false);
    btnKommentarSpeichern->hide();
}

bool KommentarForm::schreibeKommentar(const QString& rtf) {
    jet::Recordset* ergebnis = m_viewer.ergebnismenge ? m_viewer.ergebnismenge() : nullptr;
    if (!ergebnis || !m_angezeigt)
        return false;
    return kommentarSchreiben(*ergebnis, *m_angezeigt, settings::text(1030), rtf);
}

bool KommentarForm::eventFilter(QObject* watched, QEvent* event) {
    const bool ersterEmpfänger = m_keyPreview.firstReceiver(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType() || !isVisible())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this)
        return false;

    if (type == QEvent::MouseButtonRelease) {
        Form_MouseUp();
        return false;
    }

    if (!ersterEmpfänger)
        return false;

    commands::Taste t = commands::taste(*static_cast<QKeyEvent*>(event));
    const bool anDenViewer = !Check1->isChecked();
    Form_KeyDown(t.keyCode, t.shift);
    // A key that went to the viewer is a viewer command, not an edit; while
    // editing is on, keys edit the text.
    return anDenViewer;
}

} // namespace viewer
