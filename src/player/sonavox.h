#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QMimeData;
class QPushButton;
class QRadioButton;

namespace platform {
class AudioPlayer;
}

namespace player {

// The audio player's one window: it plays the sound files of the program
// folder one after another, in random or alphabetical order, and starts over
// with the first title after the last. The selected entry of the play list
// is the current title: the one that plays, or the one after which the next
// plays, so a click on an entry changes what comes next without interrupting
// what plays.
class Sonavox final : public QWidget {
    Q_OBJECT

public:
    // R for the random order, 0 <= R < 1.
    using Zufall = std::function<double()>;

    // Creating the window is its load: it shows itself, reads the titles of
    // the program folder (settings::module1().AppPath) and plays the first of
    // a random order. `zufall` replaces the random generator (tests).
    explicit Sonavox(Zufall zufall = {}, QWidget* parent = nullptr);
    ~Sonavox() override;

    // Plays the selected title.
    void Abspielen();

    // The full native path of the selected title, as a drag offers it: as
    // text and as a file URL. nullptr when nothing is selected.
    QMimeData* zugDaten() const;

    QGroupBox* FrameSortierung = nullptr;
    QRadioButton* OptZufällig = nullptr;
    QRadioButton* OptSortiert = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* lstSoundRandom = nullptr;
    QPushButton* btnNächsterTitel = nullptr;
    // The titles of the folder, sorted; never shown.
    QListWidget* lstSound = nullptr;
    platform::AudioPlayer* MediaPlayer1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void steuerelementeAnlegen();
    void TitelEinlesen();
    void ReihenfolgeAufbauen();
    void TitelWeiterschalten();
    void ErsterTitel();
    void LadefehlerMelden();
    void btnNächsterTitel_Click();
    void MediaPlayer1_EndOfStream(bool gespielt);
    void MediaPlayer1_LoadFailed();
    QString pfadVon(const QString& titel) const;

    Zufall m_zufall;
    // The program folder followed by one separator.
    QString m_ordner;
    // The title opened last: a refusal comes after the open, when the
    // selection may have moved on.
    QString m_geöffneterTitel;
    // Titles in a row that ended without any sound; a whole round of them
    // means the folder has nothing to play.
    int m_ohneKlang = 0;
};

} // namespace player
