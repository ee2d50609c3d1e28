#include "album/frmsprache.h"
#include "album/programmende.h"
#include "album/query.h"
#include "album/vadudstate.h"
#include "common/smoketest.h"
#include "platform/dialogs.h"
#include "settings/module1.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::setApplicationTitle(QStringLiteral("WENDRIK Lumivo"));
    settings::module1().program = settings::Program::Vadud;
    const bool smoke = apps::smokeTestRequested();
    if (smoke)
        apps::installSmokeDialogs();

    album::Query query;
    viewer::Form1 form1(query);
    // Destroyed before the search form: its result set lives on the form's
    // connection.
    viewer::DbGridForm dbGridForm(query, &form1);
    query.setViewer(&form1);
    query.setResultList({[&](const QString& sql) { dbGridForm.bindeErgebnismenge(sql); },
                         [&] { return dbGridForm.rsDataGrid.get(); }});

    // The compaction at the end needs the album for this program alone.
    auto closeConnections = [&] {
        dbGridForm.ErgebnismengeSchliessen();
        query.closeConnections();
    };
    query.setLanguageDialog([&] { album::frmSprache::zeigen(closeConnections, &query); });
    query.setUnloadHandler([&] {
        album::ExitProcedure(settings::module1().AppPath, album::vadud().Lesemodus,
                             {closeConnections, {}})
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
