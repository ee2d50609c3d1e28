/*
 * Shows an empty window captioned by the caller's function and runs the event loop until it
 * closes. In a smoke test the substitute dialogs go in before startProgram, so a message box
 * raised during startup needs no user.
 */
#include "emptywindow.h"

#include "common/smoketest.h"
#include "dialogs/dialogs.h"
#include "settings/startup.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace apps {

int runEmptyMainWindow(int argc, char** argv, settings::Program program, const QString& boxTitle,
                       QString (*caption)(const settings::Module1&)) {
    QApplication app(argc, argv);
    platform::setApplicationTitle(boxTitle);
    if (smokeTestRequested())
        installSmokeDialogs();
    const settings::Module1& m = settings::startProgram(program, argv[0]);

    QWidget window;
    window.setWindowTitle(caption(m));
    window.resize(640, 480);
    window.show();

    // The zero timer fires once app.exec() runs, so the window is already shown when the caption
    // is reported.
    if (smokeTestRequested())
        QTimer::singleShot(0, &app, [&] { reportAndEnd(window.windowTitle(), m.Sprache); });
    return app.exec();
}

} // namespace apps
