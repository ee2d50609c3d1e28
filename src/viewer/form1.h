#pragma once

#include "commands/befehlsverteiler.h"
#include "commands/vieweranbindung.h"
#include "viewer/befehle.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QTimer;

namespace album {
class Query;
}
namespace platform {
class ImageControl;
class MediaPlayer;
} // namespace platform
namespace jet {
class Recordset;
}
namespace exchange {
class ExportForm;
class ImportForm;
struct Anbindung;
} // namespace exchange
namespace workspace {
class frmScharfUnscharf;
}
namespace commands {
class Tastenhilfe;
}

namespace display {
class Anzeigebild;
class Bildvorrat;
class LupenRechteck;
struct LupenMaus;
class WertxForm;
class XYPos;
} // namespace display

namespace viewer {

struct Schrittergebnis;

class AboutForm;
class DbGridForm;
class F5MehrereZeilen;
using Hilfebx = commands::Tastenhilfe;
class KommentarForm;

// The viewer window, start window of the main program. Its load handler fixes
// the program folder, the command line and the language, then shows the
// search form until the user has run a search. It shows the current record of
// the result full screen (or in a window): pictures fitted or centred, videos
// played, other files handed to their application; every command is a key of
// its dispatcher Form_KeyDown.
class Form1 final : public QWidget {
    Q_OBJECT

public:
    explicit Form1(album::Query& query, QWidget* parent = nullptr);
    ~Form1() override;

    // What the viewer's routines and its windows share.
    struct Zustand {
        QString LumivoTitle;
        bool KommentarFensterEinblenden = false;
        // The magnifier's rectangle in twips over Image1.
        long StartX = 0, StartY = 0, EndX = 0, EndY = 0;
        bool blnUnloadExportForm = false;
        int Helligkeit = 80;
    };
    Zustand zustand;

    // The load handler. argv0 and arguments as the program was started.
    void Form_Load(const QString& argv0, const QStringList& arguments);

    // The command dispatcher: every key of the viewer and the keys the other
    // windows pass on. keyCode is set to 0 when the command consumed it.
    void Form_KeyDown(int& keyCode, int& shift);
    // Shows the current record of the result set.
    void BildAnzeigen();
    // Shows the key help.
    void Hilfebox();

    // The list window, whose result set is the one the viewer shows.
    void setListenfenster(DbGridForm* listenfenster) { m_listenfenster = listenfenster; }
    // The Alt+F4 ending: unloads the list window, the key help and the
    // comment window, then the search form, whose unload is the exit
    // procedure. Wired by the program.
    void setProgrammEnde(std::function<void()> ende) { m_programmEnde = std::move(ende); }

    // The secondary windows loaded now; nullptr for one not loaded. The
    // sharpen/blur workspace counts as loaded from its first use after each
    // unload until the next.
    struct Nebenfenster {
        Hilfebx* hilfebx = nullptr;
        KommentarForm* kommentarForm = nullptr;
        display::WertxForm* wertxForm = nullptr;
        display::XYPos* xyPos = nullptr;
        exchange::ExportForm* exportForm = nullptr;
        exchange::ImportForm* importForm = nullptr;
        workspace::frmScharfUnscharf* scharfUnscharf = nullptr;
    };
    Nebenfenster geladeneFenster() const;
    // The export window (Ctrl+K), created hidden on first use.
    exchange::ExportForm* exportForm();

    // State that several routines share, as it is now.
    struct Anzeigestand {
        bool standardMauszeiger = false;
        bool automatikLaeuft = false;
        bool rechteckLupeAktiv = false;
        bool videoGeladen = false;
        bool fenstermodus = false;
        double bildFaktor = 1;
        // The screen in twips, as the last display measured it.
        double bildschirmBreite = 0;
        double bildschirmHoehe = 0;
        // The picture file's own size in pixels.
        QSize bildGröße;
    };
    Anzeigestand stand() const;
    // The picture as shown (after the brightness change, if any).
    QImage angezeigtesBild() const;
    // The result set the viewer moves through: the list window's.
    jet::Recordset* ergebnismenge() const;
    // The pictures decoded ahead and every decode of a shown picture.
    display::Bildvorrat& bildvorrat() const;

