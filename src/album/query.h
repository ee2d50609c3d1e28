#pragma once

#include "album/databasestartup.h"
#include "album/datacontrol.h"
#include "album/searchcriteria.h"
#include "album/searchrun.h"
#include "album/searchstatement.h"
#include "albumdb/albumcontext.h"
#include "jet/database.h"
#include "jet/recordset.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace album {

class MP;

// The viewer's side of the search: its frame for the window mode (true: a
// normal window with title, false: full screen without border) and its
// showing after a search that found records. By default both act on the
// viewer window given in Query::anbindung.
struct ViewerHandover {
    std::function<void(bool windowMode)> setFrame;
    std::function<void()> show;
};

// Starts a program without arguments in the given working folder; false when
// it could not be started. By default a detached process.
using ProgramStarter = std::function<bool(const QString& program, const QString& folder)>;

// The search form: the user states the criteria of a search here. Its first
// showing runs the main program's database start-up (Form_Load). Controls
// carry the form's names as member and object names and are its own: other
// windows ask the form (windowMode, differencesMode), tests find them by
// their object names. The commands behind them are wired by their own
// handlers; the checks, the statement and the run are plain classes
// (searchcriteria.h, searchstatement.h, searchrun.h).
class Query final : public QWidget, private StartupSurface {
    Q_OBJECT

public:
    explicit Query(QWidget* parent = nullptr);
    ~Query() override;

    // Public state of the form, read and written by the other windows.
    QString SQL;
    // The number of records found; -1 while a large result is still being
    // counted (the list window counts it after the first record shows).
    qint32 RecordCount = 0;
    bool SucheInJedemFeld = false;
    bool AbbrechenGewählt = false;
    bool OKGewählt = false;
    jet::Connection adoCn;
    std::unique_ptr<jet::Recordset> adoRs;
    jet::Database* daoDb = nullptr; // owned by the default workspace
    qint16 SQLTextAngezeigt = 0;    // statements shown for post-editing since the last run
    DataControl Adodc1; // carries the set-up's recordset, later the further filters' persons

    // Shows the form modally, loading it first at its first showing (the
    // database start-up). Returns when the form hides itself (a search ran),
    // or false at once when the program was ended during the start-up.
    bool showModalSearch();
    // The load handler: captions, then the database start-up and the set-up of
    // the criteria lists. Runs once; showModalSearch calls it.
    void Form_Load();
    bool isLoaded() const { return m_loaded; }
    StartupOutcome startupOutcome() const { return m_outcome; }
    // The album the start-up opened, for the windows that work on it (its
    // database stays null before the start-up and after closeConnections).
    const albumdb::AlbumContext& album() const { return m_album; }
    // The album of a form whose connection was opened without the start-up.
    void setAlbum(albumdb::AlbumContext album) { m_album = std::move(album); }

    // Closes the set-up recordset, `adoCn` and `daoDb`: before the album is
    // compacted or rebuilt, which need it alone.
    void closeConnections();

    // What the program wires around the search form. An entry left empty
    // keeps the form's own behaviour.
    struct Anbindung {
        // The viewer window, hidden at the end of the set-up.
        QWidget* viewer = nullptr;
        // The program's exit procedure, run when the form is closed by its
        // close box.
        std::function<void()> unloadHandler;
        // Where the result goes: the list window's result set. Without one
        // the form keeps the result set itself.
        ResultList resultList;
        ViewerHandover viewerHandover;
        // The language dialog frmSprache, shown modally by the language menu
        // once its checks passed.
        std::function<void()> languageDialog;
        // Unloads the key help and the comment window, before the door
        // button unloads the search form.
        std::function<void()> secondaryWindowsUnload;
        ProgramStarter programStarter;
        // Replaces the marker migration that the start-up runs for an album
        // without marker column (by default album::MarkerMigration, with the
        // connections closed by closeConnections()).
        std::function<void()> markerMigration;
    };
    Anbindung anbindung;

    // A new search from the viewer: the SQL box hidden, the search-in-every-
    // field and cancel flags cleared.
    void prepareNewSearch();

    // The further-filter dialog, loaded at its first use.
    MP* mp();
    bool mpLoaded() const { return m_mp != nullptr; }

    // "Fenstergröße änderbar": the viewer and the list window are normal
    // windows, not full screen.
    bool windowMode() const;
    // The search lists the records whose stored name does not hold their year.
    bool differencesMode() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The further filters' dialog works on the form's person box and its
    // indicator, and places itself over the viewer.
    friend class MP;

    // Commands.
    void btnOK_Click();
    void ResetCriteria();
    // The default SQL text of the SQL box.
    QString defaultSqlText() const;
    // The help file of the program's language.
    QString helpFile() const;
    QWidget* viewer() const { return anbindung.viewer; }

