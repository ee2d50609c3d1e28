/*
 * Builds and runs a fixed-size modal dialog that shows the program's title and version, opens the
 * history dialog and starts the system information tool. The static entry creates the dialog and
 * shows it modally; the constructor lays out the controls in twips, and the load step then fills
 * in their texts and, in window mode, centres the dialog over the viewer. The window and viewer
 * come from the binding handed in by the caller, which is passed on to the history dialog. The
 * system information button looks up the tool's path in the registry and ends in a message box if
 * nothing could be started.
 */
#include "aboutform.h"

#include "dialogs/dialogs.h"
#include "registry/registry.h"
#include "settings/module1.h"
#include "viewer/frmgeschichte.h"
#include "window/modal.h"
#include "window/named.h"
#include "window/twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStyle>

#include <cmath>
#include <optional>

namespace viewer {
namespace {
namespace version {

// The outer size in twips, which the centring uses. The constructor deducts the frame below to get
// the inner size: 5970 - 90 = 5880 by 3900 - 210 = 3690.
constexpr int FensterBreite = 5970, FensterHöhe = 3900;
constexpr int RahmenBreite = 90, RahmenHöhe = 210;

// This value is used as the complete program path; the pair below gives only a folder, to which
// StartSysInfo adds the file name.
const QString SysInfoSchlüssel = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString SysInfoWert = QStringLiteral("PATH");
const QString SysInfoOrtSchlüssel = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString SysInfoOrtWert = QStringLiteral("MSINFO");

// A label that acts on a left click, like a link.
class LinkLabel final : public QLabel {
public:
    using QLabel::QLabel;
    // May stay empty: the label then swallows the release and does nothing.
    std::function<void()> click;

protected:
    // Acts on the release, and only inside the label, so dragging off before letting go cancels
    // the click. Testing click first matters because calling an empty std::function throws.
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            click)
            click();
    }
};

} // namespace version
} // namespace

AboutForm::AboutForm(Anbindung anbindung, QWidget* parent)
    : QDialog(parent), m_anbindung(std::move(anbindung)) {
    using platform::named;

    setObjectName(QStringLiteral("AboutForm"));
    // A fixed dialog: no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixelsX(version::FensterBreite - version::RahmenBreite),
                 platform::twipsToPixelsY(version::FensterHöhe - version::RahmenHöhe));

    picIcon = named(new QLabel(this), "picIcon");
    picIcon->setGeometry(platform::twipsRect(240, 240, 540, 540));
    QIcon icon = QApplication::windowIcon();
    // Without an application icon the style's computer icon keeps the picture from staying blank.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icon.pixmap(picIcon->size()));

    QFont fett = font();
    fett.setBold(true);
    lblTitle = named(new QLabel(this), "lblTitle");
    lblTitle->setGeometry(platform::twipsRect(1050, 240, 4605, 480));
    QFont titelSchrift = fett;
    titelSchrift.setPointSizeF(fett.pointSizeF() * 1.5);
    lblTitle->setFont(titelSchrift);
    lblVersion = named(new QLabel(this), "lblVersion");
    lblVersion->setGeometry(platform::twipsRect(1050, 780, 4605, 255));
    lblVersion->setFont(fett);

    // The etched separator above the buttons.
    Line1 = named(new QFrame(this), "Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(platform::twipsRect(105, 2430, 5670, 30));

    auto* geschichte = named(new version::LinkLabel(this), "lblGeschichteDieserSoftware");
    lblGeschichteDieserSoftware = geschichte;
    geschichte->setGeometry(platform::twipsRect(240, 2700, 3900, 255));
    QFont link = font();
    link.setItalic(true);
    geschichte->setFont(link);
    QPalette blau = geschichte->palette();
    blau.setColor(QPalette::WindowText, Qt::blue);
    geschichte->setPalette(blau);
    geschichte->setCursor(Qt::PointingHandCursor);
    // Capturing this is sound because the label is a child of the dialog and goes with it.
    geschichte->click = [this] { lblGeschichteDieserSoftware_Click(); };

    cmdOK = named(new QPushButton(this), "cmdOK");
    cmdOK->setGeometry(platform::twipsRect(4380, 2640, 1260, 375));
    // Enter presses it as the default button, Esc as the cancel button
    // (the dialog's reject closes it the same way).
    cmdOK->setDefault(true);
    cmdSysInfo = named(new QPushButton(this), "cmdSysInfo");
    cmdSysInfo->setGeometry(platform::twipsRect(4380, 3120, 1260, 375));
    // Push buttons in a dialog are auto-default, so with the focus this one would take Enter over
    // from cmdOK.
    cmdSysInfo->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &AboutForm::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &AboutForm::cmdSysInfo_Click);

    // Must come last: it writes into the labels and buttons made above.
    Form_Load();
}