    // Mouse handlers of Image1, as the platform calls them: button 1 left,
    // 2 right, 4 middle; x, y in pixels over Image1.
    void Image1_MouseDown(int button, int shift, double x, double y);
    void Image1_MouseMove(int button, int shift, double x, double y);
    void Image1_MouseUp(int button, int shift, double x, double y);

    // Moves through the result set, as the dispatcher and the automatic
    // advance call them; they show nothing.
    void ErsterDatensatz();
    void LetzterDatensatz();
    void VorherigesBild();
    void NaechstesBild();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void Form_Resize();
    // Closes the other windows; the search form's unload ends the program.
    void Form_Unload();
    // Plays the current record's video.
    void VideoAbspielen();
    // Runs a pixel operation from the hidden source picture into the hidden
    // destination picture (see display::doImagePro).
    void DoImagePro(const QString& routineToDo);
    DbGridForm* listenfenster() const { return m_listenfenster; }

    // The secondary windows, created at their first use.
    Hilfebx* hilfebx();
    KommentarForm* kommentarForm();
    display::WertxForm* wertxForm();
    display::XYPos* xyPos();
    // The import window (Ctrl+I), created hidden on first use.
    exchange::ImportForm* importForm();
    // The sharpen/blur workspace: loaded (and shown) at its first use after
    // each unload; null while it is not loaded.
    workspace::frmScharfUnscharf* frmScharfUnscharf();
    workspace::frmScharfUnscharf* scharfUnscharfGeladen() const;
    // Unloads the workspace with its picture windows when it is loaded.
    void scharfUnscharfEntladen();

    bool videoGeladen() const;
    bool fenstermodus() const;
    // Image1's place and size in twips.
    double image1Left() const;
    double image1Top() const;
    double image1Width() const;
    double image1Height() const;

    // Handlers of timers, player and mouse.
    void TimerNachFormLoad_Timer();
    void Timer1_Timer();
    void TimerVideoDisplaySize_Timer();
    void TimerVideoPlaystate_Timer();
    void MediaPlayer1_EndOfStream();
    void MediaPlayer1_MouseDown(int button);
    void Form_MouseDown(int button);

    // Zoom and video, as the dispatcher calls them.
    void BildVerkleinern();
    void BildVergroessern();
    void VideoStoppen();
    // Takes the language from the album: an album whose table "EVadud" opens
    // is English. Writes it back to vadud.ini. Leaves everything as it is when
    // the album cannot be opened.
    void SpracheAusDatenbank();
    // The load's first part: program folder, command line, settings file,
    // language and captions.
    void startwerteSetzen(const QString& argv0, const QStringList& arguments);
    // The load's last part, once the first search ran: the result's first
    // record is shown by TimerNachFormLoad.
    void nachDerErstenSuche(const QString& album);
    // Shows the search form until a search ran; false when the program ended.
    // amViewer: in window mode the form opens at the viewer's top left.
    bool searchLoop(bool amViewer = false);
    // The viewer and its secondary windows leave the screen to the search
    // form.
    void mitNebenfensternVerbergen();

    // Display (form1anzeige.cpp).
    // Resolves the current record's file name; false, after the no-record
    // message, when there is no result set. Other failures keep the name
    // resolved last.
    bool aktuellenDateinamenAuflösen();
    // The current record's stored file name; "" for Null or no record.
    QString gespeicherterDateiname() const;
    // The closing lines of the messages for a file that cannot be shown.
    static QString ablageHinweis();
    void BildNichtLadbar();
    void bildschirmMessen();
    void mauszeigerWiederherstellen();
    void zeigeHinweis(QLabel* label);
    bool zeigeBild(); // false: nothing shown
    void KommentarAnzeigen();
    void zoomFensterZeigen();
    // The magnifier's press and release handling over Image1.
    display::LupenMaus lupenMaus();
    void setImage1Twips(double left, double top, double width, double height);
    void image1Auflösung(const QSize& shownSize);
    void naechstesBildVorbereiten();

