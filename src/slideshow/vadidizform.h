#pragma once

#include "commands/befehlsverteiler.h"
#include "slideshow/bildfolge.h"
#include "slideshow/tasten.h"

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace commands {
class Tastenhilfe;
}
namespace display {
class Anzeigebild;
class XYPos;
} // namespace display

namespace slideshow {

class ImageForm;
class ListBoxForm;
class WertxForm;

// The slide show's start window and controller. Its load takes the pictures
// of a show from the command line (picture names or a list file) and starts
// the show at once; without a command line it is the drop window, which
// collects files dropped from a file manager until "Start". While a show
// runs it stays hidden behind the full-screen picture window; its dispatcher
// Form_KeyDown carries out every command key of every window.
//
// The names of a show wait in the container (List1Unsorted for a list file,
// in its order; List1, sorted, for names from the command line or dropped)
// and are copied into the show list ListBoxForm::ListBoxNeu when a show
// starts; the show list's current entry is the picture on display.
class VadidizForm final : public QWidget {
    Q_OBJECT

public:
    explicit VadidizForm(QWidget* parent = nullptr);
    ~VadidizForm() override;

    // What the show's windows share: the picture window reads and clears
    // the first two, the file list and the settings dialog set them.
    struct Zustand {
        bool blnListBoxNeuDblClick = false; // a picture was just picked in the file list
        bool RechteckLupeScharf = false;    // the rectangle magnifier is armed
        bool F6TimerGestartet = false;      // the automatic show runs
        int Helligkeit = 80;                // brightness step, 80: pictures unchanged
    };
    Zustand zustand;

    // The load: captions, then the show of the command line (the program's
    // arguments as the platform gives them) or the drop window.
    void Form_Load(const QStringList& arguments);

    // Shows the current entry of the show list, fitted or centred on the
    // picture window, with the brightness applied.
    void BildAnzeigen();
    // The command dispatcher of every window of the slide show. keyCode is
    // set to 0 when the command consumed it.
    void Form_KeyDown(int& keyCode, int& shift);

    // The windows of the show, made at their first use.
    ImageForm* imageForm();
    ListBoxForm* listBoxForm();
    display::XYPos* xyPos();
    // The settings dialog, made hidden when the order of the pictures is
    // first asked for or at the first F10.
    WertxForm* wertxForm();

    // The list that collects names now: List1Unsorted once a list file was
    // read, else List1.
    QListWidget* container() const;
    // The path of the picture on display ("" when the show list has none).
    QString aktuellerPfad() const;
    // The show list's current index (-1 for none).
    int aktuellerIndex() const;

    // A drop of files on List1: their local paths in the drop's order.
    void List1_OLEDragDrop(const QStringList& dateien);
    // The picture control shows its picture enlarged beyond the decoded size.
    void image1Auflösung(const QSize& shownSize);
    // The key help: opened modeless (right click on the picture or the file
    // list), closed by every key and by the magnifier.
    void hilfeBoxZeigen();
    void hilfeBoxSchliessen();
    // The open key help, or nullptr.
    commands::Tastenhilfe* hilfeBox() const;

    // The random order's generator (see Bildfolge::setZufall).
    void setZufall(std::function<double()> zufall);

    // State the tests read.
    bool mauszeigerSichtbar() const { return MauszeigerSichtbar; }
    // The screen in twips, as the last display measured it.
    QSizeF bildschirm() const { return {BildschirmBreite, BildschirmHöhe}; }
    const display::Anzeigebild& anzeige() const { return *m_anzeige; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // Handlers of the controls.
    void cmdStartAfterDragDrop_Click();
    void cmdKeinNeustart_Click();
    void cmdHilfe_Click();
    void cmdBeenden_Click();
    void Timer1_Timer();
    // F8's new show; false when the program ended on a message.
    bool NeueVadidiz();
    // The key help window closed (by any way): it goes.
    void hilfeBoxGeschlossen(commands::Tastenhilfe* fenster);
    // The show list's size.
    int anzahlBilder() const;
    // Halving and doubling of the picture (F1, F4).
    void ZoomOut();
    void ZoomIn();
    void dropFensterZeigen();
    // The load's captions, in one font for the four buttons.
    void beschriftungenSetzen();
    // The show of a command line that names pictures or a list file.
    void befehlszeileZeigen(const QString& zeile);
    // No show to bring up: an empty list, or the drop window gathering one.
    bool keineShow() const;
    // A show: the container into the show list, its first entry shown.
    void showStarten();
    // False when the program ended on a message.
    bool BilderlisteLesen();
    void BildnameAufnehmen(const QString& name);
    bool ListenEintragAufnehmen(const QString& element);
    void ListenFehlerMelden(const QString& element);
    void AnzeigelisteFüllen();
    void EndungsHinweis();
    void hilfeDatei();

    // Display (vadidizanzeige.cpp).
    void BildNichtLadbar();
    void bildschirmMessen();
    void mauszeigerNachAnzeige();
    void naechstesBildVorbereiten();

    // The dispatcher's commands and navigation (vadidiztasten.cpp).
    using Verteiler = commands::Befehlsverteiler<Befehl>;
    // What each command of the key map does.
    std::vector<Verteiler::Eintrag> befehlsHandler();
    void automatikStoppen();
    // A step through the show list (Bildfolge), onto its picture.
    void schritt(Bildfolge::Schritt schritt);
    void ErstesBild();
    void mauszeigerUmschalten();
    void neueShow(int& keyCode);
    // Whether the steps keep the order of the list (the settings dialog's
    // "alphabetical" choice, the default).
    bool alphabetisch();

    // Controls.
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optVorhanden = nullptr; // set: the show came from a list file
    QListWidget* List1 = nullptr;
    QListWidget* List1Unsorted = nullptr;
    QPushButton* cmdBeenden = nullptr;
    QPushButton* cmdHilfe = nullptr;
    QPushButton* cmdKeinNeustart = nullptr;
    QPushButton* cmdStartAfterDragDrop = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* lblDateinamen = nullptr;

    Verteiler m_befehle;
    QString Befehlszeile;
    QString Zeilenwechsel;
    int ZeilenNummer = 0;
    bool HinweisZeigen = true;
    bool MauszeigerSichtbar = true;
    double BildschirmBreite = 0;
    double BildschirmHöhe = 0;
    double Seitenverhältnis = 0;
    double ZoomVerhältnis = 0;
    // A display runs. Events that run inside one (its message box runs a
    // loop of its own) must not start another: keys other than F7 and the
    // advance's timer wait for it.
    bool m_anzeigeLäuft = false;

    std::unique_ptr<display::Anzeigebild> m_anzeige;
    std::unique_ptr<ImageForm> m_imageForm;
    std::unique_ptr<ListBoxForm> m_listBoxForm;
    std::unique_ptr<display::XYPos> m_xyPos;
    std::unique_ptr<WertxForm> m_wertxForm;
    QPointer<commands::Tastenhilfe> m_hilfeBox;
    Bildfolge m_bildfolge;
};

} // namespace slideshow