void AboutForm::Form_Load() {
    setWindowTitle(QStringLiteral("Version"));
    // The dialog is moved only if the callback is set, reports window mode and there is a viewer;
    // otherwise its placement is left to Qt and the window system.
    if (m_anbindung.fenstermodus && m_anbindung.fenstermodus() && m_anbindung.viewer) {
        const QRect v = m_anbindung.viewer->frameGeometry();
        const QRectF viewerTwips(
            platform::pixelsToTwipsX(v.left()), platform::pixelsToTwipsY(v.top()),
            platform::pixelsToTwipsX(v.width()), platform::pixelsToTwipsY(v.height()));
        const QPoint ziel =
            zentriert(viewerTwips, QSizeF(version::FensterBreite, version::FensterHöhe));
        move(platform::twipsToPixelsX(ziel.x()), platform::twipsToPixelsY(ziel.y()));
    }
    lblVersion->setText(versionsText(QCoreApplication::applicationVersion()));
    const QString titel = platform::applicationTitle();
    lblTitle->setText(titel.isEmpty() ? QStringLiteral("WENDRIK Lumivo") : titel);
    cmdOK->setText(settings::text(3001));
    cmdSysInfo->setText(settings::text(3002));
    lblGeschichteDieserSoftware->setText(settings::text(1108));
}

// The dialog lives on the stack, so it is destroyed as soon as the modal display returns.
void AboutForm::zeigen(Anbindung anbindung, QWidget* parent) {
    AboutForm about(std::move(anbindung), parent);
    platform::showModally(&about);
}

QString AboutForm::versionsText(const QString& applicationVersion) {
    const QString version =
        applicationVersion.trimmed().isEmpty() ? QStringLiteral("1.0.0") : applicationVersion;
    const QStringList teile = version.trimmed().split(QLatin1Char('.'));
    QStringList nummern;
    // toInt yields 0 for a part that is not a plain number, so "1.2b.3" becomes 1.0.3.
    for (int i = 0; i < 3; ++i)
        nummern << QString::number(i < teile.size() ? teile[i].toInt() : 0);
    return QStringLiteral("Version ") + nummern.join(QLatin1Char('.'));
}

// Each twip value is rounded before the whole-number halving. For a viewer at left 1500 with width
// 9000 and a dialog 5970 wide, the left edge is 1500 + 4500 - 2985 = 3015.
QPoint AboutForm::zentriert(const QRectF& viewerTwips, const QSizeF& eigeneTwips) {
    const auto ganz = [](double twips) { return long(std::lround(twips)); };
    const long oben =
        ganz(viewerTwips.top()) + ganz(viewerTwips.height()) / 2 - ganz(eigeneTwips.height()) / 2;
    const long links =
        ganz(viewerTwips.left()) + ganz(viewerTwips.width()) / 2 - ganz(eigeneTwips.width()) / 2;
    return {int(links), int(oben)};
}

bool AboutForm::GetKeyValue(quint32 KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                            QString& KeyVal) {
    namespace registry = platform::registry;
    // The value is read into a buffer of 1024 characters: a longer one fails.
    constexpr qsizetype puffer = 1024;
    const auto root = registry::rootOf(KeyRoot);
    const auto wert = root ? registry::value(*root, KeyName, SubKeyRef) : std::nullopt;
    // An unknown root, a missing value and an oversized one all end here, with KeyVal emptied. The
    // size is tested before the closing zero is removed, so that zero counts too.
    if (!wert || wert->data.size() > puffer) {
        KeyVal.clear();
        return false;
    }
    QByteArray daten = wert->data;
    if (daten.endsWith('\0'))
        daten.chop(1);
    if (wert->type == registry::Type::Sz) {
        KeyVal = registry::textOf(daten);
    } else if (wert->type == registry::Type::Dword) {
        // The bytes from the last to the first, each in hexadecimal without
        // a leading zero: no usable path.
        QString hex;
        // One trailing zero byte was already cut off above, for numbers as well: the bytes 05 00
        // 00 00 arrive as 05 00 00 and give "&h005".
        for (qsizetype i = daten.size() - 1; i >= 0; --i)
            hex += QString::number(uchar(daten[i]), 16).toUpper();
        KeyVal = QStringLiteral("&h") + hex;
    }
    return true;
}

// The program is started without arguments and detached, so it outlives this one. An empty path
// counts as a failed start.
bool AboutForm::starten(const QString& program) {
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

void AboutForm::StartSysInfo() {
    QString pfad;
    // The second key is asked only if the first could not be read. A first path that was read but
    // does not start leads straight to the message.
    if (GetKeyValue(HKEY_LOCAL_MACHINE, version::SysInfoSchlüssel, version::SysInfoWert, pfad)) {
        if (starten(pfad))
            return;
    } else if (GetKeyValue(HKEY_LOCAL_MACHINE, version::SysInfoOrtSchlüssel,
                           version::SysInfoOrtWert, pfad)) {
        const QString programm = QDir(pfad).filePath(QStringLiteral("MSINFO32.EXE"));
        if (QFileInfo::exists(programm) && starten(programm))
            return;
    }
    platform::msgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

void AboutForm::cmdOK_Click() {
    close();
}

void AboutForm::cmdSysInfo_Click() {
    StartSysInfo();
}

void AboutForm::lblGeschichteDieserSoftware_Click() {
    // The binding's members are copied, not moved, since this dialog needs them again for the next
    // click.
    frmGeschichteDieserSoftware geschichte({m_anbindung.viewer, m_anbindung.fenstermodus}, this);
    platform::showModally(&geschichte);
}

} // namespace viewer
