#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QListWidget;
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

// The generation window's list as a drop target: whatever is dragged over
// it shows the copy cursor, and a drop of files (a file manager's
// text/uri-list) adds what DropAufnahme takes in, at its sorted place
// (alphabetical without regard to case, unless the list sorts itself). While
// a run goes on (laeuft), nothing is offered and nothing taken: the run
// works off the list as it was when it started.
class ListenDrop final : public QObject {
public:
    ListenDrop(QListWidget* liste, DropAufnahme& aufnahme, std::function<bool()> laeuft);

    // The drop handler: the files of a drop into the list; returns how many
    // entries it added.
    int List1_OLEDragDrop(const QMimeData* daten);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_liste;
    DropAufnahme& m_aufnahme;
    std::function<bool()> m_laeuft;
};

} // namespace maintenance
