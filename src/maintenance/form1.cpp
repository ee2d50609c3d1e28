// The main window's controls: creation, layout, captions from the catalogue,
// and the wiring of controls to handlers.
#include "maintenance/form1.h"

#include "columnwidths/spaltenbreiten.h"
#include "dialogs/dialogs.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/albumstart.h"
#include "maintenance/datensteuerung.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/mousepointer.h"
#include "window/named.h"
#include "window/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace maintenance {

// Builds the window without texts from the catalogue and without an album; both come with
// Form_Load.
Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    // The window's caption is its design's and never changes.
    setWindowTitle(QStringLiteral("Pruvex"));
    // A fixed single border without a maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The order is fixed: the layout and the wiring use the control pointers, which are null until
    // createControls has run.
    createControls();
    layOutControls();
    connectControls();
    // The window sees the keys before its controls do.
    qApp->installEventFilter(this);
}

// The album has to be closed in this body. The child widgets are deleted only in QWidget's
// destructor, and that runs after Laufzustand, which holds db, has been destroyed; a grid still
// bound then would outlive its database.
Form1::~Form1() {
    qApp->removeEventFilter(this);
    // Without the exit (a test, or an end without compaction): the grid lets
    // go of its recordset before the album closes.
    DatenbankSchließen();
}

// Puts the current db into a copy of the stored context at each call. As the column dialog closes
// and reopens db, a context fetched before that has the former database; fetch a new one
// afterwards.
albumdb::AlbumContext Form1::album() const {
    albumdb::AlbumContext kontext = m_album;
    kontext.database = db;
    return kontext;
}

QString Form1::datenbankName() const {
    return Data1->DatabaseName;
}

// Creates the controls and sets what doesn't depend on the language. A group box is created before
// its buttons, as they take it as their parent and are placed by its own layout.
void Form1::createControls() {
    using platform::named;
    btnGenerieren = named(new QPushButton(this), "btnGenerieren");
    btnNutzerdefinierteFelderAnlegen =
        named(new QPushButton(this), "btnNutzerdefinierteFelderAnlegen");
    DBGrid1 = named(new platform::DataGrid(this), "DBGrid1");
    columnwidths::StandardSchrift(*DBGrid1);
    Data1 = named(new Datensteuerung(this), "Data1");

    Frame2 = named(new QGroupBox(this), "Frame2");
    btnPrüfen1 = named(new QPushButton(Frame2), "btnPrüfen1");
    btnPrüfen2 = named(new QPushButton(Frame2), "btnPrüfen2");
    btnprüfenD = named(new QPushButton(Frame2), "btnprüfenD");
    btnPrüfenH = named(new QPushButton(Frame2), "btnPrüfenH");
    btnPrüfen4 = named(new QPushButton(Frame2), "btnPrüfen4");
    btnPrüfen5 = named(new QPushButton(Frame2), "btnPrüfen5");
    btnPrüfen4Abbrechen = named(new QPushButton(Frame2), "btnPrüfen4Abbrechen");
    btnPrüfen5Abbrechen = named(new QPushButton(Frame2), "btnPrüfen5Abbrechen");
    btnReset = named(new QPushButton(Frame2), "btnReset");

    Frame3 = named(new QGroupBox(this), "Frame3");
    btnPrüfen3 = named(new QPushButton(Frame3), "btnPrüfen3");
    btnPrüfen3Abbrechen = named(new QPushButton(Frame3), "btnPrüfen3Abbrechen");
    // This caption is fixed; Texte() doesn't replace it.
    Label6 = named(new QLabel(QStringLiteral("Vadud-Root-Ordner:"), Frame3), "Label6");
    txtVadudRootOrdner = named(new QLineEdit(Frame3), "txtVadudRootOrdner");

    Label8 = named(new QLabel(this), "Label8");
    lblFehler = named(new QLabel(this), "lblFehler");
    Label7 = named(new QLabel(this), "Label7");
    lblArbeitsfortschritt = named(new QLabel(this), "lblArbeitsfortschritt");
    btnHilfe = named(new QPushButton(this), "btnHilfe");
    btnBeenden = named(new QPushButton(this), "btnBeenden");

    // The cancel buttons wait for their checks; the root folder shows only
    // what the checks put there.
    for (QPushButton* abbrechen : {btnPrüfen3Abbrechen, btnPrüfen4Abbrechen, btnPrüfen5Abbrechen})
        abbrechen->setEnabled(false);
    Label6->hide();
    txtVadudRootOrdner->hide();

    lblFehler->setFrameShape(QFrame::Box);
    lblFehler->setAutoFillBackground(true);
    // White paper and black text whatever the desktop's colours are. The Window colour is painted
    // only because autoFillBackground is on; both text and background are set, so that a dark
    // scheme can't leave light text on white.
    QPalette weiss = lblFehler->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    lblFehler->setPalette(weiss);
    lblFehler->setWordWrap(true);
    lblFehler->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label serves as a button: its text can't be selected, and eventFilter takes the click.
    lblFehler->setTextInteractionFlags(Qt::NoTextInteraction);
    lblFehler->setCursor(Qt::PointingHandCursor);
    lblArbeitsfortschritt->setFrameShape(QFrame::Box);

    // The album is shown, never changed, in the grid.
    DBGrid1->setAllowUpdate(false);
    DBGrid1->setAllowRowSizing(false);
    Data1->setCaption(QStringLiteral("Data1"));
}

