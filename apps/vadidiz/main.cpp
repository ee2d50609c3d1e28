/*
 * Starts the slide show, handing the command line arguments to the form once the settings are in
 * place.
 */
#include "common/smoketest.h"
#include "dialogs/dialogs.h"
#include "settings/startup.h"
#include "slideshow/vadidizform.h"
#include "window/windowing.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::keepWindowsOnScreen();
    platform::setApplicationTitle(QStringLiteral("WENDRIK Vadidiz"));
    const bool smoke = apps::smokeTestRequested();
    if (smoke)
        apps::installSmokeDialogs();
    const settings::Module1& m = settings::startProgram(settings::Program::Vadidiz, argv[0]);

    slideshow::VadidizForm vadidiz;
    // Queued before Form_Load, so the report can also fire from an event loop that Form_Load might
    // run itself.
    if (smoke)
        QTimer::singleShot(0, &app, [&] { apps::reportAndEnd(vadidiz.windowTitle(), m.Sprache); });
    // mid(1) drops the program's own name.
    vadidiz.Form_Load(app.arguments().mid(1));
    return app.exec();
}
