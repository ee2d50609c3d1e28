#pragma once

#include "startupfixture.h"
#include "tabledump.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace maintenance {
class Form1;
}

// Runs of the maintenance program's main window in a program folder of the
// test's own, with the album fixtures of the start-up tests.
namespace pruvexfixture {

using namespace startupfixture;

// Writes vadud.ini in folder ("-": none) with [Global] Language = language.
void writeIni(const QString& folder, const QString& language);
// A fresh settings module for the maintenance program in folder.
void resetRun(const QString& folder);

// One run: the window made and its load step run.
struct PruvexRun {
    explicit PruvexRun(const QString& folder);
    ~PruvexRun();
    // Form_Load's result.
    bool load();
    std::unique_ptr<maintenance::Form1> form;
};

// Watches for modal windows while a handler runs: records each one's object
// name and closes it, as a user would who looked and went back.
class ModalWatcher : public QObject {
public:
    ModalWatcher();
    QStringList shown;

private:
    QTimer m_timer;
};

} // namespace pruvexfixture