// Sizes are given in twips. Minimum sizes and margins are converted to pixels, while the stretch
// factors stay raw numbers, as only their ratio counts: 5775 to 5415 gives the left button about
// 51.6 % of the width the two share.
void Form1::layOutControls() {
    auto twipsBreite = [](int twips) { return platform::twipsToPixelsX(twips); };
    auto twipsHöhe = [](int twips) { return platform::twipsToPixelsY(twips); };

    auto* oben = new QHBoxLayout;
    oben->addWidget(btnGenerieren, 5775);
    oben->addSpacing(twipsBreite(465));
    oben->addWidget(btnNutzerdefinierteFelderAnlegen, 5415);

    // The window can't be resized by the user, so this minimum is what guarantees the grid its
    // room. 11655 twips, 777 pixels at 96 dots per inch, is also the sum of the top row: 5775 +
    // 465 + 5415.
    DBGrid1->setMinimumSize(twipsBreite(11655), twipsHöhe(1935));
    auto* steuerung = new QHBoxLayout;
    steuerung->addStretch(5520);
    Data1->setMinimumWidth(twipsBreite(2600));
    steuerung->addWidget(Data1);
    steuerung->addStretch(5120);

    // Check buttons in two rows: the checks above, reset and the cancel
    // buttons of checks 4 and 5 below them.
    auto* prüfungen = new QGridLayout(Frame2);
    prüfungen->addWidget(btnPrüfen1, 0, 0);
    prüfungen->addWidget(btnPrüfen2, 0, 1);
    prüfungen->addWidget(btnprüfenD, 0, 2);
    prüfungen->addWidget(btnPrüfenH, 0, 3);
    prüfungen->addWidget(btnPrüfen4, 0, 4);
    prüfungen->addWidget(btnPrüfen5, 0, 5);
    // Spans columns 0 to 3, which leaves columns 4 and 5 to the cancel buttons, each right below
    // its check.
    prüfungen->addWidget(btnReset, 1, 0, 1, 4);
    prüfungen->addWidget(btnPrüfen4Abbrechen, 1, 4);
    prüfungen->addWidget(btnPrüfen5Abbrechen, 1, 5);
    prüfungen->setRowMinimumHeight(0, twipsHöhe(255));
    // Row 2 is empty and takes the spare height when the neighbouring frame is taller; the two
    // button rows stay together at the top.
    prüfungen->setRowStretch(2, 1);
    prüfungen->setContentsMargins(twipsBreite(120), twipsHöhe(240), twipsBreite(120),
                                  twipsHöhe(120));

    auto* umkehr = new QGridLayout(Frame3);
    umkehr->addWidget(Label6, 0, 0);
    umkehr->addWidget(txtVadudRootOrdner, 0, 1, 1, 2);
    umkehr->addWidget(btnPrüfen3, 1, 0);
    umkehr->addWidget(btnPrüfen3Abbrechen, 2, 0);
    // Column 2 holds nothing but the end of the path field. It takes the spare width, so the path
    // field grows and the buttons in column 0 don't.
    umkehr->setColumnStretch(2, 1);
    umkehr->setRowStretch(3, 1);
    umkehr->setContentsMargins(twipsBreite(120), twipsHöhe(240), twipsBreite(120), twipsHöhe(120));

    auto* rahmen = new QHBoxLayout;
    rahmen->addWidget(Frame2, 6015);
    rahmen->addWidget(Frame3, 5535);

    lblFehler->setMinimumHeight(twipsHöhe(495));
    lblArbeitsfortschritt->setMinimumHeight(twipsHöhe(255));
    auto* ergebnis = new QGridLayout;
    ergebnis->addWidget(Label8, 0, 0, Qt::AlignTop);
    ergebnis->addWidget(lblFehler, 0, 1);
    ergebnis->addWidget(Label7, 1, 0);
    ergebnis->addWidget(lblArbeitsfortschritt, 1, 1);
    ergebnis->setColumnMinimumWidth(0, twipsBreite(1215));
    ergebnis->setColumnStretch(1, 1);

    auto* unten = new QHBoxLayout;
    unten->addWidget(btnHilfe, 4455);
    unten->addStretch(2745);
    unten->addWidget(btnBeenden, 4455);

    auto* fenster = new QVBoxLayout(this);
    fenster->setContentsMargins(twipsBreite(120), twipsHöhe(120), twipsBreite(120), twipsHöhe(120));
    fenster->addLayout(oben);
    fenster->addWidget(DBGrid1, 1);
    fenster->addLayout(steuerung);
    fenster->addLayout(rahmen);
    fenster->addLayout(ergebnis);
    fenster->addLayout(unten);
    // The window keeps the size its controls need, in either language.
    fenster->setSizeConstraint(QLayout::SetFixedSize);
}

