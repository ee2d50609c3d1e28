#include "workspace/frmimage.h"

#include "commands/weitergabe.h"
#include "dialogs/dialogs.h"
#include "picture/picture.h"
#include "window/keys.h"
#include "window/mousepointer.h"
#include "window/twips.h"
#include "workspace/imageprocessdib.h"
#include "workspace/pictureerror.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace workspace {

namespace {

const QString imageWindow = QStringLiteral("frmImage");

// The designed size of the window's inner area, in twips.
constexpr int imageWidth = 5175, imageHeight = 4515;
// picScrollBox keeps this distance to the window's edges, in pixels.
constexpr int boxMargin = 2;
// Pixels a click on a scroll bar's arrow moves the picture.
constexpr int smallChange = 32;
// While a filter runs the window is repainted this many times.
constexpr int refreshesPerRun = 16;

// The picture, drawn unscaled from the bitmap's own memory: only the part
// that is to be painted, and without a copy of the picture.
class Bildfläche final : public QWidget {
public:
    Bildfläche(const cDIBSection& bild, QWidget* parent) : QWidget(parent), m_bild(bild) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect r = event->rect();
        m_bild.PaintPicture(painter, r.x(), r.y(), r.width(), r.height(), r.x(), r.y());
    }

private:
    const cDIBSection& m_bild;
};

// The keys the window acts on; all others go on to its controls.
// What a key does in a picture window; Keine leaves it to the scroll area.
enum class TastenWirkung { Keine, AnViewerUndEntladen, AnViewer, Schärfen, Weichzeichnen };

TastenWirkung tastenWirkung(int keyCode, int shift) {
    namespace Key = platform::Key;
    switch (keyCode) {
    case Key::F2:
    case Key::F3:
    case Key::F5:
    case Key::F8:
        return TastenWirkung::AnViewerUndEntladen;
    case Key::F9:
    case Key::F10:
    case Key::F11:
        return TastenWirkung::AnViewer;
    case 'S':
        return shift == platform::Shift::CtrlMask ? TastenWirkung::Schärfen : TastenWirkung::Keine;
    case 'U':
        return shift == platform::Shift::CtrlMask ? TastenWirkung::Weichzeichnen
                                                  : TastenWirkung::Keine;
    default:
        return TastenWirkung::Keine;
    }
}

} // namespace

