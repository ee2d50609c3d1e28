/*
 * Collects pointers to the details window's controls in one struct, so that tests can use them as
 * fields. Each is looked up by object name and type through namedChild(), and a missing one ends
 * the test run there, so the struct returned has no null among the fields filled here. The
 * controls still belong to the window, and the pointers must not be used after it is gone.
 */
#include "f5ui.h"

#include "namedchild.h"

#include "viewer/f5mehrerezeilen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Searches at any depth, since controls may sit inside a frame. The UTF-8 copy of the name lives
// until the call returns.
template <class T> T* named(const viewer::F5MehrereZeilen& fenster, const QString& name) {
    return namedChild<T>(fenster, name.toUtf8().constData(), Controls::Any, "The details window");
}

template <class T> T* named(const viewer::F5MehrereZeilen& fenster, const char* name) {
    return named<T>(fenster, QString::fromLatin1(name));
}

} // namespace

F5Ui ui(const viewer::F5MehrereZeilen& fenster) {
    F5Ui u;
    // Addresses of the fields, in the order of their numbers: the loop below stores Label1 through
    // entry 0 and Label14 through entry 13.
    QLabel** labels[] = {&u.Label1,  &u.Label2,  &u.Label3,  &u.Label4, &u.Label5,
                         &u.Label6,  &u.Label7,  &u.Label8,  &u.Label9, &u.Label10,
                         &u.Label11, &u.Label12, &u.Label13, &u.Label14};
    for (int i = 0; i < 14; ++i)
        *labels[i] = named<QLabel>(fenster, QStringLiteral("Label%1").arg(i + 1));
    u.txtJahr = named<QLineEdit>(fenster, "txtJahr");
    u.txtSituation = named<QPlainTextEdit>(fenster, "txtSituation");
    u.txtOrt = named<QPlainTextEdit>(fenster, "txtOrt");
    u.txtLand = named<QPlainTextEdit>(fenster, "txtLand");
    u.txtPersonen = named<QPlainTextEdit>(fenster, "txtPersonen");
    u.txtDateiname = named<QPlainTextEdit>(fenster, "txtDateiname");
    u.txtSWF = named<QLineEdit>(fenster, "txtSWF");
    u.txtBreitePixel = named<QLineEdit>(fenster, "txtBreitePixel");
    u.txtHoehePixel = named<QLineEdit>(fenster, "txtHoehePixel");
    u.RichTextBox1 = named<QTextEdit>(fenster, "RichTextBox1");
    u.txtDateinameKurz = named<QLineEdit>(fenster, "txtDateinameKurz");
    u.txtDDatum = named<QLineEdit>(fenster, "txtDDatum");
    u.btnMarkiertenText = named<QPushButton>(fenster, "btnMarkiertenText");
    u.btnNutzerdef = named<QPushButton>(fenster, "btnNutzerdef");
    u.FrameNutzer = named<QGroupBox>(fenster, "FrameNutzer");
    for (int i = 0; i < 5; ++i) {
        // Names count from 1 and the arrays from 0: txtFeldname1 goes to txtFeldname[0].
        const QString n = QString::number(i + 1);
        u.txtFeldname[i] = named<QLineEdit>(fenster, QStringLiteral("txtFeldname") + n);
        u.cmbFeld[i] = named<QComboBox>(fenster, QStringLiteral("cmbFeld") + n);
        u.txtFeld[i] = named<QLineEdit>(fenster, QStringLiteral("txtFeld") + n);
    }
    return u;
}
