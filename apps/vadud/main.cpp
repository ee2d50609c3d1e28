#include "album/markermigration.h"
#include "album/programmende.h"
#include "album/query.h"
#include "album/vadudstate.h"
#include "common/smoketest.h"
#include "platform/dialogs.h"
#include "platform/jet/database.h"
#include "settings/module1.h"
#include "viewer/form1.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

// Closes what the search form opened on the album: the compaction and the
// migration need the album for this program alone.
void closeConnections(album::Query& query) {
    query.Adodc1.Recordset = nullptr;
    query.adoRs.reset();
    query.adoCn.close();
    if (query.daoDb)
        jet::Workspace::defaultWorkspace().closeDatabase(query.daoDb);
    query.daoDb = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::setApplicationTitle(QStringLiteral("WENDRIK Lumivo"));
    settings::module1().program = settings::Program::Vadud;
    const bool smoke = apps::smokeTestRequested();
    if (smoke)
        apps::installSmokeDialogs();

    album::Query query;
    viewer::Form1 form1(query);
    query.setViewer(&form1);
    query.setMarkerMigration([&] {
        album::MarkerMigration(settings::module1().AppPath, album::vadud().Lesemodus,
                               [&] { closeConnections(query); })
            .run();
    });
    query.setUnloadHandler([&] {
        album::ExitProcedure(settings::module1().AppPath, album::vadud().Lesemodus,
                             {[&] { closeConnections(query); }, {}})
            .run();
    });

    if (smoke) {
        // Report once the search form is set up and waits for the user.
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [&] {
            if (query.isVisible() && query.btnOK->isEnabled())
                apps::reportAndEnd(query.windowTitle(), settings::module1().Sprache);
        });
        poll->start(20);
    }

    form1.Form_Load(QString::fromLocal8Bit(argv[0]), app.arguments().mid(1));
    return app.exec();
}
