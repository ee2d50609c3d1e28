// The search form's controls: creation, layout, captions from the catalogue,
// visibility at start and tab order.
#include "query.h"

#include "settings/module1.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace album {
namespace {

// Sets the object name and hands the same pointer back, so creating, naming and storing a control
// fit in one expression. The name is decoded as UTF-8, which a name with an umlaut such as
// btnTürZu needs to come through intact.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// A criteria box. The boxes can hold tens of thousands of entries: their size
// does not follow the entries, and their lists take uniform rows.
QComboBox* criteriaBox(QWidget* parent, const char* name, bool editable, int characters) {
    auto* box = named(new QComboBox(parent), name);
    // Query::rememberTerm() casts the model of TBegriff to QStringListModel and uses the result at
    // once, so the boxes must keep this model type. The box is the model's parent and deletes it
    // with itself.
    box->setModel(new QStringListModel(box));
    box->setEditable(editable);
    if (editable) {
        // Typed text is a criterion, not a new entry.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The asterisk is the text that isAnyValue() accepts as no restriction. An untouched box
        // therefore passes checkEmpty(), which refuses an empty one.
        box->setEditText(QStringLiteral("*"));
    }
    // With this policy the width comes from the character count set below, so filling the box
    // neither measures its entries nor makes the form jump in width.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(characters);
    box->setMaxVisibleItems(16);
    // The list view can then measure one row and use its height for the rest. The cast yields null
    // for another kind of view, and the hint is skipped.
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
    return box;
}

// The door of the exit button: a closed door in its frame.
QIcon doorIcon() {
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents, so it is cleared first. What the door does not cover
    // stays transparent and shows the button behind it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 45, 20), 2));
    p.setBrush(QColor(150, 100, 50));
    // The door spans x 8 to 24 and y 3 to 29 on the 32 by 32 canvas, which centres it both ways.
    p.drawRect(QRectF(8, 3, 16, 26));
    p.setPen(QPen(QColor(110, 70, 35), 1));
    p.setBrush(Qt::NoBrush);
    // Two panels, each 10 wide and 9 high, sit 3 units inside the door's edges: the upper one from
    // y 6 to 15, the lower one from 17 to 26.
    p.drawRect(QRectF(11, 6, 10, 9));
    p.drawRect(QRectF(11, 17, 10, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 60));
    // The knob reaches from x 19.7 to 23.3 and so overlaps the panels' right edge at 21. It is
    // drawn last to lie on top of them.
    p.drawEllipse(QPointF(21.5, 17), 1.8, 1.8);
    return QIcon(pixmap);
}

} // namespace

