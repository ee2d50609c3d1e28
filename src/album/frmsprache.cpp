/*
 * Lets the user pick the album's language and starts the conversion as the window closes. zeigen
 * builds the dialog, and Form_Load must succeed before exec, since it takes the exclusive hold on
 * the album and notes the starting language. closeEvent then calls Form_Unload, which gives up the
 * hold and calls the conversion callback if the selection differs from that language.
 */
#include "frmsprache.h"

#include "album/sprachumstellung.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "jet/error.h"
#include "settings/module1.h"
#include "window/twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

namespace album {

frmSprache::frmSprache(albumdb::AlbumContext album, Umstellung umstellung, QWidget* parent)
    : QDialog(parent), m_album(std::move(album)), m_umstellung(std::move(umstellung)) {
    setObjectName(QStringLiteral("frmSprache"));
    // A fixed dialog frame with only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The window's client area: its designed 2850 x 1785 less frame and title
    // bar, high enough for the whole frame.
    setFixedSize(platform::twipsToPixelsX(2760), platform::twipsToPixelsY(1575));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(platform::twipsRect(240, 120, 2415, 1335));
    OptDeutsch = new QRadioButton(QStringLiteral("Deutsch"), Frame1);
    OptDeutsch->setObjectName(QStringLiteral("OptDeutsch"));
    OptDeutsch->setGeometry(platform::twipsRect(240, 360, 1335, 255));
    OptDeutsch->setChecked(true);
    OptEnglish = new QRadioButton(QStringLiteral("English"), Frame1);
    OptEnglish->setObjectName(QStringLiteral("OptEnglish"));
    OptEnglish->setGeometry(platform::twipsRect(240, 720, 1095, 255));
}

frmSprache::~frmSprache() = default;

void frmSprache::zeigen(const albumdb::AlbumContext& album, std::function<void()> closeConnections,
                        QWidget* parent) {
    frmSprache dialog(
        album,
        [appPath = album.programFolder, closeConnections](Zielsprache ziel) {
            // The field list and the settings are fetched only when the conversion runs, while the
            // program folder and closeConnections are copied into the callback beforehand.
            Sprachumstellung(appPath, vadud().ND.ListNutzerdefinierteFelder, closeConnections,
                             settings::module1())
                .run(ziel);
        },
        parent);
    if (!dialog.Form_Load())
        return;
    dialog.exec();
}

bool frmSprache::Form_Load() {
    setWindowTitle(settings::text(1041));
    OptDeutsch->setText(settings::text(1049));
    OptEnglish->setText(settings::text(1050));
    // Language 0 is German; any other value selects English.
    m_deutschBeimLaden = m_album.sprache == 0;
    (m_deutschBeimLaden ? OptDeutsch : OptEnglish)->setChecked(true);

    // Held alone while the dialog is open, so that no other program of the
    // suite opens the album meanwhile.
    try {
        // If this throws, m_allein stays empty and nothing is held; the user sees the reason and
        // zeigen returns without calling exec.
        m_allein.emplace(m_album.albumFile());
    } catch (const jet::JetError& e) {
        platform::msgBox(
            Sprachumstellung::belegtText(m_album.programFolder, e.number(), e.description()));
        return false;
    }

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    return true;
}

void frmSprache::Form_Unload() {
    if (m_unloaded)
        return;
    // Set before the conversion starts, so a second close during it returns at once and the
    // conversion runs at most once per dialog.
    m_unloaded = true;
    // The conversion holds the album by a connection of its own.
    m_allein.reset();
    // Opened in German and closed with English selected, this compares false with true and
    // converts to English; closed with German still selected, it returns here.
    const bool deutsch = OptDeutsch->isChecked();
    if (deutsch == m_deutschBeimLaden)
        return;
    if (m_umstellung)
        m_umstellung(deutsch ? Zielsprache::Deutsch : Zielsprache::English);
}

void frmSprache::closeEvent(QCloseEvent* event) {
    Form_Unload();
    // QDialog's own closeEvent would go through reject(), which is empty here and would leave the
    // window open. done() ends the exec loop instead, after Form_Unload has returned, so the
    // dialog stays up while the conversion runs.
    done(QDialog::Rejected);
    event->accept();
}

void frmSprache::reject() {}

} // namespace album
