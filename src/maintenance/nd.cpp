/*
 * Puts up a small dialog for a new column's name and length and passes the checked pair to
 * SpaltenAnlage, which works on the main window's workspace and database. The constructor builds
 * the controls and the layout, then calls Form_Load for the captions and the final size. A click
 * runs inside m_form1.ausführen; btnOK_Click takes its values from eingabe() and goes no further
 * when that returns nothing. The dialog is accepted after anlegen() has returned without an
 * exception.
 */
#include "maintenance/nd.h"

#include "dialogs/dialogs.h"
#include "jet/error.h"
#include "maintenance/form1.h"
#include "maintenance/ndregeln.h"
#include "maintenance/spaltenanlage.h"
#include "settings/module1.h"
#include "window/named.h"
#include "window/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace maintenance {

ND::ND(Form1& form1)
    : QDialog(&form1, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_form1(form1) {
    using platform::named;
    setObjectName(QStringLiteral("ND"));
    Text1 = named(new QPlainTextEdit(this), "Text1");
    Label1 = named(new QLabel(this), "Label1");
    txtFeldname = named(new QLineEdit(this), "txtFeldname");
    Label2 = named(new QLabel(this), "Label2");
    Label3 = named(new QLabel(this), "Label3");
    txtLänge = named(new QLineEdit(this), "txtLänge");
    btnOK = named(new QPushButton(this), "btnOK");
    btnAbbrechen = named(new QPushButton(this), "btnAbbrechen");

    // The note on the dialog's own face, as the design shows it.
    QPalette fläche = Text1->palette();
    fläche.setColor(QPalette::Base, fläche.color(QPalette::Button));
    Text1->setPalette(fläche);
    Text1->setFrameShape(QFrame::NoFrame);
    // Neither button answers Enter.
    for (QPushButton* knopf : {btnOK, btnAbbrechen}) {
        // A push button in a QDialog is auto-default from the start, so clearing the default flag
        // alone would still let Enter press one of them.
        knopf->setAutoDefault(false);
        knopf->setDefault(false);
    }

    auto x = [](int twips) { return platform::twipsToPixelsX(twips); };
    auto y = [](int twips) { return platform::twipsToPixelsY(twips); };
    txtLänge->setFixedWidth(x(735));
    // The note's three lines whole, without a scroll bar.
    Text1->setFixedHeight(y(1050));
    for (QPushButton* knopf : {btnOK, btnAbbrechen})
        knopf->setMinimumWidth(x(1335));

    // The name box spans columns 1 to 3. In the row below, those columns hold two labels and the
    // narrow length box, and column 1 takes up the spare width.
    auto* felder = new QGridLayout;
    felder->addWidget(Label1, 0, 0);
    felder->addWidget(txtFeldname, 0, 1, 1, 3);
    felder->addWidget(Label2, 1, 1);
    felder->addWidget(Label3, 1, 2, Qt::AlignRight);
    felder->addWidget(txtLänge, 1, 3, Qt::AlignLeft);
    felder->setColumnStretch(1, 1);
    auto* knöpfe = new QVBoxLayout;
    knöpfe->addWidget(btnOK);
    knöpfe->addWidget(btnAbbrechen);
    knöpfe->addStretch(1);
    auto* unten = new QHBoxLayout;
    unten->addLayout(felder, 1);
    unten->addSpacing(x(240));
    unten->addLayout(knöpfe);
    auto* fenster = new QVBoxLayout(this);
    fenster->addWidget(Text1);
    fenster->addLayout(unten);

    // Each call puts its second widget right after its first, so the calls form one chain and must
    // stay in this order.
    setTabOrder(txtFeldname, txtLänge);
    setTabOrder(txtLänge, btnOK);
    setTabOrder(btnOK, btnAbbrechen);
    setTabOrder(btnAbbrechen, Text1);

    connect(btnOK, &QPushButton::clicked, this,
            [this] { m_form1.ausführen([this] { btnOK_Click(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this,
            [this] { m_form1.ausführen([this] { btnAbbrechen_Click(); }); });
    // Comes last because it writes into the controls and measures the finished layout.
    Form_Load();
}

void ND::Form_Load() {
    using settings::text;
    setWindowTitle(text(1345));
    Text1->setPlainText(text(1346));
    Label1->setText(text(1347));
    Label2->setText(text(1348));
    Label3->setText(text(1349));
    btnOK->setText(text(3001));
    btnAbbrechen->setText(text(3013));
    // A fixed border: the design's size, or what the captions need.
    const QSize nötig = sizeHint();
    setFixedSize(qMax(platform::twipsToPixelsX(7800), nötig.width()),
                 qMax(platform::twipsToPixelsY(2235), nötig.height()));
    txtFeldname->setFocus();
}

// Stops at the first bad entry, so the user sees one message at a time. With " Motiv " and "050"
// typed, and the name passing the check, the result is {"Motiv", 50}.
std::optional<std::pair<QString, int>> ND::eingabe() {
    using settings::text;
    const QString name = nd::feldname(txtFeldname->text());
    const nd::Name prüfung = nd::feldnamePrüfen(name);
    if (prüfung == nd::Name::Leer) {
        platform::msgBox(text(1369));
        txtFeldname->setFocus();
        return std::nullopt;
    }
    // Verboten and Standard are what is left here. The whole name is selected so that the next
    // typing replaces it.
    if (prüfung != nd::Name::Gut) {
        platform::msgBox(prüfung == nd::Name::Standard ? text(1467) : text(1466));
        txtFeldname->setFocus();
        txtFeldname->selectAll();
        return std::nullopt;
    }
    // "0", "256" and an empty box all come back without a value and share one message.
    const std::optional<int> länge = nd::feldlänge(txtLänge->text());
    if (!länge) {
        platform::msgBox(text(1370));
        txtLänge->setFocus();
        return std::nullopt;
    }
    return std::pair{name, *länge};
}

void ND::btnOK_Click() {
    const auto neu = eingabe();
    if (!neu)
        return;
    // Carries pointers and a callback into the main window's state, so that the column change can
    // have the main window close its database itself. The SpaltenAnlage object is a temporary and
    // is gone before accept() runs.
    SpaltenAnlage::Umgebung umgebung;
    umgebung.album = m_form1.album();
    umgebung.ws = m_form1.zustand().ws;
    umgebung.db = &m_form1.zustand().db;
    umgebung.loslassen = [this] { m_form1.DatenbankSchließen(); };
    // Engine errors are shown here, and the early return keeps the dialog open. Other exceptions
    // pass on to the caller.
    try {
        SpaltenAnlage(std::move(umgebung)).anlegen(neu->first, neu->second);
    } catch (const jet::JetError& e) {
        platform::msgBox(QStringLiteral("Errornumber=") + QString::number(e.number()) +
                         QStringLiteral("\r\n") + QStringLiteral("Errortext=") + e.description());
        return;
    }
    accept();
}

void ND::btnAbbrechen_Click() {
    reject();
}

} // namespace maintenance
