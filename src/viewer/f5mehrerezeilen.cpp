/*
 * Shows the fields of a record in a modal window of read-only boxes, with room for five
 * user-defined fields picked from lists. oeffnen drives the whole life: the constructor builds and
 * fills the controls, remembered picks are shown, the modal loop runs, and the window is deleted.
 * Picks are written through pointers owned by the caller, so they outlast the window. The mouse
 * selects text and works the buttons and lists, while a key press closes the window and is handed
 * to the viewer.
 */
#include "f5mehrerezeilen.h"

#include "album/vadudstate.h"
#include "commands/weitergabe.h"
#include "richtext/richtext.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/modal.h"
#include "window/schrift.h"
#include "window/twips.h"
#include "window/windowing.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>

namespace viewer {
namespace {

// Design size of the window and the heights by whether the album has
// user-defined columns, in twips.
constexpr int kDesignWidth = 9900;
// The smaller height ends above FrameNutzer, which begins at 5520 twips.
constexpr int kHeightWithUserColumns = 9000, kHeightWithout = 5445;
constexpr int kLabelLeft = 120, kBoxLeft = 1320, kLabelHeight = 285;

int detailsPx(double twips) {
    return platform::twipsToPixelsX(twips);
}
int detailsPy(double twips) {
    return platform::twipsToPixelsY(twips);
}
// Twips are 1440 to the inch: at 96 dpi 15 of them make a pixel, so the box column at 1320 starts
// at pixel 88.
QRect twipsRect(int left, int top, int width, int height) {
    return QRect(detailsPx(left), detailsPy(top), detailsPx(width), detailsPy(height));
}

// A read-only box that keeps its selection when the focus moves on, so that
// the copy button still finds what the user selected.
class WertBox final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Start and length must be read before the base class runs, because QLineEdit drops its
    // selection when the focus moves to another widget. Without a selection the start is -1 and
    // nothing is restored.
    void focusOutEvent(QFocusEvent* event) override {
        const int start = selectionStart();
        const qsizetype length = selectedText().size();
        QLineEdit::focusOutEvent(event);
        if (start >= 0 && length > 0)
            setSelection(start, int(length));
    }
};

// Locked boxes show the button face behind their text.
void alsGesperrt(QWidget* box) {
    // The palette is a copy, changed and set on this box alone; other widgets keep their colours.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
}

QLineEdit* einzeilig(QWidget* parent, const QByteArray& name, const QRect& place) {
    auto* box = new WertBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setGeometry(place);
    alsGesperrt(box);
    return box;
}

QPlainTextEdit* mehrzeilig(QWidget* parent, const QByteArray& name, const QRect& place) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    // Text breaks at the box's width, so no horizontal bar is needed.
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(1); // a line fits into the low boxes
    box->setGeometry(place);
    alsGesperrt(box);
    return box;
}

QLabel* beschriftung(QWidget* parent, const QByteArray& name, int left, int top, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(twipsRect(left, top, width, kLabelHeight));
    return label;
}

// The window was laid out for a small font. A caption wider than its place
// gets a smaller font rather than lose its end; a button grows to the right
// instead.
void passeBeschriftungEin(QLabel* label) {
    // Measures the caption against the label's width, so both must be set before this call.
    label->setFont(platform::schriftFür(label->font(), {{label->text(), label->width()}}));
}

void passeKnopfEin(QPushButton* button) {
    // The size hint depends on the caption, so the text must be set first. The button never gets
    // narrower than its laid-out width.
    button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
}

QString markierung(const QLineEdit* box) {
    return box->selectedText();
}
// Taken through the document fragment because QTextCursor::selectedText would return paragraph
// separators (U+2029) in place of line breaks.
QString markierung(const QPlainTextEdit* box) {
    return box->textCursor().selection().toPlainText();
}
QString markierung(const QTextEdit* box) {
    return box->textCursor().selection().toPlainText();
}