// Has to run before the layout, caption, visibility and tab order functions, since they use the
// pointers set here without checking them. Each control gets the form or one of its frames as
// parent, and Qt deletes it along with that parent. Texts stay empty until setCaptions().
void Query::createControls() {
    menuBar = named(new QMenuBar(this), "menuBar");
    // The order of these calls is the order on the bar. Only mnuTools opens a menu, with two
    // actions in it; the entries from mnuSprache on are plain actions that trigger directly from
    // the bar.
    mnuTools = named(menuBar->addMenu(QString()), "mnuTools");
    mnuPruvex = named(mnuTools->addAction(QString()), "mnuPruvex");
    mnuUmtaxo = named(mnuTools->addAction(QString()), "mnuUmtaxo");
    mnuSprache = named(menuBar->addAction(QString()), "mnuSprache");
    mnuReset = named(menuBar->addAction(QString()), "mnuReset");
    mnuHilfe = named(menuBar->addAction(QString()), "mnuHilfe");
    mnuBeenden = named(menuBar->addAction(QString()), "mnuBeenden");

    Frame2 = named(new QGroupBox(this), "Frame2");
    LJahr = named(new QLabel(Frame2), "LJahr");
    LSituation = named(new QLabel(Frame2), "LSituation");
    LOrt = named(new QLabel(Frame2), "LOrt");
    LLand = named(new QLabel(Frame2), "LLand");
    LSWF = named(new QLabel(Frame2), "LSWF");
    LPersonen = named(new QLabel(Frame2), "LPersonen");
    TJahr = criteriaBox(Frame2, "TJahr", true, 22);
    TSituation = criteriaBox(Frame2, "TSituation", true, 22);
    TOrt = criteriaBox(Frame2, "TOrt", true, 22);
    TLand = criteriaBox(Frame2, "TLand", true, 22);
    // The one criteria box that cannot be typed into: its text is always one of its entries, or
    // empty while it has none. It gets no asterisk at the start, and checkEmpty() does not look at
    // it.
    TSWF = criteriaBox(Frame2, "TSWF", false, 6);
    TPersonen = criteriaBox(Frame2, "TPersonen", true, 22);

    // Each row's And/Or pair is a group of its own.
    auto pair = [this](QRadioButton*& und, const char* undName, QRadioButton*& oder,
                       const char* oderName) {
        // The button pointers come in by reference because the form's members receive their values
        // here.
        und = named(new QRadioButton(Frame2), undName);
        oder = named(new QRadioButton(Frame2), oderName);
        // Radio buttons with the same parent exclude each other by default. Without a group per
        // row, the ten buttons in Frame2 would act as one set, and choosing Or for the place would
        // clear the choice for the year.
        auto* group = new QButtonGroup(this);
        group->addButton(und);
        group->addButton(oder);
        // And is the starting choice. criteria() reads only the And buttons, so an unchecked And
        // is what stands for Or.
        und->setChecked(true);
    };
    pair(JUnd, "JUnd", JOder, "JOder");
    pair(SUnd, "SUnd", SOder, "SOder");
    pair(OUnd, "OUnd", OOder, "OOder");
    pair(LUnd, "LUnd", LOder, "LOder");
    pair(SWFUnd, "SWFUnd", SWFOder, "SWFOder");
    CheckVollesWort = named(new QCheckBox(Frame2), "CheckVollesWort");

    CheckSucheJedesFeld = named(new QCheckBox(this), "CheckSucheJedesFeld");
    TBegriff = criteriaBox(this, "TBegriff", true, 22);
    // Takes back the asterisk that criteriaBox() has just set: the term box starts empty, unlike
    // the other editable boxes.
    TBegriff->setEditText(QString());
    CheckSQL = named(new QCheckBox(this), "CheckSQL");
    SQLText = named(new QPlainTextEdit(this), "SQLText");
    CheckBorderstyle = named(new QCheckBox(this), "CheckBorderstyle");
    CheckDifferenzen = named(new QCheckBox(this), "CheckDifferenzen");
    CheckWeitereFilterAktiv = named(new QCheckBox(this), "CheckWeitereFilterAktiv");

    btnOK = named(new QPushButton(this), "btnOK");
    btnMehrerePersonen = named(new QPushButton(this), "btnMehrerePersonen");
    btnRefresh = named(new QPushButton(this), "btnRefresh");
    btnTürZu = named(new QPushButton(this), "btnTürZu");
    btnRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnTürZu->setIcon(doorIcon());
    // These two buttons carry a picture and no text, so their size is fixed around the 24 by 24
    // icon instead of following a caption. The door, drawn at 32 by 32, is scaled down to fit.
    for (QPushButton* picture : {btnRefresh, btnTürZu}) {
        picture->setIconSize(QSize(24, 24));
        picture->setFixedSize(40, 36);
    }
    // Enter presses the focused button, or the search button elsewhere.
    for (QPushButton* button : {btnOK, btnMehrerePersonen, btnRefresh, btnTürZu})
        button->setAutoDefault(true);
    btnOK->setDefault(true);

    btnNutzerdefinierteFelder = named(new QPushButton(this), "btnNutzerdefinierteFelder");
    CheckNutzerdefinierteFelder = named(new QCheckBox(this), "CheckNutzerdefinierteFelder");
    FrameJahrErweiterung = named(new QGroupBox(this), "FrameJahrErweiterung");
    // The frame is the parent of just these two radio buttons, so they exclude each other without
    // a button group.
    optAlleTreffer = named(new QRadioButton(FrameJahrErweiterung), "optAlleTreffer");
    optNurErstenTreffer = named(new QRadioButton(FrameJahrErweiterung), "optNurErstenTreffer");
    optAlleTreffer->setChecked(true);
    CheckGespeicherteAbfragen = named(new QCheckBox(this), "CheckGespeicherteAbfragen");
    FrameGespeicherteAbfragen = named(new QGroupBox(this), "FrameGespeicherteAbfragen");
    Label1 = named(new QLabel(FrameGespeicherteAbfragen), "Label1");
    Label2 = named(new QLabel(FrameGespeicherteAbfragen), "Label2");

    TimerSetFocus = named(new QTimer(this), "TimerSetFocus");
    // Each start gives one timeout after 100 milliseconds and then the timer rests. It is only
    // prepared here, not started.
    TimerSetFocus->setSingleShot(true);
    TimerSetFocus->setInterval(100);
}

