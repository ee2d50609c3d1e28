/*
 * Starts the player: dialogs, then settings, then the Sonavox object, then the event loop. That
 * object is built after startProgram, and main itself makes no call to show it.
 */
#include "common/smoketest.h"
#include "dialogs/dialogs.h"
#include "player/sonavox.h"
#include "settings/startup.h"
#include "window/windowing.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::keepWindowsOnScreen();
    platform::setApplicationTitle(QStringLiteral("Sonavox"));
    const bool smoke = apps::smokeTestRequested();
    if (smoke)
        apps::installSmokeDialogs();
    const settings::Module1& m = settings::startProgram(settings::Program::Sonavox, argv[0]);

    player::Sonavox sonavox;
    // Captures by reference; both objects live in main until exec() returns.
    if (smoke)
        QTimer::singleShot(0, &app, [&] { apps::reportAndEnd(sonavox.windowTitle(), m.Sprache); });
    return app.exec();
}
