#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class QMimeData;

namespace maintenance {

// The notice on a refused ending, with the allowed endings.
QString erweiterungsHinweis();

// What a drop on the generation window's list takes in: each file once
// (without regard to case), and only files with an album ending. The first
// refusal after the window was opened shows the notice on the endings.
class DropAufnahme {
public:
    explicit DropAufnahme(QString appPath = {});

    // A new opening of the window: an empty list, the notice not yet shown.
    void öffnen();
    // An entry that came into the list without a drop (from check 3).
    void vormerken(const QString& eintrag);
    bool enthält(const QString& eintrag) const;

    // The dropped native paths in, the new list entries (in their Windows
    // form, eintragAusPfad) out, in the order of the drop. Folders are
    // refused like files of other endings.
    QStringList aufnehmen(const QStringList& pfade);

    // True until the notice was shown in this opening.
    bool ErweiterungsHinweisZeigen = true;

private:
    QString m_appPath;
    QSet<QString> m_bekannt; // entries, case-folded
};

class NeueDatensätzeGenerieren;

// The generation window's drop handler for one opening: a drop of files (a
// file manager's text/uri-list) adds what aufnahme takes in, each at its
// sorted place. A drop without local files is not taken. The window itself
// offers the copy pointer and refuses everything while a run goes on.
void dropVerbinden(NeueDatensätzeGenerieren& fenster, DropAufnahme& aufnahme);

} // namespace maintenance