    // Controls.
    QMenuBar* menuBar = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuPruvex = nullptr;
    QAction* mnuUmtaxo = nullptr;
    QAction* mnuSprache = nullptr;
    QAction* mnuReset = nullptr;
    QAction* mnuHilfe = nullptr;
    QAction* mnuBeenden = nullptr;

    QGroupBox* Frame2 = nullptr;
    QLabel* LJahr = nullptr;
    QLabel* LSituation = nullptr;
    QLabel* LOrt = nullptr;
    QLabel* LLand = nullptr;
    QLabel* LSWF = nullptr;
    QLabel* LPersonen = nullptr;
    QComboBox* TJahr = nullptr;
    QComboBox* TSituation = nullptr;
    QComboBox* TOrt = nullptr;
    QComboBox* TLand = nullptr;
    QComboBox* TSWF = nullptr;
    QComboBox* TPersonen = nullptr;
    QRadioButton* JUnd = nullptr;
    QRadioButton* JOder = nullptr;
    QRadioButton* SUnd = nullptr;
    QRadioButton* SOder = nullptr;
    QRadioButton* OUnd = nullptr;
    QRadioButton* OOder = nullptr;
    QRadioButton* LUnd = nullptr;
    QRadioButton* LOder = nullptr;
    QRadioButton* SWFUnd = nullptr;
    QRadioButton* SWFOder = nullptr;
    QCheckBox* CheckVollesWort = nullptr;

    QCheckBox* CheckSucheJedesFeld = nullptr;
    QComboBox* TBegriff = nullptr;
    QCheckBox* CheckSQL = nullptr;
    QPlainTextEdit* SQLText = nullptr;
    QCheckBox* CheckBorderstyle = nullptr;
    QCheckBox* CheckDifferenzen = nullptr;
    QCheckBox* CheckWeitereFilterAktiv = nullptr;

    QPushButton* btnOK = nullptr;
    QPushButton* btnMehrerePersonen = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnTürZu = nullptr;

    // Never shown.
    QPushButton* btnNutzerdefinierteFelder = nullptr;
    QCheckBox* CheckNutzerdefinierteFelder = nullptr;
    QGroupBox* FrameJahrErweiterung = nullptr;
    QRadioButton* optAlleTreffer = nullptr;
    QRadioButton* optNurErstenTreffer = nullptr;
    QCheckBox* CheckGespeicherteAbfragen = nullptr;
    QGroupBox* FrameGespeicherteAbfragen = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

    QTimer* TimerSetFocus = nullptr;

    // Built in querycontrols.cpp.
    void createControls();
    void layOutControls();
    void setCaptions();
    void setInitialVisibility();
    void setTabOrder();

    void fillCriteriaLists(const CriteriaLists& lists);

    // Commands (querycommands*.cpp).
    void wireCommands();
    void btnMehrerePersonen_Click();
    void btnTürZu_Click();
    void mnuBeenden_Click();
    void mnuTool_Click(const QString& programName, int messageLine1, int messageLine2);
    void mnuSprache_Click();
    void mnuHilfe_Click();
    void CheckDifferenzen_Click(bool checked);
    void CheckSQL_Click(bool checked);
    void CheckSucheJedesFeld_Click(bool checked);
    void CheckVollesWort_Click(bool checked);
    void CheckWeitereFilterAktiv_Click();
    void SQLText_Change();
    SearchCriteria criteria() const;
    // The search button's steps: the criteria as typed once they passed
    // their checks (nothing after a refusal was shown); the statement of the
    // SQL box run as it stands when the user edited it or it was shown for
    // post-editing (true when it ran); the statement built from the criteria
    // into SQL, the boxes showing the criteria as it read them (false after a
    // refusal).
    std::optional<SearchCriteria> checkedCriteria();
    bool runStatementAsTyped();
    bool buildStatement(const SearchStatement& statement, const SearchCriteria& typed);
    void refuse(const Refusal& refusal);
    void rememberTerm();
    void runSearch();
    void setViewerFrame(bool windowMode);
    void showViewer();
    void endOfSetUp();
    void TimerSetFocus_Timer();

    // StartupSurface
    void setCheckDifferenzenVisible(bool visible) override;
    void setOkEnabled(bool enabled) override;
    void showWhileChecking() override;
    void hideViewer() override;
    void processPendingEvents() override;

    bool m_loaded = false;
    albumdb::AlbumContext m_album;
    StartupOutcome m_outcome = StartupOutcome::Ended;
    jet::Workspace* m_daoWs = nullptr; // the default workspace, as the start-up took it
    std::unique_ptr<OwnResultList> m_ownResultList;
    MP* m_mp = nullptr;
};

} // namespace album
