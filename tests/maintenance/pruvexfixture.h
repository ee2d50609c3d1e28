#pragma once

#include "scripteddialogs.h"
#include "startupfixture.h"
#include "tabledump.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace maintenance {
class Datensteuerung;
class Form1;
} // namespace maintenance

namespace platform {
class DataGrid;
}

// Runs of the maintenance program's main window in a program folder of the
// test's own, with the album fixtures of the start-up tests.
namespace pruvexfixture {

using namespace startupfixture;

inline const QString crlf = QStringLiteral("\r\n");
// Catalogue text id in the run's language.
QString t(int id);

// Writes vadud.ini in folder ("-": none) with [Global] Language = language.
void writeIni(const QString& folder, const QString& language);
// A fresh settings module for the maintenance program in folder.
void resetRun(const QString& folder);

// One run: the window made and its load step run.
struct PruvexRun {
    explicit PruvexRun(const QString& folder);
    ~PruvexRun();
    // Form_Load's result.
    bool load();
    std::unique_ptr<maintenance::Form1> form;
};

// A program folder with a good album in the language of ini (its first
// record's file exists) and the further records, the window loaded over
// it. The script answers boxes; a test queues what it expects.
struct GeladenerLauf {
    explicit GeladenerLauf(const QString& ini = QStringLiteral("-"),
                           const QList<Record>& weitere = {});
    QTemporaryDir dir;
    ScriptedDialogs script;
    PruvexRun run;
    bool geladen = false;
    QString folder() const { return dir.path(); }
    QString album() const { return dir.filePath(QStringLiteral("vadud.mdb")); }
    maintenance::Form1& form() { return *run.form; }
};

// The main window's controls, found by their object names as a user's tool
// finds them. A control that is missing or of another type ends the test run
// with its name.
struct Steuer {
    explicit Steuer(const maintenance::Form1& form);
    QPushButton* btnGenerieren;
    QPushButton* btnNutzerdefinierteFelderAnlegen;
    platform::DataGrid* DBGrid1;
    maintenance::Datensteuerung* Data1;
    QGroupBox* Frame2;
    QPushButton* btnPrüfen1;
    QPushButton* btnPrüfen2;
    QPushButton* btnprüfenD;
    QPushButton* btnPrüfenH;
    QPushButton* btnPrüfen4;
    QPushButton* btnPrüfen5;
    QPushButton* btnPrüfen4Abbrechen;
    QPushButton* btnPrüfen5Abbrechen;
    QPushButton* btnReset;
    QGroupBox* Frame3;
    QPushButton* btnPrüfen3;
    QPushButton* btnPrüfen3Abbrechen;
    QLabel* Label6;
    QLineEdit* txtVadudRootOrdner;
    QLabel* Label8;
    QLabel* lblFehler;
    QLabel* Label7;
    QLabel* lblArbeitsfortschritt;
    QPushButton* btnHilfe;
    QPushButton* btnBeenden;
};
inline Steuer steuer(const maintenance::Form1& form) {
    return Steuer(form);
}

// Watches for modal windows while a handler runs: records each one's object
// name and closes it, as a user would who looked and went back.
class ModalWatcher : public QObject {
public:
    ModalWatcher();
    QStringList shown;

private:
    QTimer m_timer;
};

} // namespace pruvexfixture
