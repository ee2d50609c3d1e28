#pragma once

#include "commands/vieweranbindung.h"

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace viewer {

// The version window: the application's title and version, the system
// information program on request, and the way to the history of the
// software. Shown modally; OK, Enter, Esc and the close box close it.
class AboutForm final : public QDialog {
    Q_OBJECT

public:
    // In window mode the version window is centred over the viewer and the
    // history window takes its top, left and width.
    using Anbindung = commands::ViewerPlatz;

    // The registry root the system information program is looked up in.
    static constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;

    // Creating the window is its load: placement, title, version, captions.
    explicit AboutForm(Anbindung anbindung, QWidget* parent = nullptr);

    // Loads the window and shows it modally until it is closed.
    static void zeigen(Anbindung anbindung, QWidget* parent = nullptr);

    // "Version major.minor.revision" of an application version such as
    // "2.1.7" or "2.1.7.40": three numbers, missing ones 0; no version at all
    // reads as 1.0.0.
    static QString versionsText(const QString& applicationVersion);

    // Where the window goes in window mode, in twips: centred over the
    // viewer's place and size, every size rounded to whole twips and halved
    // by whole-number division.
    static QPoint zentriert(const QRectF& viewerTwips, const QSizeF& eigeneTwips);

    // Finds and starts the system information program, or tells the user that
    // there is none. The window stays open.
    void StartSysInfo();

    // Reads the text value SubKeyRef of the key KeyName below KeyRoot into
    // KeyVal; true when it was read. On failure KeyVal is emptied. Only the
    // machine root is known on this platform.
    static bool GetKeyValue(quint32 KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                            QString& KeyVal);

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Shows the history window modally over this one.
    void lblGeschichteDieserSoftware_Click();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QLabel* lblGeschichteDieserSoftware = nullptr;

private:
    void Form_Load();
    // Starts a program with no arguments; false when it cannot be started.
    static bool starten(const QString& program);

    Anbindung m_anbindung;
};

} // namespace viewer
