/*
 * Shows the album's records in a grid and opens the dialog that changes them. The constructor
 * builds the controls and hooks them together; Form_Load must follow, as it fills m_album, opens
 * the album through Albumstart and sets the column widths. From then on the data control's
 * recordsetChanged signal keeps the grid bound to the current set, and resizing places the
 * controls anew. Keys are caught by an event filter on the whole application, which passes those
 * of this window to Form_KeyDown.
 */
#include "umtax.h"

#include "columnwidths/spaltenbreiten.h"
#include "dialogs/dialogs.h"
#include "grid/daodatacontrol.h"
#include "grid/datagrid.h"
#include "jet/error.h"
#include "renamer/aendernform.h"
#include "renamer/albumstart.h"
#include "settings/hilfedatei.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/modal.h"
#include "window/named.h"
#include "window/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>

namespace renamer {
namespace {

// The widths of the 13 standard columns in twips, in table order.
constexpr std::array<int, 13> kStandardBreiten{600, 500,  2000, 1000, 1000, 3000, 3000,
                                               500, 1000, 1000, 500,  500,  500};

// Places in twips.
constexpr int kGridTop = 720, kGridLeft = 100, kBreitenRand = 200, kHöhenRand = 800;
constexpr int kSuchfeldBreite = 3000;

// Without a primary screen a size of 1024 by 768 pixels is assumed, so that the layout still has
// limits to work with.
QRect bildschirm() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

int px(double twips) {
    return platform::twipsToPixelsX(twips);
}
int py(double twips) {
    return platform::twipsToPixelsY(twips);
}

} // namespace

Umtax::Umtax(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Umtax"));
    createControls();
    // Held as a function so that setAendernFormZeigen can put another in its place. This one makes
    // the dialog anew at each call and shows it only when its Form_Load returns true.
    m_aendernFormZeigen = [this] {
        AendernForm dialog(*this);
        if (dialog.Form_Load())
            platform::showModally(&dialog);
    };
    // The window sees every key before its controls do.
    qApp->installEventFilter(this);
}

Umtax::~Umtax() {
    qApp->removeEventFilter(this);
    // The grid lets go of the recordset before the data control closes it.
    delete DBGrid1;
    // Data1 and the other children are deleted later, by the QWidget base.
    DBGrid1 = nullptr;
}

void Umtax::createControls() {
    using platform::named;
    Label1 = named(new QLabel(this), "Label1");
    Label3 = named(new QLabel(this), "Label3");
    txtSuchen = named(new QLineEdit(this), "txtSuchen");
    btnWeitersuchen = named(new QPushButton(this), "btnWeitersuchen");
    btnHilfe = named(new QPushButton(this), "btnHilfe");
    lblÜberschrift = named(new QLabel(this), "lblÜberschrift");
    lblÜberschrift->setFrameShape(QFrame::Box);
    lblÜberschrift->setAlignment(Qt::AlignCenter);
    DBGrid1 = named(new platform::DataGrid(this), "DBGrid1");
    columnwidths::StandardSchrift(*DBGrid1);
    Data1 = named(new platform::DaoDataControl(this), "Data1");

    // Connected here, before Form_Load opens the album, so that a signal raised by that opening
    // already reaches the grid.
    connect(Data1, &platform::DaoDataControl::recordsetChanged, this, [this] {
        DBGrid1->setDataSource(Data1->Recordset());
        DBGrid1->ReBind();
    });
    connect(btnWeitersuchen, &QPushButton::clicked, this, &Umtax::btnWeitersuchen_Click);
    connect(btnHilfe, &QPushButton::clicked, this, &Umtax::btnHilfe_Click);
    connect(txtSuchen, &QLineEdit::returnPressed, this, &Umtax::btnWeitersuchen_Click);
    connect(DBGrid1, &platform::DataGrid::DblClick, this, &Umtax::DBGrid1_DblClick);
    connect(DBGrid1, &platform::DataGrid::HeadClick, this, &Umtax::DBGrid1_HeadClick);
}

void Umtax::setAendernFormZeigen(std::function<void()> zeigen) {
    m_aendernFormZeigen = std::move(zeigen);
}

// False means that the start was stopped and the window is not to be used; the column widths are
// then not set.
bool Umtax::Form_Load() {
    const settings::Module1& m = settings::module1();
    QString programmOrdner = m.AppPath;
    // Later paths are made by appending a slash and a name, so slashes at the end go: "/foto//"
    // becomes "/foto". A lone "/" stays, since cutting it would leave an empty path.
    while (programmOrdner.size() > 1 && programmOrdner.endsWith(QLatin1Char('/')))
        programmOrdner.chop(1);
    // The database stays null until the album is open.
    m_album = {programmOrdner, m.Sprache, nullptr};

    beschriften();
    lblÜberschrift->setText(m_album.albumFile());
    // Columns beyond the standard ones get an eighth of the screen's width.
    DBGrid1->setDefColWidth(
        double(std::lround(bildschirm().width() * platform::twipsPerPixelX()) / 8));
    // The user changes files and records only through the dialog.
    DBGrid1->setAllowUpdate(false);
    // Placed after the texts are set, because widths and heights are taken from the size hints of
    // the controls.
    placeControls();

    const Albumstart start(m_album, *Data1);
    if (!start.öffnen())
        return false;
    // Albumstart holds a reference to m_album, not a copy, so its two remaining steps work with
    // the database set here.
    m_album.database = Data1->Database();
    // Has to come before the check of the first record: if the rename cut off was that record's,
    // the check would look for its file under a name it no longer has.
    start.unterbrocheneUmbenennung();
    if (!start.erstenDatensatzPrüfen())
        return false;
    // The standard widths go in first, so that they are the ones in the grid when
    // SpaltenbreiteMerken runs.
    SpaltenBreite();
    try {
        SpaltenbreiteMerken();
    } catch (const jet::JetError&) {
        // A step of the start-up that fails is passed over.
    }
    return true;
}

void Umtax::beschriften() {
    setWindowTitle(QStringLiteral("Umtaxo"));
    Label1->setText(settings::text(1601));
    Label1->setToolTip(settings::text(1602));
    Label3->setText(settings::text(1603));
    btnWeitersuchen->setText(settings::text(1604));
    btnHilfe->setText(settings::text(1039));
}

void Umtax::SpaltenBreite() {
    // Ends at the shorter of the two: a set with 10 columns uses the first 10 widths, and in one
    // with 15 the last two keep the grid's default width.
    for (int i = 0; i < int(kStandardBreiten.size()) && i < DBGrid1->columnCount(); ++i)
        DBGrid1->setColumnWidth(i, kStandardBreiten[size_t(i)]);
}

void Umtax::SpaltenbreiteMerken() {
    columnwidths::SpaltenbreiteMerken(*DBGrid1, lstSpaltenbreite);
}

// Works on the same lstSpaltenbreite that SpaltenbreiteMerken is given, so that one has to run
// first.
void Umtax::SpaltenbreiteWiederherstellen() {
    columnwidths::SpaltenbreiteWiederherstellen(*DBGrid1, lstSpaltenbreite);
}

void Umtax::placeControls() {
    const QRect screen = bildschirm();
    const int left = px(kGridLeft);
    // The window's width less a margin on both sides, capped by the screen: with left at 7 pixels,
    // a window 1000 wide gives 986. A very narrow window gives 0, not a negative width.
    const int breite = qMax(0, qMin(screen.width() - px(kBreitenRand), width() - 2 * left));
    const int zeile = std::max({txtSuchen->sizeHint().height(), btnHilfe->sizeHint().height(),
                                Label1->sizeHint().height()});
    const int oben = py(30);

    // The search group at the right, the hint at the left.
    int rechts = left + breite;
    // The row is filled from the right: rechts is the right edge of what is still free and moves
    // left by each control and its gap. The order of the list therefore puts the help button
    // outermost.
    for (QWidget* w : {static_cast<QWidget*>(btnHilfe), static_cast<QWidget*>(btnWeitersuchen)}) {
        const int b = w->sizeHint().width() + px(120);
        w->setGeometry(rechts - b, oben, b, zeile);
        rechts -= b + px(60);
    }
    const int suchBreite = px(kSuchfeldBreite);
    txtSuchen->setGeometry(rechts - suchBreite, oben, suchBreite, zeile);
    rechts -= suchBreite + px(60);
    const int labelBreite = Label3->sizeHint().width();
    Label3->setGeometry(rechts - labelBreite, oben, labelBreite, zeile);
    rechts -= labelBreite + px(120);
    // The hint gets what the search group leaves, down to no width at all in a narrow window.
    Label1->setGeometry(left, oben, qMax(0, rechts - left), zeile);

    const int überschriftOben = oben + zeile + 2;
    const int überschriftHöhe = lblÜberschrift->sizeHint().height() + 2;
    lblÜberschrift->setGeometry(left, überschriftOben, breite, überschriftHöhe);

    // The grid starts at its fixed place unless a larger font makes the rows above reach further
    // down; then it moves below the heading.
    const int gridOben = qMax(py(kGridTop), überschriftOben + überschriftHöhe + 2);
    // The grid reaches down to the screen's height less a margin, and never
    // below the window.
    const int hoehe =
        qMax(0, qMin(screen.height() - gridOben - py(kHöhenRand), height() - gridOben - py(60)));
    DBGrid1->setGeometry(left, gridOben, breite, hoehe);
}

void Umtax::Form_Resize() {
    placeControls();
}

// The constructor has made the controls by the time a resize arrives, so placing them does not
// depend on Form_Load.
void Umtax::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool Umtax::eventFilter(QObject* watched, QEvent* event) {
    if (!m_keyPreview.firstReceiver(watched, event) || !watched->isWidgetType())
        return false;
    // The filter hangs on the application and so meets the keys of other windows too, such as the
    // change dialog; those go on to their own controls.
    if (static_cast<QWidget*>(watched)->window() != this)
        return false;
    // A key the window handles goes no further.
    bool verbraucht = false;
    // Form_KeyDown gets the code by reference and sets it to 0 for a key it has handled. F1 thus
    // comes back as 0, the filter returns true, and Qt does not deliver the key to the control.
    platform::keyDown(static_cast<QKeyEvent*>(event), [&](int& code, int& shift) {
        Form_KeyDown(code, shift);
        verbraucht = code == 0;
    });
    return verbraucht;
}

void Umtax::Form_KeyDown(int& keyCode, int& shift) {
    Q_UNUSED(shift);
    if (keyCode != platform::Key::F1)
        return;
    keyCode = 0;
    // Without a folder the help system would look for the file by its own
    // rules.
    settings::hilfeDateiZeigen(QStringLiteral("umtaxo.HLP"));
}

// Folder and language come from m_album, which Form_Load fills.
void Umtax::btnHilfe_Click() {
    settings::hilfeDateiZeigen(
        settings::hilfeDatei(m_album.programFolder, m_album.sprache, QStringLiteral("umtaxo.HLP")));
}

} // namespace renamer