// Whether w lies in the window, drop-down lists of its choice lists included.
bool liegtIn(const QWidget* w, const QWidget* window) {
    // A drop-down list is a window of its own on screen, but its chain of parents still leads
    // through the choice list to this window. A null w gives false.
    for (; w; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

} // namespace

// The base class is initialised before the members, so viewer.viewer is read before the struct is
// moved into m_viewer. In the body only m_viewer may be used.
F5MehrereZeilen::F5MehrereZeilen(jet::Recordset* ergebnis, Felder felder, Viewer viewer)
    : QWidget(viewer.viewer, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_werte(ergebnis), m_felder(felder), m_viewer(std::move(viewer)) {
    setObjectName(QStringLiteral("F5MehrereZeilen"));
    createControls();
    // Installed on the application, the filter sees the events of all the program's widgets, not
    // just those in this window; eventFilter has to sort them out.
    qApp->installEventFilter(this); // key preview
    Form_Load();
}

F5MehrereZeilen::~F5MehrereZeilen() {
    qApp->removeEventFilter(this);
}

// Returns only after the window has closed. The result set and the strings behind felder must stay
// alive until then, since a pick reads the one and writes the other.
void F5MehrereZeilen::oeffnen(jet::Recordset* ergebnis, Felder felder, Viewer viewer) {
    // The viewer's window owns the details as its child; should it go first,
    // the pointer knows.
    QPointer<F5MehrereZeilen> fenster = new F5MehrereZeilen(ergebnis, felder, std::move(viewer));
    // Form_Load has already put a default text into the five name boxes; it is replaced only when
    // at least one name is remembered.
    if (fenster->hatGemerkteFelder())
        fenster->gemerkteFelderZeigen();
    platform::showModally(fenster);
    // If the viewer has already destroyed the window, data() is null and the delete does nothing.
    delete fenster.data();
}

// Creates and places the controls only; captions and values follow in Form_Load. Each control has
// this window or FrameNutzer as parent and is destroyed with it, so none is deleted by hand.
void F5MehrereZeilen::createControls() {
    Label1 = beschriftung(this, "Label1", kLabelLeft, 120, 1200);
    Label2 = beschriftung(this, "Label2", kLabelLeft, 480, 1200);
    Label3 = beschriftung(this, "Label3", kLabelLeft, 1080, 1200);
    Label4 = beschriftung(this, "Label4", kLabelLeft, 1440, 1200);
    Label5 = beschriftung(this, "Label5", kLabelLeft, 1800, 1200);
    Label6 = beschriftung(this, "Label6", kLabelLeft, 2400, 1200);
    Label7 = beschriftung(this, "Label7", kLabelLeft, 2760, 1200);
    Label13 = beschriftung(this, "Label13", 3000, 2760, 1080);
    Label14 = beschriftung(this, "Label14", 5280, 2760, 1080);
    Label8 = beschriftung(this, "Label8", kLabelLeft, 3120, 1200);
    Label9 = beschriftung(this, "Label9", kLabelLeft, 4320, 1200);
    Label10 = beschriftung(this, "Label10", kLabelLeft, 4680, 1200);

    txtJahr = einzeilig(this, "txtJahr", twipsRect(kBoxLeft, 120, 615, 285));
    txtSituation = mehrzeilig(this, "txtSituation", twipsRect(kBoxLeft, 480, 8415, 525));
    txtOrt = mehrzeilig(this, "txtOrt", twipsRect(kBoxLeft, 1080, 8415, 285));
    txtLand = mehrzeilig(this, "txtLand", twipsRect(kBoxLeft, 1440, 8415, 285));
    txtPersonen = mehrzeilig(this, "txtPersonen", twipsRect(kBoxLeft, 1800, 8415, 525));
    txtDateiname = mehrzeilig(this, "txtDateiname", twipsRect(kBoxLeft, 2400, 8415, 285));
    txtSWF = einzeilig(this, "txtSWF", twipsRect(kBoxLeft, 2760, 615, 285));
    txtBreitePixel = einzeilig(this, "txtBreitePixel", twipsRect(4080, 2760, 615, 285));
    txtHoehePixel = einzeilig(this, "txtHoehePixel", twipsRect(6360, 2760, 615, 285));
    txtDateinameKurz = einzeilig(this, "txtDateinameKurz", twipsRect(kBoxLeft, 4320, 8415, 285));
    txtDDatum = einzeilig(this, "txtDDatum", twipsRect(kBoxLeft, 4680, 8415, 285));

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setGeometry(twipsRect(kBoxLeft, 3120, 8415, 1095));
    alsGesperrt(RichTextBox1);

    btnMarkiertenText = new QPushButton(this);
    btnMarkiertenText->setObjectName(QStringLiteral("btnMarkiertenText"));
    btnMarkiertenText->setGeometry(twipsRect(3720, 120, 3495, 255));
    connect(btnMarkiertenText, &QPushButton::clicked, this,
            &F5MehrereZeilen::btnMarkiertenText_Click);

    btnNutzerdef = new QPushButton(this);
    btnNutzerdef->setObjectName(QStringLiteral("btnNutzerdef"));
    btnNutzerdef->setGeometry(twipsRect(3720, 5160, 3495, 375));
    connect(btnNutzerdef, &QPushButton::clicked, this, &F5MehrereZeilen::btnNutzerdef_Click);

    FrameNutzer = new QGroupBox(this);
    FrameNutzer->setObjectName(QStringLiteral("FrameNutzer"));
    FrameNutzer->setGeometry(twipsRect(120, 5520, 9615, 3015));
    Label11 = beschriftung(FrameNutzer, "Label11", 120, 360, 2895);
    Label12 = beschriftung(FrameNutzer, "Label12", 3240, 360, 2895);
    for (int i = 0; i < 5; ++i) {
        // Rows stand 480 twips apart: the first at 600, the fifth at 600 + 480 * 4 = 2520, where
        // its list ends at 2835 inside the frame's 3015.
        const int top = 600 + 480 * i;
        const QByteArray n = QByteArray::number(i + 1);
        // Created before its name box because later siblings are stacked above earlier ones. It
        // stays hidden until btnNutzerdef_Click swaps the two.
        auto* liste = new QComboBox(FrameNutzer);
        liste->setObjectName(QString::fromLatin1("cmbFeld" + n));
        liste->setEditable(false);
        liste->setGeometry(twipsRect(120, top, 2895, 315));
        liste->hide();
        // The signal also comes when code changes the index, so m_fülltListen mutes it while the
        // lists are filled. i is captured by value, which gives each list its own row number from
        // 1 to 5.
        connect(liste, &QComboBox::currentIndexChanged, this, [this, i] {
            if (!m_fülltListen)
                cmbFeld_Click(i + 1);
        });
        cmbFeld[i] = liste;
        // The name box lies over the list.
        txtFeldname[i] = einzeilig(FrameNutzer, "txtFeldname" + n, twipsRect(120, top, 2895, 285));
        txtFeld[i] = einzeilig(FrameNutzer, "txtFeld" + n, twipsRect(3240, top, 6255, 285));
    }
}

void F5MehrereZeilen::Form_Load() {
    beschriftungenSetzen();
    zeigeStandardwerte();

    // One flag decides on the button, the frame and the window height together, so the window
    // never keeps an empty lower part for an album without such fields.
    const bool nutzerFelder = !album::vadud().ND.ListNutzerdefinierteFelder.isEmpty();
    btnNutzerdef->setVisible(nutzerFelder);
    FrameNutzer->setVisible(nutzerFelder);
    platzieren(nutzerFelder);
}

// The texts 1023 to 1032, 1106 and 1107 serve twice: as captions here and as the field names by
// which zeigeStandardwerte looks up the values.
void F5MehrereZeilen::beschriftungenSetzen() {
    setWindowTitle(settings::text(1022));
    Label1->setText(settings::text(1023));
    Label2->setText(settings::text(1024));
    Label3->setText(settings::text(1025));
    Label4->setText(settings::text(1026));
    Label5->setText(settings::text(1027));
    Label6->setText(settings::text(1028));
    Label7->setText(settings::text(1029));
    Label8->setText(settings::text(1030));
    Label9->setText(settings::text(1031));
    Label10->setText(settings::text(1032));
    Label13->setText(settings::text(1106));
    Label14->setText(settings::text(1107));
    Label11->setText(settings::text(1033));
    Label12->setText(settings::text(1034));
    btnMarkiertenText->setText(settings::text(3015));
    btnNutzerdef->setText(settings::text(3016));
    btnNutzerdef->setToolTip(settings::text(3071));
    FrameNutzer->setTitle(settings::text(3070));
    for (QLineEdit* name : txtFeldname)
        name->setText(settings::text(1111));
    // Runs after all captions are set, since the fitting measures the text.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9,
                          Label10, Label11, Label12, Label13, Label14})
        passeBeschriftungEin(label);
    passeKnopfEin(btnMarkiertenText);
    passeKnopfEin(btnNutzerdef);
}

