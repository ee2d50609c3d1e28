/*
 * Hosts picture windows in an MDI area and sends the blur and sharpen menu commands to the current
 * one. The constructor builds the widgets first, because the load step at its end fills in their
 * captions, reads the recent-file list and shows the window. Each opened picture gets the viewer's
 * callbacks plus one that closes this workspace, so a key pressed in a picture can end everything.
 * Closing saves the list through the same registry key it was loaded from.
 */
#include "workspace/frmscharfunscharf.h"

#include "dialogs/dialogs.h"
#include "settings/module1.h"
#include "window/mousepointer.h"
#include "window/twips.h"
#include "workspace/frmimage.h"
#include "workspace/imageprocessdib.h"
#include "workspace/mrufilelist.h"
#include "workspace/registry.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace workspace {

namespace {

// The designed size of the window, in twips (it starts maximised).
constexpr int workspaceWidth = 9600, workspaceHeight = 7200;
constexpr int listSize = 4;

cRegistry listKey() {
    cRegistry key;
    key.setClassKey(cRegistry::HKEY_CURRENT_USER);
    key.setSectionKey(frmScharfUnscharf::RegistrySchlüssel);
    return key;
}

} // namespace

const QString frmScharfUnscharf::RegistrySchlüssel =
    QStringLiteral("Software\\Tessaline\\Tessarune");

frmScharfUnscharf::frmScharfUnscharf(Anbindung anbindung, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_anbindung(std::move(anbindung)),
      m_mru(std::make_unique<cMRUFileList>()) {
    setObjectName(QStringLiteral("frmScharfUnscharf"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("scharf / unscharf"));
    resize(platform::twipsToPixelsX(workspaceWidth), platform::twipsToPixelsY(workspaceHeight));

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);

    // The menu entries carry no shortcut keys: Ctrl+S and Ctrl+U in their
    // captions are keys of the picture window.
    for (int i = 0; i < 2; ++i) {
        // Both menus and their entries start without text; Form_Load sets the captions.
        mnuImage[i] = menuBar()->addMenu(QString());
        mnuImage[i]->setObjectName(QStringLiteral("mnuImage%1").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, since the loop variable is gone by the time the entry is
        // clicked.
        mnuLowPass[i] = mnuImage[0]->addAction(QString(), this, [this, i] { mnuLowPass_Click(i); });
        mnuLowPass[i]->setObjectName(QStringLiteral("mnuLowPass%1").arg(i));
        mnuHighPass[i] =
            mnuImage[1]->addAction(QString(), this, [this, i] { mnuHighPass_Click(i); });
        mnuHighPass[i]->setObjectName(QStringLiteral("mnuHighPass%1").arg(i));
    }

    Form_Load();
}

frmScharfUnscharf::~frmScharfUnscharf() = default;

void frmScharfUnscharf::Form_Load() {
    move(0, 0);
    // An empty std::function throws when called, so the callback is tested before its result. Only
    // the width follows the viewer; the height stays as designed.
    if (m_anbindung.fenstermodus && m_anbindung.fenstermodus() && m_anbindung.viewer)
        resize(m_anbindung.viewer->width(), height());

    setWindowTitle(settings::text(1042));
    mnuImage[0]->setTitle(settings::text(1043));
    mnuLowPass[0]->setText(settings::text(1044));
    mnuLowPass[1]->setText(settings::text(1045));
    mnuImage[1]->setTitle(settings::text(1046));
    mnuHighPass[0]->setText(settings::text(1047));
    mnuHighPass[1]->setText(settings::text(1048));

    // The list is only carried from one run to the next: a list that cannot
    // be read stays empty, with room for four files.
    m_mru->setMaxFileCount(listSize);
    cRegistry key = listKey();
    m_mru->Load(key);

    showMaximized();

    // A depth of 8 or less only brings up the message, and the workspace stays open and usable; 15
    // or 16 passes silently.
    const int tiefe =
        m_anbindung.farbtiefe ? m_anbindung.farbtiefe() : QGuiApplication::primaryScreen()->depth();
    if (tiefe <= 8)
        platform::msgBox(
            QStringLiteral(
                "Screen colour depths below 16 bits/pixel are not supported by this program."),
            platform::Buttons::Ok, platform::Icon::Exclamation);
}

void frmScharfUnscharf::pOpen(const QString& sFIle) {
    frmImage::Anbindung a;
    // The two Anbindung types share only their ViewerAnbindung base, so just that part is copied
    // and the unload callback is set separately.
    static_cast<commands::ViewerAnbindung&>(a) = m_anbindung;
    a.workspaceEntladen = [this] { Entladen(); };
    // Created without a parent and loaded before it joins the MDI area: a failed file never
    // appears there, and the window must be deleted here. From addSubWindow on, the area owns it.
    auto* bild = new frmImage(std::move(a));
    if (!bild->OpenFile(sFIle, false)) {
        delete bild;
        return;
    }
    mdiArea->addSubWindow(bild);
    bild->showMaximized();
    mdiArea->setActiveSubWindow(bild);
    // The inner widget passes the focus on to its scroll area, whose key events the picture window
    // filters; Ctrl+S and Ctrl+U thus work straight after opening.
    bild->widget()->setFocus();
}

void frmScharfUnscharf::mnuHighPass_Click(int Index) {
    filtern(Index == 0 ? cImageProcessDIB::Sharpen : cImageProcessDIB::SharpenMore);
}

void frmScharfUnscharf::mnuLowPass_Click(int Index) {
    filtern(Index == 0 ? cImageProcessDIB::Blur : cImageProcessDIB::BlurMore);
}

void frmScharfUnscharf::filtern(int eType) {
    platform::setMousePointer(platform::Pointer::Hourglass);
    frmImage* bild = nullptr;
    // ProcessImage reports a PictureError itself, so the pointer is still reset after a failed
    // filter run.
    if (FindActiveImageWindow(bild))
        bild->ProcessImage(eType);
    platform::setMousePointer(platform::Pointer::Default);
}

bool frmScharfUnscharf::FindActiveImageWindow(frmImage*& image) {
    // The current picture window, also while another program's window is
    // the active one.
    image = qobject_cast<frmImage*>(mdiArea->currentSubWindow());
    if (!image) {
        platform::msgBox(QStringLiteral("Please select an Image to process."),
                         platform::Buttons::Ok, platform::Icon::Information);
        return false;
    }
    return true;
}

void frmScharfUnscharf::Entladen() {
    close();
}

void frmScharfUnscharf::closeEvent(QCloseEvent* event) {
    // A second close can arrive before the deferred deletion, as when a picture's key makes the
    // viewer close the workspace and then calls Entladen too. The flag lets the list be saved only
    // the first time.
    if (!m_entladen) {
        m_entladen = true;
        Form_QueryUnload();
    }
    event->accept();
}

void frmScharfUnscharf::Form_QueryUnload() {
    // Whether the list could be written is not looked at.
    cRegistry key = listKey();
    m_mru->Save(key);
}

} // namespace workspace
