/*
 * Starts the renamer with its settings in place before the form is built, and shows it maximized
 * once it has loaded.
 */
#include "common/smoketest.h"
#include "dialogs/dialogs.h"
#include "renamer/umtax.h"
#include "settings/startup.h"
#include "window/windowing.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::keepWindowsOnScreen();
    platform::setApplicationTitle(QStringLiteral("Umtaxo"));
    const bool smoke = apps::smokeTestRequested();
    if (smoke)
        apps::installSmokeDialogs();
    const settings::Module1& m = settings::startProgram(settings::Program::Umtaxo, argv[0]);

    renamer::Umtax window;
    // When loading is refused, the program ends with 0 without entering the event loop or
    // reporting to a smoke test.
    if (!window.Form_Load())
        return 0;
    window.showMaximized();
    if (smoke)
        QTimer::singleShot(0, &app, [&] { apps::reportAndEnd(window.windowTitle(), m.Sprache); });
    return app.exec();
}