// Connects the controls to their handlers; has to run once only, as a second run would make each
// click start its handler twice.
void Form1::connectControls() {
    // Wraps each handler in ausführen, so that an exception is caught there and doesn't pass
    // through Qt's event loop, which isn't made for it. A new button should be connected through
    // this too.
    auto verbinde = [this](QPushButton* button, void (Form1::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { ausführen([this, handler] { (this->*handler)(); }); });
    };
    verbinde(btnGenerieren, &Form1::btnGenerieren_Click);
    verbinde(btnNutzerdefinierteFelderAnlegen, &Form1::btnNutzerdefinierteFelderAnlegen_Click);
    verbinde(btnPrüfen1, &Form1::btnPrüfen1_Click);
    verbinde(btnPrüfen2, &Form1::btnPrüfen2_Click);
    verbinde(btnprüfenD, &Form1::btnprüfenD_Click);
    verbinde(btnPrüfenH, &Form1::btnPrüfenH_Click);
    verbinde(btnPrüfen3, &Form1::btnPrüfen3_Click);
    verbinde(btnPrüfen3Abbrechen, &Form1::btnPrüfen3Abbrechen_Click);
    verbinde(btnPrüfen4, &Form1::btnPrüfen4_Click);
    verbinde(btnPrüfen4Abbrechen, &Form1::btnPrüfen4Abbrechen_Click);
    verbinde(btnPrüfen5, &Form1::btnPrüfen5_Click);
    verbinde(btnPrüfen5Abbrechen, &Form1::btnPrüfen5Abbrechen_Click);
    verbinde(btnReset, &Form1::btnReset_Click);
    verbinde(btnHilfe, &Form1::btnHilfe_Click);
    verbinde(btnBeenden, &Form1::btnBeenden_Click);

    connect(DBGrid1, &platform::DataGrid::DblClick, this,
            [this] { ausführen([this] { DBGrid1_DblClick(); }); });
    // The grid gets a bare pointer, while Data1 holds the shared ownership. Every change of the
    // recordset must therefore go through Data1, whose signal gives the grid the new pointer; it
    // is null when Data1 holds none.
    connect(Data1, &Datensteuerung::recordsetChanged, this, [this] {
        DBGrid1->setDataSource(Data1->Recordset().get());
        DBGrid1->ReBind();
    });
    // A move within the same recordset only has the grid follow; it isn't bound anew, which would
    // cost the column layout.
    connect(Data1, &Datensteuerung::moved, DBGrid1, &platform::DataGrid::followRecordset);
    lblFehler->installEventFilter(this);
}

