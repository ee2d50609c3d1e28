/*
 * Asks for another file name while the target path is taken, and keeps asking until the name is
 * free or the user gives up. The constructor only builds the controls and stores the path;
 * Form_Load must follow, as it splits the path into the fixed folder and the editable name. OK
 * checks the name's characters, then looks for a file of that name in the folder, and joins the
 * two again only when both checks pass. The caller reads the outcome from antwort() and ziel()
 * after the dialog has closed.
 */
#include "maintenance/duplikatname.h"

#include "dialogs/dialogs.h"
#include "files/storedname.h"
#include "settings/module1.h"
#include "window/named.h"
#include "window/twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace maintenance {

// Texts and the name field stay empty here; m_ziel is all that Form_Load needs later.
DuplikatName::DuplikatName(const QString& ziel, QWidget* parent) : QDialog(parent), m_ziel(ziel) {
    using platform::named;
    using platform::twipsRect;
    setObjectName(QStringLiteral("DuplikatName"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixelsX(8445), platform::twipsToPixelsY(2775));
    Label1 = named(new QLabel(this), "Label1");
    lblDuplikatName = named(new QLabel(this), "lblDuplikatName");
    Label2 = named(new QLabel(this), "Label2");
    txtManuellerName = named(new QLineEdit(this), "txtManuellerName");
    Label3 = named(new QLabel(this), "Label3");
    btnOK = named(new QPushButton(this), "btnOK");
    btnAbbrechen = named(new QPushButton(this), "btnAbbrechen");

    Label1->setGeometry(twipsRect(120, 120, 8205, 255));
    lblDuplikatName->setGeometry(twipsRect(120, 420, 8205, 285));
    lblDuplikatName->setFrameShape(QFrame::Box);
    lblDuplikatName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2->setGeometry(twipsRect(120, 840, 8205, 255));
    txtManuellerName->setGeometry(twipsRect(120, 1140, 8205, 315));
    Label3->setGeometry(twipsRect(120, 1560, 8205, 255));
    btnOK->setGeometry(twipsRect(120, 2160, 3975, 375));
    btnAbbrechen->setGeometry(twipsRect(4350, 2160, 3975, 375));
    // Enter in the name field presses OK.
    btnOK->setDefault(true);

    connect(btnOK, &QPushButton::clicked, this, &DuplikatName::btnOK_Click);
    connect(btnAbbrechen, &QPushButton::clicked, this, &DuplikatName::btnAbbrechen_Click);
}

void DuplikatName::Form_Load() {
    using settings::text;
    setWindowTitle(text(1305));
    Label1->setText(text(1301));
    Label2->setText(text(1302));
    Label3->setText(text(1303));
    btnOK->setText(text(1304));
    btnAbbrechen->setText(text(3013));
    const QString& ziel = m_ziel;
    lblDuplikatName->setText(ziel);
    const qsizetype trenner = ziel.lastIndexOf(QLatin1Char('/'));
    // For "/album/2004/a.jpg" the last slash is at 11: the folder is "/album/2004", the name
    // "a.jpg". Without a slash the index is -1, and left(-1) would return the whole string; the
    // clamp to 0 gives an empty folder, and mid(0) the whole text as name.
    m_jahresordner = ziel.left(qMax<qsizetype>(trenner, 0));
    txtManuellerName->setText(ziel.mid(trenner + 1));
    txtManuellerName->setFocus();
}

// An empty name passes here; btnOK_Click turns it down with the duplicate message instead.
bool DuplikatName::nameZulässig(const QString& name) {
    static const QString verboten = QStringLiteral("\\/:*?\"<>|");
    for (const QChar zeichen : verboten)
        if (name.contains(zeichen))
            return false;
    // Not a name of its own: a folder step would lead out of the year folder.
    return name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0));
}

void DuplikatName::btnOK_Click() {
    const QString name = txtManuellerName->text();
    if (!nameZulässig(name)) {
        platform::msgBox(settings::text(1367));
        return;
    }
    // An album made on Windows knows no two names that differ in case
    // alone: such a file is a duplicate too. No name at all names no file.
    const QString ziel = m_jahresordner + QLatin1Char('/') + name;
    // An unchanged name ends here too, as its file still exists. The dialog stays open with the
    // text as typed.
    if (name.isEmpty() || QFileInfo::exists(platform::files::pathIgnoringCase(ziel))) {
        platform::msgBox(QStringLiteral("Es ist immer noch ein Dateiname der zum Duplikat führen "
                                        "würde"));
        return;
    }
    // Set only after both checks, so that after a cancel or the close box ziel() is still the path
    // given at the start.
    m_ziel = ziel;
    m_antwort = Antwort::Ok;
    // close() ends the dialog as rejected whichever button was used, so the dialog's result code
    // can't tell OK from cancel; m_antwort must be set before.
    close();
}

void DuplikatName::btnAbbrechen_Click() {
    m_antwort = Antwort::Abgebrochen;
    close();
}

} // namespace maintenance