void F5MehrereZeilen::platzieren(bool nutzerFelder) {
    // Over the viewer in window mode, at its width: the controls keep their
    // places, so a narrow viewer cuts off the right part.
    int breite = detailsPx(kDesignWidth);
    // The callback may be unset and the viewer null; both are checked because the branch below
    // reads the viewer's position and width.
    const bool fenstermodus = m_viewer.fenstermodus && m_viewer.fenstermodus() && m_viewer.viewer;
    if (fenstermodus) {
        move(m_viewer.viewer->pos());
        breite = m_viewer.viewer->width();
    } else {
        move(0, 0);
    }
    // At 96 dpi the design width is 660 pixels and the height 600 with user fields or 363 without.
    setFixedSize(breite, detailsPy(nutzerFelder ? kHeightWithUserColumns : kHeightWithout));
}

QString F5MehrereZeilen::wert(const QString& spalte) const {
    return m_werte.text(spalte);
}

void F5MehrereZeilen::zeigeStandardwerte() {
    txtJahr->setText(wert(settings::text(1023)));
    txtSituation->setPlainText(wert(settings::text(1024)));
    txtOrt->setPlainText(wert(settings::text(1025)));
    txtLand->setPlainText(wert(settings::text(1026)));
    txtPersonen->setPlainText(wert(settings::text(1027)));
    txtDateiname->setPlainText(wert(settings::text(1028)));
    txtSWF->setText(wert(settings::text(1029)));
    txtDateinameKurz->setText(wert(settings::text(1031)));
    txtDDatum->setText(wert(settings::text(1032)));
    txtBreitePixel->setText(wert(settings::text(1106)));
    txtHoehePixel->setText(wert(settings::text(1107)));

    // Fetched as a QVariant, not through wert(), so that a Null can be told from text. A Null
    // empties the box; anything else is put into its document by readComment.
    const QVariant kommentar = m_werte.wert(settings::text(1030));
    if (kommentar.isNull())
        RichTextBox1->clear();
    else
        platform::readComment(kommentar.toString(), *RichTextBox1->document());
}

