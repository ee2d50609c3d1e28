/*
 * Holds the show list and lets the user pick, open or delete its pictures. The event filter
 * catches keys before the list and the buttons see them and passes them to keyPressEvent, which
 * hides the window and then either picks the current entry or calls the dispatcher. Deleting first
 * collects the ticked entries, then removes each one in a callback as soon as its file is gone,
 * from ListBoxNeu and from the start window's container alike. The buttons and Pick work on
 * ListBoxNeu's own state, so no second record of the current entry is kept here.
 */
#include "slideshow/listboxform.h"

#include "commands/weitergabe.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "openwith/dateinameoeffnen.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "slideshow/befehlszeile.h"
#include "slideshow/imageform.h"
#include "slideshow/markierteloeschen.h"
#include "slideshow/vadidizform.h"
#include "window/keys.h"
#include "window/named.h"
#include "window/schrift.h"
#include "window/twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>

namespace slideshow {

namespace {

// In twips. The second button starts at 5880 and so ends at 5880 + 5295 = 11175, the right edge of
// the window as first laid out.
constexpr int KnopfBreite = 5295, KnopfHöhe = 375;

} // namespace

ListBoxForm::ListBoxForm(VadidizForm& vadidiz, QWidget* parent)
    : QWidget(parent), m_vadidiz(vadidiz), m_öffner(&openwith::desktopÖffner()) {
    using platform::named;
    setObjectName(QStringLiteral("ListBoxForm"));
    // A sizeable tool window: no minimise or maximise box, not in the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Qt holds back the resize event of a hidden window until it is shown, so resizeEvent finds
    // ListBoxNeu already created.
    setGeometry(platform::twipsRect(2370, 2325, 11175, 3630 - 390));

    btnÖffneAnwendung = named(new QPushButton(this), "btnÖffneAnwendung");
    btnÖffneAnwendung->setGeometry(platform::twipsRect(0, 120, KnopfBreite, KnopfHöhe));
    btnLöschenMarkierte = named(new QPushButton(this), "btnLöschenMarkierte");
    btnLöschenMarkierte->setGeometry(platform::twipsRect(5880, 120, KnopfBreite, KnopfHöhe));
    ListBoxNeu = named(new QListWidget(this), "ListBoxNeu");
    ListBoxNeu->setGeometry(platform::twipsRect(0, 600, 11175, 2985));

    // The window sees every key before its controls do, and a right click on
    // the list opens the key help as one on the window does.
    for (QWidget* w :
         {static_cast<QWidget*>(btnÖffneAnwendung), static_cast<QWidget*>(btnLöschenMarkierte),
          static_cast<QWidget*>(ListBoxNeu)})
        w->installEventFilter(this);
    // Mouse events of a list go to its viewport, key events to the list itself, so both need the
    // filter.
    ListBoxNeu->viewport()->installEventFilter(this);

    // The item is not passed on: the mouse press has already made it the current entry.
    connect(ListBoxNeu, &QListWidget::itemDoubleClicked, this, [this] { Pick(); });
    connect(btnÖffneAnwendung, &QPushButton::clicked, this, &ListBoxForm::btnÖffneAnwendung_Click);
    connect(btnLöschenMarkierte, &QPushButton::clicked, this,
            &ListBoxForm::btnLöschenMarkierte_Click);
    Form_Load();
}

void ListBoxForm::Form_Load() {
    setWindowTitle(settings::text(3103));
    btnÖffneAnwendung->setText(settings::text(3005));
    btnÖffneAnwendung->setToolTip(settings::text(2313));
    btnLöschenMarkierte->setText(settings::text(3112));
    btnLöschenMarkierte->setToolTip(settings::text(3113));
    // Both captions whole, in one size.
    const QFont schrift = platform::schriftFürControls(btnÖffneAnwendung->font(),
                                                       {btnÖffneAnwendung, btnLöschenMarkierte});
    btnÖffneAnwendung->setFont(schrift);
    btnLöschenMarkierte->setFont(schrift);
}

// Only the pointer is kept, so the opener must live as long as this window may use it.
void ListBoxForm::setDateiÖffner(openwith::DateiÖffner* öffner) {
    m_öffner = öffner ? öffner : &openwith::desktopÖffner();
}

// Sets the flag before the picture is shown, so that the next drag in the picture window may draw
// a rectangle.
void ListBoxForm::Pick() {
    m_vadidiz.zustand.blnListBoxNeuDblClick = true;
    m_vadidiz.imageForm()->Image1->show();
    hide();
    m_vadidiz.BildAnzeigen();
}

void ListBoxForm::btnÖffneAnwendung_Click() {
    const QListWidgetItem* eintrag = ListBoxNeu->currentItem();
    const QString pfad = eintrag ? eintrag->text() : QString();
    // Only a picture goes to the desktop; as before, nothing is reported,
    // whatever becomes of it.
    if (!öffnenAngeboten(pfad) || openwith::prüfeÖffnen(pfad) != openwith::Öffenbarkeit::Öffnen)
        return;
    m_öffner->oeffnen(pfad);
}

// markiert and pfade run in parallel: index k means the same entry in both, which lets the
// callback find the entry of a deleted file.
void ListBoxForm::btnLöschenMarkierte_Click() {
    QList<const QListWidgetItem*> markiert;
    QStringList pfade;
    for (int i = 0; i < ListBoxNeu->count(); ++i) {
        if (ListBoxNeu->item(i)->checkState() == Qt::Checked) {
            markiert << ListBoxNeu->item(i);
            pfade << ListBoxNeu->item(i)->text();
        }
    }
    if (markiert.isEmpty() || !platform::askYesNo(settings::text(3116)))
        return;

    const QListWidgetItem* aktuell = ListBoxNeu->currentItem();
    bool aktuellGelöscht = false;
    // With rows 2 and 5 ticked, the second entry stands at row 4 once the first is gone, so a row
    // noted beforehand would hit the wrong entry.
    const LöschErgebnis ergebnis = markierteDateienLöschen(pfade, [&](int k) {
        // Found again by identity: the entries above it may have gone.
        const int zeile = zeileVon(markiert[k]);
        if (zeile < 0)
            return;
        // Compared before eintragEntfernen deletes the item.
        aktuellGelöscht = aktuellGelöscht || markiert[k] == aktuell;
        m_vadidiz.imageForm()->Image1->clearPicture();
        eintragEntfernen(zeile);
    });
    // Qt makes a neighbour current when the current entry is taken out; -1 undoes that, so no
    // entry counts as picked.
    if (aktuellGelöscht)
        ListBoxNeu->setCurrentRow(-1);
    löschErgebnisMelden(ergebnis);
    if (ListBoxNeu->count() == 0) {
        platform::msgBox(settings::text(3115));
        platform::End();
        return;
    }
}

// Compares addresses, not texts, because the same path may stand in the list twice.
int ListBoxForm::zeileVon(const QListWidgetItem* eintrag) const {
    for (int i = 0; i < ListBoxNeu->count(); ++i) {
        if (ListBoxNeu->item(i) == eintrag)
            return i;
    }
    return -1;
}

// i must be a valid row. The path is copied first, as the item is deleted at the end. The
// container is walked backwards so that a removal shifts only rows already seen. takeItem gives up
// ownership, hence the delete.
void ListBoxForm::eintragEntfernen(int i) {
    const QString pfad = ListBoxNeu->item(i)->text();
    QListWidget* container = m_vadidiz.container();
    for (int k = container->count() - 1; k >= 0; --k)
        if (container->item(k)->text() == pfad)
            delete container->takeItem(k);
    delete ListBoxNeu->takeItem(i);
}

// Swallowed key presses never reach the controls: the arrows do not move through the list, and
// Space neither ticks an entry nor presses a button.
bool ListBoxForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != ListBoxNeu->viewport()) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == ListBoxNeu->viewport() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        m_vadidiz.hilfeBoxZeigen();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ListBoxForm::keyPressEvent(QKeyEvent* event) {
    commands::Taste t = commands::taste(*event);
    event->accept();
    // Hidden before the command runs; the other way round, a list window the command shows would
    // vanish again.
    hide();
    if (t.keyCode == platform::Key::Return) {
        Pick();
        return;
    }
    m_vadidiz.Form_KeyDown(t.keyCode, t.shift);
}

void ListBoxForm::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        m_vadidiz.hilfeBoxZeigen();
}

void ListBoxForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The list follows the window; it cannot take a negative size.
    const QSize innen = event->size();
    // For a list that starts 40 pixels down, a window 216 high leaves 176, and one 30 high gives 0
    // instead of -10.
    ListBoxNeu->resize(innen.width(), qMax(0, innen.height() - ListBoxNeu->y()));
}

} // namespace slideshow
