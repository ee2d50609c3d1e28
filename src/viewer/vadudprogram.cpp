#include "vadudprogram.h"

#include "album/frmsprache.h"
#include "album/programmende.h"
#include "album/vadudstate.h"
#include "settings/module1.h"

namespace viewer {

VadudProgram::VadudProgram() : form1(query), dbGridForm(query, &form1) {
    query.setViewer(&form1);
    query.setResultList({[this](const QString& sql) { dbGridForm.bindeErgebnismenge(sql); },
                         [this] { return dbGridForm.rsDataGrid.get(); }});
    query.setLanguageDialog(
        [this] { album::frmSprache::zeigen([this] { closeConnections(); }, &query); });
    query.setUnloadHandler([this] {
        album::ExitProcedure(settings::module1().AppPath, album::vadud().Lesemodus,
                             {[this] { closeConnections(); }, {}})
            .run();
    });
}

void VadudProgram::start(const QString& argv0, const QStringList& arguments) {
    form1.Form_Load(argv0, arguments);
}

void VadudProgram::closeConnections() {
    dbGridForm.ErgebnismengeSchliessen();
    query.closeConnections();
}

} // namespace viewer
