#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;

namespace album {
class Query;
}

namespace viewer {

// The viewer window, start window of the main program. Its load handler fixes
// the program folder, the command line and the language, then shows the
// search form until the user has run a search.
class Form1 final : public QWidget {
    Q_OBJECT

public:
    explicit Form1(album::Query& query, QWidget* parent = nullptr);

    // Public members the other windows read and write.
    QString LumivoTitle;
    bool KommentarFensterEinblenden = false;
    long StartX = 0, StartY = 0, EndX = 0, EndY = 0;
    bool blnUnloadExportForm = false;
    QString F5Feld1, F5Feld2, F5Feld3, F5Feld4, F5Feld5;
    int Helligkeit = 80;

    // The load handler. argv0 and arguments as the program was started.
    void Form_Load(const QString& argv0, const QStringList& arguments);
    void Form_Resize();
    // Closes the other windows; the search form's unload ends the program.
    void Form_Unload();

    bool standardMauszeiger() const { return m_standardMauszeiger; }

    // Controls.
    QWidget* Image1 = nullptr;
    QWidget* PictureF = nullptr;
    QLabel* lblLeereForm = nullptr;
    QLabel* lblVideoWirdgeladen = nullptr;
    QLabel* lblWeiterAnShellExecute = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* TimerNachFormLoad = nullptr;

Q_SIGNALS:
    // The first record of the result is due (100 ms after the load handler).
    void firstDisplayDue();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Takes the language from the album: an album whose table "EVadud" opens
    // is English. Writes it back to vadud.ini. Leaves everything as it is when
    // the album cannot be opened.
    void SpracheAusDatenbank();
    // Shows the search form until a search ran; false when the program ended.
    bool searchLoop();

    album::Query& m_query;
    bool m_standardMauszeiger = false;
};

} // namespace viewer
