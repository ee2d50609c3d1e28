/*
 * Starts the viewer: sets the program in the shared settings, builds the VadudProgram and passes
 * it the program path and the remaining arguments. A smoke test polls for the search form instead
 * of reporting on the first pass of the event loop.
 */
#include "common/smoketest.h"
#include "dialogs/dialogs.h"
#include "settings/module1.h"
#include "viewer/vadudprogram.h"
#include "window/windowing.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::keepWindowsOnScreen();
    platform::setApplicationTitle(QStringLiteral("WENDRIK Lumivo"));
    settings::module1().program = settings::Program::Vadud;
    const bool smoke = apps::smokeTestRequested();
    if (smoke)
        apps::installSmokeDialogs();

    viewer::VadudProgram program;
    if (smoke) {
        // Report once the search form is set up and waits for the user.
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [&] {
            // Null until a button of that name exists, so it is looked up afresh on each tick,
            // every 20 ms.
            const auto* search = program.query.findChild<QPushButton*>(QStringLiteral("btnOK"));
            if (program.query.isVisible() && search && search->isEnabled())
                apps::reportAndEnd(program.query.windowTitle(), settings::module1().Sprache);
        });
        poll->start(20);
    }
    program.start(QString::fromLocal8Bit(argv[0]), app.arguments().mid(1));
    return app.exec();
}