// A null pointer and an empty name both count as not remembered; one real name is enough.
bool F5MehrereZeilen::hatGemerkteFelder() const {
    return std::any_of(m_felder.begin(), m_felder.end(),
                       [](const QString* name) { return name && !name->isEmpty(); });
}

// Puts the name boxes back in place of the lists first, for all five rows, then fills in the
// remembered ones.
void F5MehrereZeilen::gemerkteFelderZeigen() {
    for (int i = 0; i < 5; ++i) {
        cmbFeld[i]->hide();
        txtFeldname[i]->show();
    }
    for (int i = 0; i < 5; ++i) {
        // Without a name the row loses its default text and its value box is left as it is.
        const QString name = m_felder[i] ? *m_felder[i] : QString();
        if (name.isEmpty()) {
            txtFeldname[i]->clear();
            continue;
        }
        txtFeldname[i]->setText(name);
        txtFeld[i]->setText(wert(name));
    }
}

void F5MehrereZeilen::btnNutzerdef_Click() {
    // A copy, so the sorting leaves the album's own list in its order.
    QStringList namen = album::vadud().ND.ListNutzerdefinierteFelder;
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        // Ignoring case puts "alpha" before "Beta"; a plain comparison would place all capitals
        // first.
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Filling an empty QComboBox selects its first entry and sends the signal. Without this flag
    // cmbFeld_Click would overwrite all remembered names with the first name of the sorted list.
    m_fülltListen = true;
    for (int i = 0; i < 5; ++i) {
        cmbFeld[i]->clear();
        cmbFeld[i]->show();
        txtFeldname[i]->hide();
        txtFeld[i]->clear();
        txtFeldname[i]->clear();
        cmbFeld[i]->addItems(namen);
        // Must follow addItems, which has just made the first entry current.
        cmbFeld[i]->setCurrentIndex(-1); // nothing picked yet
    }
    m_fülltListen = false;
    // The remembered names stay: a row left alone keeps its choice.
}

