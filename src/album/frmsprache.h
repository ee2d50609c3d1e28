#pragma once

#include "album/albumallein.h"
#include "album/sprachumstellungsql.h"
#include "albumdb/albumcontext.h"

#include <QDialog>

#include <functional>
#include <optional>

class QGroupBox;
class QRadioButton;

namespace album {

// The language dialog: two option buttons and no other button. Closing it by
// its close box with the other language selected than at its opening runs
// the conversion of the album to that language; with the same language it
// changes nothing.
class frmSprache final : public QDialog {
    Q_OBJECT

public:
    // The conversion towards a language; it ends the program or stops with a
    // message, after which the dialog closes.
    using Umstellung = std::function<void(Zielsprache)>;

    // album: the album to convert, in the language it has now.
    frmSprache(albumdb::AlbumContext album, Umstellung umstellung, QWidget* parent = nullptr);
    ~frmSprache() override;

    // What the language menu does once its checks passed: loads the dialog
    // and shows it modally. The conversion closes the search form's
    // connections by closeConnections.
    static void zeigen(const albumdb::AlbumContext& album, std::function<void()> closeConnections,
                       QWidget* parent = nullptr);

    // Captions, the selection of the current language, and the album held
    // for this program alone while the dialog is open. False when another
    // program has the album: the user was told, and the dialog is not shown.
    bool Form_Load();
    // Runs when the user closes the window: the conversion when the other
    // language is selected than at loading.
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape: the dialog has no cancel button, so it does nothing.
    void reject() override;

private:
    QGroupBox* Frame1 = nullptr;
    QRadioButton* OptDeutsch = nullptr;
    QRadioButton* OptEnglish = nullptr;

    albumdb::AlbumContext m_album;
    Umstellung m_umstellung;
    bool m_deutschBeimLaden = true;
    std::optional<AlbumAllein> m_allein;
    bool m_unloaded = false;
};

} // namespace album
