#pragma once

#include "commands/vieweranbindung.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;

namespace workspace {

class cMRUFileList;
class frmImage;

// The sharpen/blur workspace: a window of picture windows (frmImage), each
// showing a copy of one picture file that its menus blur or sharpen again and
// again; nothing is ever written back to the file or the album. It carries
// its recent-file list from one run to the next in the per-user registry.
class frmScharfUnscharf final : public QMainWindow {
    Q_OBJECT

public:
    struct Anbindung : commands::ViewerAnbindung {
        // Bits per pixel of the screen; the primary screen's when not set.
        std::function<int()> farbtiefe;
    };

    // The per-user registry key of the recent-file list.
    static const QString RegistrySchlüssel;

    // Creating the window is its load: placement, captions, the recent-file
    // list read from the registry; then it shows itself, maximised.
    explicit frmScharfUnscharf(Anbindung anbindung, QWidget* parent = nullptr);
    ~frmScharfUnscharf() override;

    // Opens the picture file in a new picture window, which becomes the
    // active one; a file that cannot be opened gives no window (after its
    // message).
    void pOpen(const QString& sFIle);
    // Sharpen (Index 0: filter type 5, 1: the stronger type 6) and blur
    // (0: type 3, 1: the stronger type 4) the active picture window.
    void mnuHighPass_Click(int Index);
    void mnuLowPass_Click(int Index);

    // Unloads the window with its picture windows, saving the recent-file
    // list; the window is deleted once the event loop runs again, so a
    // picture window may unload it from its own key handler.
    void Entladen();
    bool entladen() const { return m_entladen; }

    const cMRUFileList& mruFileList() const { return *m_mru; }

    QMdiArea* mdiArea = nullptr;
    std::array<QMenu*, 2> mnuImage{};
    std::array<QAction*, 2> mnuLowPass{};
    std::array<QAction*, 2> mnuHighPass{};

protected:
    // Every unload, whoever causes it, saves the list; none is refused.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_QueryUnload();
    // The active picture window; false, after a message, when there is none.
    bool FindActiveImageWindow(frmImage*& image);
    void filtern(int eType);

    Anbindung m_anbindung;
    std::unique_ptr<cMRUFileList> m_mru;
    bool m_entladen = false;
};

} // namespace workspace