// Stacks the form from top to bottom: the criteria frame with the button column beside it, the
// options, the two extra frames and the SQL box. Runs once per form, because a widget takes only
// one layout. The inner layouts are created without a parent and get their owner when they are
// added to an outer one.
void Query::layOutControls() {
    auto* criteria = new QGridLayout(Frame2);
    criteria->setHorizontalSpacing(10);
    criteria->setVerticalSpacing(6);
    struct Row {
        QLabel* label;
        QComboBox* box;
        QRadioButton* und;
        QRadioButton* oder;
    };
    // One entry per grid row, in the order shown. The persons row has null in place of its buttons
    // because that criterion has no And/Or choice.
    const Row rows[] = {{LJahr, TJahr, JUnd, JOder},   {LSituation, TSituation, SUnd, SOder},
                        {LOrt, TOrt, OUnd, OOder},     {LLand, TLand, LUnd, LOder},
                        {LSWF, TSWF, SWFUnd, SWFOder}, {LPersonen, TPersonen, nullptr, nullptr}};
    int r = 0;
    for (const Row& row : rows) {
        // If the caption holds a shortcut letter marked with an ampersand, pressing it moves the
        // focus to the box, as a label cannot take it.
        row.label->setBuddy(row.box);
        criteria->addWidget(row.label, r, 0);
        // An empty alignment lets a box fill its cell. TSWF is held at the left instead and keeps
        // its narrow width of about six characters.
        criteria->addWidget(row.box, r, 1, row.box == TSWF ? Qt::AlignLeft : Qt::Alignment());
        if (row.und) {
            criteria->addWidget(row.und, r, 2);
            criteria->addWidget(row.oder, r, 3);
        }
        ++r;
    }
    // After the six rows r is 6, so the check box goes below them and spans columns 1 to 3, under
    // the boxes and the And/Or buttons.
    criteria->addWidget(CheckVollesWort, r, 1, 1, 3);
    // Spare width goes to the boxes; labels and radio buttons keep the width they need.
    criteria->setColumnStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMehrerePersonen);
    buttons->addWidget(btnNutzerdefinierteFelder);
    // The stretch takes the spare height and pushes the picture buttons to the bottom of the
    // column; the one in their own row pushes them to the right.
    buttons->addStretch(1);
    auto* pictures = new QHBoxLayout;
    pictures->addStretch(1);
    pictures->addWidget(btnRefresh);
    pictures->addWidget(btnTürZu);
    buttons->addLayout(pictures);
    btnOK->setMinimumHeight(36);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame2, 1);
    top->addLayout(buttons);

    auto* term = new QHBoxLayout;
    term->addWidget(CheckSucheJedesFeld);
    term->addWidget(TBegriff, 1);

    auto* options = new QVBoxLayout;
    options->setSpacing(4);
    options->addLayout(term);
    options->addWidget(CheckSQL);
    options->addWidget(CheckBorderstyle);
    options->addWidget(CheckDifferenzen);
    options->addWidget(CheckWeitereFilterAktiv);
    options->addWidget(CheckNutzerdefinierteFelder);
    options->addWidget(CheckGespeicherteAbfragen);

    auto* hits = new QVBoxLayout(FrameJahrErweiterung);
    hits->addWidget(optAlleTreffer);
    hits->addWidget(optNurErstenTreffer);
    auto* saved = new QVBoxLayout(FrameGespeicherteAbfragen);
    saved->addWidget(Label1);
    saved->addWidget(Label2);

    SQLText->setMinimumHeight(90);
    // Tab moves on to the next control instead of writing a tab character into the statement, so
    // the keyboard can leave the box.
    SQLText->setTabChangesFocus(true);

    auto* form = new QVBoxLayout(this);
    form->setMenuBar(menuBar);
    form->setContentsMargins(10, 8, 10, 10);
    form->setSpacing(8);
    form->addLayout(top);
    form->addLayout(options);
    form->addWidget(FrameJahrErweiterung);
    form->addWidget(FrameGespeicherteAbfragen);
    form->addWidget(SQLText);
    // The window takes the size of what it shows: showing the SQL box or the
    // term box makes it grow, hiding them shrinks it again.
    form->setSizeConstraint(QLayout::SetFixedSize);
}

