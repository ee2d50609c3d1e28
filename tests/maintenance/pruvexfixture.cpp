/*
 * Prepares and starts runs of the main window for the tests, finds its controls and closes modal
 * windows that would block a test. A run goes through fixed steps: the settings module is
 * replaced, the window is built on it, and the load step reads the program folder, so vadud.ini
 * and the album must be written before load() is called. The settings module is shared by the
 * whole process, so a new run discards the state of the one before and two runs must not overlap.
 */
#include "pruvexfixture.h"

#include "namedchild.h"

#include "grid/datagrid.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "settings/module1.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <type_traits>

namespace pruvexfixture {

namespace {

template <typename T> T* kind(const maintenance::Form1& form, const char* name) {
    return namedChild<T>(form, name, Controls::Any, "The main window");
}

} // namespace

// Takes the type to look up from the member's own declaration, so the header is the one place that
// states it: DBGrid1, declared as platform::DataGrid*, asks for a platform::DataGrid. Nothing here
// deletes the controls, so a Steuer must not be used after its window is gone.
Steuer::Steuer(const maintenance::Form1& form)
    : btnGenerieren(kind<std::remove_pointer_t<decltype(btnGenerieren)>>(form, "btnGenerieren")),
      btnNutzerdefinierteFelderAnlegen(
          kind<std::remove_pointer_t<decltype(btnNutzerdefinierteFelderAnlegen)>>(
              form, "btnNutzerdefinierteFelderAnlegen")),
      DBGrid1(kind<std::remove_pointer_t<decltype(DBGrid1)>>(form, "DBGrid1")),
      Data1(kind<std::remove_pointer_t<decltype(Data1)>>(form, "Data1")),
      Frame2(kind<std::remove_pointer_t<decltype(Frame2)>>(form, "Frame2")),
      btnPrüfen1(kind<std::remove_pointer_t<decltype(btnPrüfen1)>>(form, "btnPrüfen1")),
      btnPrüfen2(kind<std::remove_pointer_t<decltype(btnPrüfen2)>>(form, "btnPrüfen2")),
      btnprüfenD(kind<std::remove_pointer_t<decltype(btnprüfenD)>>(form, "btnprüfenD")),
      btnPrüfenH(kind<std::remove_pointer_t<decltype(btnPrüfenH)>>(form, "btnPrüfenH")),
      btnPrüfen4(kind<std::remove_pointer_t<decltype(btnPrüfen4)>>(form, "btnPrüfen4")),
      btnPrüfen5(kind<std::remove_pointer_t<decltype(btnPrüfen5)>>(form, "btnPrüfen5")),
      btnPrüfen4Abbrechen(
          kind<std::remove_pointer_t<decltype(btnPrüfen4Abbrechen)>>(form, "btnPrüfen4Abbrechen")),
      btnPrüfen5Abbrechen(
          kind<std::remove_pointer_t<decltype(btnPrüfen5Abbrechen)>>(form, "btnPrüfen5Abbrechen")),
      btnReset(kind<std::remove_pointer_t<decltype(btnReset)>>(form, "btnReset")),
      Frame3(kind<std::remove_pointer_t<decltype(Frame3)>>(form, "Frame3")),
      btnPrüfen3(kind<std::remove_pointer_t<decltype(btnPrüfen3)>>(form, "btnPrüfen3")),
      btnPrüfen3Abbrechen(
          kind<std::remove_pointer_t<decltype(btnPrüfen3Abbrechen)>>(form, "btnPrüfen3Abbrechen")),
      Label6(kind<std::remove_pointer_t<decltype(Label6)>>(form, "Label6")),
      txtVadudRootOrdner(
          kind<std::remove_pointer_t<decltype(txtVadudRootOrdner)>>(form, "txtVadudRootOrdner")),
      Label8(kind<std::remove_pointer_t<decltype(Label8)>>(form, "Label8")),
      lblFehler(kind<std::remove_pointer_t<decltype(lblFehler)>>(form, "lblFehler")),
      Label7(kind<std::remove_pointer_t<decltype(Label7)>>(form, "Label7")),
      lblArbeitsfortschritt(kind<std::remove_pointer_t<decltype(lblArbeitsfortschritt)>>(
          form, "lblArbeitsfortschritt")),
      btnHilfe(kind<std::remove_pointer_t<decltype(btnHilfe)>>(form, "btnHilfe")),
      btnBeenden(kind<std::remove_pointer_t<decltype(btnBeenden)>>(form, "btnBeenden")) {}

QString t(int id) {
    return settings::text(id);
}

void writeIni(const QString& folder, const QString& language) {
    // An empty language is not the same as "-": it still writes the file, with nothing after
    // "Language=".
    if (language == QLatin1String("-"))
        return;
    QFile ini(folder + QStringLiteral("/vadud.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Global]\r\nLanguage=" + language.toUtf8() + "\r\n");
}

void resetRun(const QString& folder) {
    // The assignment replaces the whole module, AppPath included, so the folder has to be set
    // after it.
    settings::module1() = settings::Module1(settings::Program::Pruvex);
    settings::module1().AppPath = folder;
}

PruvexRun::PruvexRun(const QString& folder) {
    resetRun(folder);
    form = std::make_unique<maintenance::Form1>();
}

// Defined here because the header only declares Form1, and deleting it through unique_ptr needs
// the complete type.
PruvexRun::~PruvexRun() = default;

bool PruvexRun::load() {
    return form->Form_Load();
}

// The run is initialised from dir, so dir must stay declared before it in the struct.
GeladenerLauf::GeladenerLauf(const QString& ini, const QList<Record>& weitere) : run(dir.path()) {
    // The value "1" gives an album in language 3000; anything else, "-" included, gives language
    // 0.
    const int sprache = ini == QLatin1String("1") ? 3000 : 0;
    makeGoodAlbum(folder(), sprache);
    addRecords(folder(), sprache, weitere);
    writeIni(folder(), ini);
    geladen = run.load();
}

ModalWatcher::ModalWatcher() {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        // The timer keeps firing inside a modal window's own event loop, which is how the window
        // gets closed while the handler that opened it is still waiting. One window is closed per
        // tick, so nested ones go from the top down.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown << modal->objectName();
            modal->close();
        }
    });
    m_timer.start();
}

} // namespace pruvexfixture