    // Navigation messages (form1navigation.cpp).
    void keinDatensatzMeldung();
    static void fehlerMeldung(long number, const QString& description);
    // The message a step through the result set asks for, if any.
    void schrittMelden(const Schrittergebnis& schritt);
    // Whether the current record's file is a picture or a video, which the
    // automatic advance stops at.
    bool zeigbar();

    // Video (form1video.cpp).
    void VideoNichtLadbar();
    void playerPlatzieren();

    // Dispatcher commands (form1tasten.cpp, form1suche.cpp).
    using Verteiler = commands::Befehlsverteiler<Befehl>;
    // What each command of the key map does.
    std::vector<Verteiler::Eintrag> befehlsHandler();
    void automatikStarten();
    void automatikStoppen();
    void mauszeigerUmschalten();
    void kommentarEinblenden();
    void listenfensterZeigen(bool details);
    void detailsZeigen();
    void NeueSuche(int& keyCode);
    void ProgrammEnde();
    void ScharfTemporaer();
    void UnscharfTemporaer();
    // Opens the current file in the workspace and runs the menu's first entry.
    void temporärFiltern(void (workspace::frmScharfUnscharf::*menu)(int));
    void positionZeigen();
    void versionZeigen();
    // Ctrl+K: the export window, shown modally until it closes.
    void exportZeigen();
    void importZeigen();
    exchange::Anbindung austauschAnbindung();
    void hilfebxVerbergen();
    // What the windows around the viewer know of it.
    commands::ViewerAnbindung anbindung();
    void kommentarFormVerbergen();

    // Controls.
    platform::ImageControl* Image1 = nullptr;
    QWidget* PictureF = nullptr;
    display::LupenRechteck* Shape1 = nullptr;
    platform::MediaPlayer* MediaPlayer1 = nullptr;
    QLabel* lblLeereForm = nullptr;
    QLabel* lblVideoWirdgeladen = nullptr;
    QLabel* lblWeiterAnShellExecute = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* TimerNachFormLoad = nullptr;
    QTimer* TimerVideoDisplaySize = nullptr;
    QTimer* TimerVideoPlaystate = nullptr;

    // The fields of the multi-row search (F5), kept from one use to the next.
    QString F5Feld1, F5Feld2, F5Feld3, F5Feld4, F5Feld5;

    album::Query& m_query;
    Verteiler m_befehle;
    DbGridForm* m_listenfenster = nullptr;
    std::function<void()> m_programmEnde;
    // The picture shown, decoded at the size shown.
    std::unique_ptr<display::Anzeigebild> m_anzeige;

    // Children of the viewer: they hide rather than close and live as long.
    Hilfebx* m_hilfebx = nullptr;
    KommentarForm* m_kommentarForm = nullptr;
    display::WertxForm* m_wertxForm = nullptr;
    display::XYPos* m_xyPos = nullptr;
    exchange::ExportForm* m_exportForm = nullptr;
    exchange::ImportForm* m_importForm = nullptr;
    // Unloaded (and deleted) at the start of every key the dispatcher handles.
    QPointer<workspace::frmScharfUnscharf> m_scharfUnscharf;

    bool m_standardMauszeiger = false;
    bool m_automatikLaeuft = false;
    // A move through the result or a display runs. Events that run inside
    // one (the automatic advance's skipping between records lets F7 through,
    // a message box runs its own loop) must not start another: keys other
    // than F7, the advance's timer and ends, and displays asked for by other
    // windows wait for it, and the window does not close.
    bool m_schrittLäuft = false;
    bool m_rechteckLupeAktiv = false;
    long m_rechteckRechts = 0;
    long m_videoAnzeigegroesse = 0;

    // The picture file's own size in pixels (Picture1).
    QSize m_bildGröße;

    double m_bildschirmBreite = 0;
    double m_bildschirmHoehe = 0;
    double m_bildSeitenverhaeltnis = 0;
    double m_bildFaktor = 1;
    double m_vorigesSeitenverhaeltnis = 0;
};

} // namespace viewer