// Fills in the texts by their catalogue numbers, so the language must be settled before. The
// window title, Label6 and Data1's caption are not among them.
void Form1::Texte() {
    using settings::text;
    btnGenerieren->setText(text(1311));
    btnNutzerdefinierteFelderAnlegen->setText(text(1312));
    Frame2->setTitle(text(1313));
    Frame3->setTitle(text(1314));
    btnPrüfen1->setText(text(1315));
    btnPrüfen2->setText(text(1316));
    btnprüfenD->setText(text(1317));
    btnPrüfenH->setText(text(1318));
    btnPrüfen4->setText(text(1319));
    btnPrüfen5->setText(text(1320));
    btnPrüfen3->setText(text(1321));
    btnReset->setText(text(1322));
    btnPrüfen4Abbrechen->setText(text(1323));
    btnPrüfen5Abbrechen->setText(text(1324));
    btnPrüfen3Abbrechen->setText(text(1325));
    btnHilfe->setText(text(1326));
    btnBeenden->setText(text(1327));
    Label8->setText(text(1328));
    Label7->setText(text(1329));

    btnPrüfen1->setToolTip(text(1420));
    btnPrüfen2->setToolTip(text(1421));
    btnPrüfen3->setToolTip(text(1422));
    btnPrüfen4->setToolTip(text(1423));
    btnPrüfen5->setToolTip(text(1424));
    btnprüfenD->setToolTip(text(1425));
    btnPrüfenH->setToolTip(text(1426));
    btnReset->setToolTip(text(1427));
    Data1->setToolTip(text(1428));
    Label8->setToolTip(text(1429));
}

void Form1::closeEvent(QCloseEvent* event) {
    // The exit is never cancelled.
    event->accept();
    Form_Unload();
}

// As a filter on the application it sees the events of all its widgets, those of other windows
// included, so each branch first checks whom the event is for. True swallows the event, false lets
// it go on.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // A click counts when the left button is released over the label; dragging the pointer off it
    // before letting go calls it off.
    if (watched == lblFehler && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        lblFehler->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        ausführen([this] { lblFehler_Click(); });
        // The filter sits on the application and on the label itself. The application's turn comes
        // first, and true ends the delivery there; with false the same release would come in again
        // and run the handler twice.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Qt delivers a key to the window's QWindow first, which is no QWidget and gives null
        // here.
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys of this window only (the log viewer and the dialogs have
        // their own), and each key once, however many widgets pass it on.
        const QWidget* fokus = QApplication::focusWidget();
        // A key that the focused path field ignores goes on to Frame3 and then to the window. Only
        // the first delivery has the focus widget as its target, so the others are passed over.
        // With no focus widget at all, the window itself is the target.
        if (widget && widget->window() == this && (widget == fokus || (!fokus && widget == this))) {
            auto* key = static_cast<QKeyEvent*>(event);
            int keyCode = platform::keyCode(key);
            int shift = platform::shiftState(key->modifiers());
            // Form_KeyDown gets the key code by reference and may change it to show that it has
            // used the key. A changed code keeps the key from the control; a change to shift alone
            // doesn't.
            const int vorher = keyCode;
            Form_KeyDown(keyCode, shift);
            return keyCode != vorher;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Runs the handler, reports what it throws and, after an error in the outermost handler, puts the
// window in order. A handler that ends normally is left to restore pointer and buttons itself.
void Form1::ausführen(const std::function<void()>& handler) {
    // A check lets window events through while it walks: a handler may run
    // inside another. Only the outermost one tidies up after an error, so
    // that a failing click does not close the log of a check still running.
    ++m_handlerTiefe;
    bool fehler = false;
    try {
        handler();
    } catch (const jet::JetError& e) {
        // A database error brings its own number and text; other exceptions have no number and are
        // shown under ReservedError.
        fehler = true;
        fehlerMelden(e.number(), e.description());
    } catch (const std::exception& e) {
        fehler = true;
        fehlerMelden(jet::Err::ReservedError, QString::fromLocal8Bit(e.what()));
    }
    // Lowered only after the message, so a handler started while it is being shown still counts as
    // an inner one.
    --m_handlerTiefe;
    // Example: a check runs at depth 1 and a cancel click inside it at depth 2. If the click
    // fails, the depth falls to 1 and the function returns here, so the check keeps its open log
    // and its disabled buttons.
    if (!fehler || m_handlerTiefe > 0)
        return;
    // A check that broke off leaves the window ready for the next one.
    if (m_bericht.Log.istOffen())
        m_bericht.Log.schliessen();
    // The exception may have skipped the lines of the handler that reset the pointer and the
    // buttons, so both are done here.
    platform::setMousePointer(platform::Pointer::Default);
    ButtonsEnabled();
}

// Leaves the message to Albumstart, so that errors in a handler are worded by the same code as
// those it reports itself.
void Form1::fehlerMelden(long nummer, const QString& text) {
    Albumstart::fehlerMelden(nummer, text);
}

void Form1::nochNichtGebaut(const char* handler) {
    qWarning("Pruvex: %s is not built yet", handler);
}

} // namespace maintenance
