#pragma once

#include "commands/vieweranbindung.h"
#include "workspace/dibsection.h"

#include <QMdiSubWindow>
#include <QString>

#include <functional>

class QScrollArea;
class QScrollBar;

namespace workspace {

class cImageProcessDIB;

// A picture window of the sharpen/blur workspace: one picture file loaded
// into a 24-bit bitmap, with a second bitmap of the same size as the filter's
// work buffer, blurred or sharpened in place again and again and shown
// unscaled in a scroll area. The file itself is never written.
//
// Ctrl+S sharpens and Ctrl+U blurs the picture once more; F2, F3, F5, F8, F9,
// F10 and F11 go on to the viewer's dispatcher (which closes the workspace).
// Every other key is left to the scroll area.
class frmImage final : public QMdiSubWindow {
    Q_OBJECT

public:
    struct Anbindung : commands::ViewerAnbindung {
        // Unloads the whole workspace, this window with it.
        std::function<void()> workspaceEntladen;
    };

    // Creating the window is its load: placement and the filter object.
    explicit frmImage(Anbindung anbindung, QWidget* parent = nullptr);
    ~frmImage() override;

    QString m_sFIleName;
    QString m_sFIleTitle;

    int ImageWidth() const { return m_bild.Width(); }
    int ImageHeight() const { return m_bild.Height(); }
    // The picture as the filter runs so far have left it.
    const cDIBSection& Bild() const { return m_bild; }

    // Sizes picImage to the picture and has it drawn again.
    void Render();
    // Runs the filter type on the picture (every run filters the result of
    // the runs before), with the work bitmap as buffer; the window is
    // repainted while the filter runs, without taking keys or clicks.
    void ProcessImage(int eType);
    // Loads the file; false, after a message that names the file and the
    // reason, when it is no picture or its bitmaps cannot be had. bIsTemp has
    // no effect.
    bool OpenFile(const QString& sFIle, bool bIsTemp);

    void setFilename(const QString& sName);
    QString Filename() const { return m_sFIleName; }

    // The window's key handler, as the keys arrive before its controls.
    void Form_KeyDown(int& KeyCode, int& Shift);
    // The scroll bars' layout: each bar shows when the picture is larger
    // than the box less the other bar's size, whether or not that bar shows.
    void picScrollBox_Resize();

    QScrollArea* picScrollBox = nullptr;
    QWidget* picImage = nullptr;
    QScrollBar* hscScroll() const;
    QScrollBar* vscScroll() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // Hands the key to the viewer's dispatcher, without its modifiers.
    void anViewer(int& KeyCode, int& Shift);
    // While a filter runs: lets the window system's paint requests through
    // at every sixteenth of the run.
    void fensterAuffrischen(int position);

    Anbindung m_anbindung;
    cDIBSection m_bild;
    cDIBSection m_puffer;
    cImageProcessDIB* m_filter = nullptr;
    int m_nächsteAuffrischung = 0;
    int m_auffrischSchritt = 1;
};

} // namespace workspace
