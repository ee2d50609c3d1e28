#include "slideshow/listboxform.h"

#include "settings/module1.h"
#include "slideshow/vadidizform.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QResizeEvent>

namespace slideshow {

ListBoxForm::ListBoxForm(VadidizForm& vadidiz, QWidget* parent)
    : QWidget(parent), m_vadidiz(vadidiz) {
    setObjectName(QStringLiteral("ListBoxForm"));
    // A sizeable tool window: no minimise or maximise box, not in the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setGeometry(platform::twipsRect(2370, 2325, 11205 - 90, 3630 - 390));
    ListBoxNeu = new QListWidget(this);
    ListBoxNeu->setObjectName(QStringLiteral("ListBoxNeu"));
    ListBoxNeu->setGeometry(platform::twipsRect(0, 600, 11175, 2985));
    ListBoxNeu->installEventFilter(this);
    connect(ListBoxNeu, &QListWidget::itemDoubleClicked, this, [this] { Pick(); });
    Form_Load();
}

void ListBoxForm::Form_Load() {
    setWindowTitle(settings::text(3103));
}

void ListBoxForm::Pick() {
    m_vadidiz.blnListBoxNeuDblClick = true;
    m_vadidiz.imageForm()->Image1->show();
    hide();
    m_vadidiz.BildAnzeigen();
}

bool ListBoxForm::eventFilter(QObject* watched, QEvent* event) {
    // The window sees every key before its list does.
    if (watched == ListBoxNeu && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ListBoxForm::keyPressEvent(QKeyEvent* event) {
    int keyCode = platform::keyCode(event);
    int shift = platform::shiftState(event->modifiers());
    event->accept();
    hide();
    if (keyCode == platform::Key::Return) {
        Pick();
        return;
    }
    m_vadidiz.Form_KeyDown(keyCode, shift);
}

void ListBoxForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The list follows the window; it cannot take a negative size.
    const QSize innen = event->size();
    ListBoxNeu->resize(innen.width(), qMax(0, innen.height() - ListBoxNeu->y()));
}

} // namespace slideshow