frmImage::frmImage(Anbindung anbindung, QWidget* parent)
    : QMdiSubWindow(parent), m_anbindung(std::move(anbindung)) {
    setObjectName(imageWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    // No control box: the window ends with the workspace.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Image"));

    auto* innen = new QWidget(this);
    auto* layout = new QVBoxLayout(innen);
    layout->setContentsMargins(boxMargin, boxMargin, boxMargin, boxMargin);
    picScrollBox = new QScrollArea(innen);
    picScrollBox->setObjectName(QStringLiteral("picScrollBox"));
    picScrollBox->setFrameShape(QFrame::NoFrame);
    picScrollBox->setWidgetResizable(false);
    picScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picImage = new Bildfläche(m_bild, picScrollBox);
    picImage->setObjectName(QStringLiteral("picImage"));
    picImage->resize(0, 0);
    picScrollBox->setWidget(picImage);
    hscScroll()->setObjectName(QStringLiteral("hscScroll"));
    vscScroll()->setObjectName(QStringLiteral("vscScroll"));
    layout->addWidget(picScrollBox);
    innen->setFocusProxy(picScrollBox);
    setWidget(innen);

    // Key preview: the window sees the keys before its controls do.
    for (QObject* o :
         {static_cast<QObject*>(this), static_cast<QObject*>(picScrollBox),
          static_cast<QObject*>(picScrollBox->viewport()), static_cast<QObject*>(picImage),
          static_cast<QObject*>(hscScroll()), static_cast<QObject*>(vscScroll())})
        o->installEventFilter(this);

    Form_Load();
}

frmImage::~frmImage() = default;

void frmImage::Form_Load() {
    int breite = platform::twipsToPixelsX(imageWidth);
    if (m_anbindung.fenstermodus && m_anbindung.fenstermodus() && m_anbindung.viewer)
        breite = m_anbindung.viewer->width();
    setGeometry(0, 0, breite, platform::twipsToPixelsY(imageHeight));
    m_filter = new cImageProcessDIB(platform::programRandom(), this);
    connect(m_filter, &cImageProcessDIB::InitProgress, this, [this](int lMax) {
        m_auffrischSchritt = std::max(1, lMax / refreshesPerRun);
        m_nächsteAuffrischung = m_auffrischSchritt;
    });
    connect(m_filter, &cImageProcessDIB::Progress, this, &frmImage::fensterAuffrischen);
}

QScrollBar* frmImage::hscScroll() const {
    return picScrollBox->horizontalScrollBar();
}

QScrollBar* frmImage::vscScroll() const {
    return picScrollBox->verticalScrollBar();
}

bool frmImage::OpenFile(const QString& sFIle, bool /*bIsTemp*/) {
    try {
        {
            // The decoded picture goes before the work bitmap is made: the
            // window never holds more than its two bitmaps.
            const platform::LoadedPicture geladen = platform::loadPicture(sFIle);
            if (!geladen.ok())
                raiseRuntimeError(QFileInfo::exists(sFIle) ? Err::InvalidPicture
                                                           : Err::FileNotFound,
                                  imageWindow);
            m_bild.CreateFromPicture(geladen.image);
        }
        if (!m_bild.DIBSectionBitsPtr() || !m_puffer.Create(m_bild.Width(), m_bild.Height()))
            raiseRuntimeError(Err::OutOfMemory, imageWindow);
        Render();
        setWindowTitle(QStringLiteral("Image: ") + sFIle);
        setFilename(sFIle);
        picImage->update();
        return true;
    } catch (const PictureError& fehler) {
        m_bild.ClearUp();
        m_puffer.ClearUp();
        platform::msgBox(QStringLiteral("An error occured trying to open this file: ") + sFIle +
                             platform::CrLf + fehler.description(),
                         platform::Buttons::Ok, platform::Icon::Exclamation);
        return false;
    }
}

void frmImage::Render() {
    picImage->resize(m_bild.Width(), m_bild.Height());
    picImage->update();
}

void frmImage::ProcessImage(int eType) {
    try {
        m_filter->setFilterType(eType);
        m_filter->ProcessImage(m_bild, m_puffer);
    } catch (const PictureError& fehler) {
        platform::msgBox(fehler.description(), platform::Buttons::Ok, platform::Icon::Critical);
    }
    Render();
    picScrollBox_Resize();
}

void frmImage::fensterAuffrischen(int position) {
    if (position < m_nächsteAuffrischung)
        return;
    m_nächsteAuffrischung = position + m_auffrischSchritt;
    // Keys and clicks wait until the run is over; paint requests do not. The
    // rows already filtered show as they are.
    picImage->update();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmImage::setFilename(const QString& sName) {
    m_sFIleName = sName;
    const qsizetype strich = sName.lastIndexOf(QLatin1Char('\\'));
    m_sFIleTitle = strich < 0 ? sName : sName.mid(strich + 1);
}

void frmImage::picScrollBox_Resize() {
    const int w = picScrollBox->width();
    const int h = picScrollBox->height();
    const int balken =
        picScrollBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, picScrollBox);
    const bool waagrecht = w - balken < picImage->width();
    const bool senkrecht = h - balken < picImage->height();
    picScrollBox->setHorizontalScrollBarPolicy(waagrecht ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
    picScrollBox->setVerticalScrollBarPolicy(senkrecht ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
    hscScroll()->setSingleStep(smallChange);
    vscScroll()->setSingleStep(smallChange);
}

void frmImage::Form_KeyDown(int& KeyCode, int& Shift) {
    platform::setMousePointer(platform::Pointer::Hourglass);
    switch (tastenWirkung(KeyCode, Shift)) {
    case TastenWirkung::AnViewerUndEntladen:
        anViewer(KeyCode, Shift);
        // The viewer closed the workspace already; this window goes once
        // its key has been handled.
        if (m_anbindung.workspaceEntladen)
            m_anbindung.workspaceEntladen();
        break;
    case TastenWirkung::AnViewer:
        anViewer(KeyCode, Shift);
        break;
    case TastenWirkung::Schärfen:
        ProcessImage(cImageProcessDIB::Sharpen);
        break;
    case TastenWirkung::Weichzeichnen:
        ProcessImage(cImageProcessDIB::Blur);
        break;
    case TastenWirkung::Keine:
        break;
    }
    platform::setMousePointer(platform::Pointer::Default);
}

void frmImage::anViewer(int& KeyCode, int& Shift) {
    Shift = 0;
    if (m_anbindung.Form_KeyDown)
        m_anbindung.Form_KeyDown(KeyCode, Shift);
}

bool frmImage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        if (tastenWirkung(platform::keyCode(taste), platform::shiftState(taste->modifiers())) ==
            TastenWirkung::Keine)
            return false;
        return platform::keyDown(taste, commands::verteilerVon(*this));
    }
    if (watched == picScrollBox && event->type() == QEvent::Resize)
        picScrollBox_Resize();
    return QMdiSubWindow::eventFilter(watched, event);
}

} // namespace workspace