// Looks up the texts by their catalogue numbers and changes only titles, captions and tool tips.
// Entries, check marks and visibility stay as they are if it is called again.
void Query::setCaptions() {
    setWindowTitle(settings::text(1090));
    mnuTools->setTitle(settings::text(1036));
    mnuSprache->setText(settings::text(1038));
    mnuReset->setText(settings::text(1037));
    mnuHilfe->setText(settings::text(1039));
    mnuBeenden->setText(settings::text(1040));
    mnuPruvex->setText(settings::text(1093));
    mnuUmtaxo->setText(settings::text(1094));
    LJahr->setText(settings::text(1023));
    LLand->setText(settings::text(1026));
    LOrt->setText(settings::text(1025));
    LPersonen->setText(settings::text(1027));
    LSituation->setText(settings::text(1024));
    LSWF->setText(settings::text(1095));
    LSWF->setToolTip(settings::text(2520));
    CheckBorderstyle->setText(settings::text(3045));
    CheckBorderstyle->setToolTip(settings::text(2508));
    CheckWeitereFilterAktiv->setText(settings::text(3040));
    CheckWeitereFilterAktiv->setToolTip(settings::text(2511));
    CheckDifferenzen->setText(settings::text(3034));
    CheckDifferenzen->setToolTip(settings::text(2512));
    btnMehrerePersonen->setText(settings::text(3039));
    btnMehrerePersonen->setToolTip(settings::text(2513));
    // The picture buttons get a tool tip only; it is the one place where their purpose is put into
    // words.
    btnRefresh->setToolTip(settings::text(2514));
    btnTürZu->setToolTip(settings::text(2515));
    CheckSucheJedesFeld->setText(settings::text(3044));
    CheckSucheJedesFeld->setToolTip(settings::text(2516));
    CheckVollesWort->setText(settings::text(2530));
    CheckVollesWort->setToolTip(settings::text(2519));
    CheckSQL->setText(settings::text(3043));
    CheckSQL->setToolTip(settings::text(2521));
    btnOK->setText(settings::text(1004));
    btnOK->setToolTip(settings::text(2522));
    // The five And buttons share one text and the five Or buttons another, so a new criteria row
    // has to be added to both lists.
    for (QRadioButton* und : {JUnd, SUnd, OUnd, LUnd, SWFUnd})
        und->setText(settings::text(3023));
    for (QRadioButton* oder : {JOder, SOder, OOder, LOder, SWFOder})
        oder->setText(settings::text(3024));

    // The controls from here on start hidden. They get their texts all the same, so showing one
    // later needs no further step.
    FrameJahrErweiterung->setTitle(settings::text(3036));
    optAlleTreffer->setText(settings::text(3037));
    optAlleTreffer->setToolTip(settings::text(2517));
    optNurErstenTreffer->setText(settings::text(3038));
    optNurErstenTreffer->setToolTip(settings::text(2518));
    CheckGespeicherteAbfragen->setText(settings::text(3035));
    Label1->setText(settings::text(1091));
    Label2->setText(settings::text(1092));
    btnNutzerdefinierteFelder->setText(settings::text(3041));
    btnNutzerdefinierteFelder->setToolTip(settings::text(2510));
    CheckNutzerdefinierteFelder->setText(settings::text(3042));
    CheckNutzerdefinierteFelder->setToolTip(settings::text(2509));
}

void Query::setInitialVisibility() {
    // The casts give the braced list a single element type. The pointers are of different classes,
    // and the compiler could not deduce the list's type without them.
    for (QWidget* shown :
         {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(btnMehrerePersonen),
          static_cast<QWidget*>(CheckSQL), static_cast<QWidget*>(CheckSucheJedesFeld),
          static_cast<QWidget*>(CheckBorderstyle)})
        shown->setVisible(true);
    // A control hidden explicitly stays hidden when the form is shown and takes no room in the
    // layout, so the form opens at its small size. TBegriff and SQLText are among them.
    for (QWidget* hidden :
         {static_cast<QWidget*>(btnNutzerdefinierteFelder),
          static_cast<QWidget*>(CheckNutzerdefinierteFelder),
          static_cast<QWidget*>(FrameJahrErweiterung),
          static_cast<QWidget*>(CheckGespeicherteAbfragen),
          static_cast<QWidget*>(FrameGespeicherteAbfragen), static_cast<QWidget*>(TBegriff),
          static_cast<QWidget*>(SQLText), static_cast<QWidget*>(CheckWeitereFilterAktiv),
          static_cast<QWidget*>(CheckDifferenzen)})
        hidden->setVisible(false);
    // Window mode is the user's choice for this run only.
    CheckBorderstyle->setChecked(false);
    // The work buttons wait for the end of the set-up.
    for (QPushButton* button : {btnOK, btnRefresh, btnMehrerePersonen, btnNutzerdefinierteFelder})
        button->setEnabled(false);
}

void Query::setTabOrder() {
    // The order follows the criteria rows, each box before its And/Or pair, then the buttons and
    // the options. Controls that are hidden or disabled can stay in the list, since Tab passes
    // over them.
    const QList<QWidget*> order{TJahr,
                                JUnd,
                                JOder,
                                TSituation,
                                SUnd,
                                SOder,
                                TOrt,
                                OUnd,
                                OOder,
                                TLand,
                                LUnd,
                                LOder,
                                TSWF,
                                SWFUnd,
                                SWFOder,
                                TPersonen,
                                CheckVollesWort,
                                btnOK,
                                btnMehrerePersonen,
                                btnRefresh,
                                btnTürZu,
                                CheckSucheJedesFeld,
                                TBegriff,
                                CheckSQL,
                                CheckBorderstyle,
                                CheckDifferenzen,
                                SQLText};
    // Qt links two widgets per call, so the chain is built from neighbours and from front to back:
    // first TJahr to JUnd, then JUnd to JOder. Starting at 1 gives each entry a predecessor.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace album