// n counts from 1, the arrays from 0. An index of -1 means nothing is picked, and the remembered
// name then stays.
void F5MehrereZeilen::cmbFeld_Click(int n) {
    if (n < 1 || n > 5)
        return;
    QComboBox* liste = cmbFeld[n - 1];
    if (liste->currentIndex() < 0)
        return;
    const QString name = liste->currentText();
    // Writes into the caller's string, which is how the pick survives this window. With a null
    // pointer the value is still shown, but the choice is not kept.
    if (m_felder[n - 1])
        *m_felder[n - 1] = name;
    txtFeld[n - 1]->setText(wert(name));
}

QString F5MehrereZeilen::ersteMarkierung() const {
    // The boxes keep their selections side by side; this order decides.
    const QString auswahl[] = {
        markierung(txtFeld[0]),       markierung(txtFeld[1]),    markierung(txtFeld[2]),
        markierung(txtFeld[3]),       markierung(txtFeld[4]),    markierung(txtJahr),
        markierung(txtLand),          markierung(txtOrt),        markierung(txtPersonen),
        markierung(txtSituation),     markierung(txtSWF),        markierung(txtDateiname),
        markierung(txtDateinameKurz), markierung(txtDDatum),     markierung(RichTextBox1),
        markierung(txtBreitePixel),   markierung(txtHoehePixel),
    };
    // The first text that is not empty wins: with selections in both txtFeld[2] and txtOrt, the
    // one from txtFeld[2] is taken. User fields come before the standard ones, the pixel sizes
    // last.
    for (const QString& text : auswahl) {
        if (!text.isEmpty())
            return text;
    }
    return {};
}

void F5MehrereZeilen::btnMarkiertenText_Click() {
    // Cleared before the search, so with nothing selected the clipboard ends up empty instead of
    // keeping older text.
    platform::clearClipboard();
    const QString text = ersteMarkierung();
    if (!text.isEmpty())
        platform::putTextOnClipboard(text);
}

void F5MehrereZeilen::Form_KeyDown(int& keyCode, int& shift) {
    // Closing ends the modal showing; the opener destroys the window. The
    // viewer may open a fresh one for the same key (Shift+F5).
    close();
    // m_viewer can still be used after close(), which only hides the window; the object lives
    // until showModally has returned in oeffnen.
    commands::weitergeben(m_viewer.Form_KeyDown, keyCode, shift);
    if (m_viewer.Image1Refresh)
        m_viewer.Image1Refresh();
}

bool F5MehrereZeilen::eventFilter(QObject* watched, QEvent* event) {
    // A key press also passes through Qt's QWindow objects before it reaches a widget; skipping
    // those keeps one press from being handled twice and makes the cast below valid. The
    // visibility test lets keys through once the window is closed but not yet deleted.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !isVisible())
        return false;
    // Keys typed in other windows of the program go their normal way.
    if (!liegtIn(static_cast<QWidget*>(watched), this))
        return false;
    // Every key, a modifier pressed alone included, closes the window and
    // goes to the viewer; none reaches the boxes.
    commands::Taste t = commands::taste(*static_cast<QKeyEvent*>(event));
    // keyCode and shift are passed by reference, so they need the local t to live in.
    Form_KeyDown(t.keyCode, t.shift);
    return true;
}

} // namespace viewer
