#include "pruvexfixture.h"

#include "maintenance/form1.h"
#include "settings/module1.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

namespace pruvexfixture {

QString t(int id) {
    return settings::text(id);
}

void writeIni(const QString& folder, const QString& language) {
    if (language == QLatin1String("-"))
        return;
    QFile ini(folder + QStringLiteral("/vadud.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Global]\r\nLanguage=" + language.toUtf8() + "\r\n");
}

void resetRun(const QString& folder) {
    settings::module1() = settings::Module1(settings::Program::Pruvex);
    settings::module1().AppPath = folder;
}

PruvexRun::PruvexRun(const QString& folder) {
    resetRun(folder);
    form = std::make_unique<maintenance::Form1>();
}

PruvexRun::~PruvexRun() = default;

bool PruvexRun::load() {
    return form->Form_Load();
}

GeladenerLauf::GeladenerLauf(const QString& ini, const QList<Record>& weitere) : run(dir.path()) {
    const int sprache = ini == QLatin1String("1") ? 3000 : 0;
    makeGoodAlbum(folder(), sprache);
    addRecords(folder(), sprache, weitere);
    writeIni(folder(), ini);
    geladen = run.load();
}

ModalWatcher::ModalWatcher() {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown << modal->objectName();
            modal->close();
        }
    });
    m_timer.start();
}

} // namespace pruvexfixture
