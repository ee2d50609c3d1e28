#include "emptywindow.h"

#include "platform/dialogs.h"
#include "settings/startup.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace apps {

int runEmptyMainWindow(int argc, char** argv, settings::Program program, const QString& boxTitle,
                       QString (*caption)(const settings::Module1&)) {
    QApplication app(argc, argv);
    platform::setApplicationTitle(boxTitle);
    const settings::Module1& m = settings::startProgram(program, argv[0]);

    QWidget window;
    window.setWindowTitle(caption(m));
    window.resize(640, 480);
    window.show();

    if (qEnvironmentVariableIsSet("VADUD_SMOKE_TEST")) {
        QTimer::singleShot(0, &app, [&] {
            QTextStream(stdout) << window.windowTitle() << '\t' << m.Sprache << '\n';
            app.quit();
        });
    }
    return app.exec();
}

} // namespace apps
