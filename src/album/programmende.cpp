#include "programmende.h"

#include "albumdb/albumcompaction.h"
#include "dialogs/program.h"
#include "vadudstate.h"
#include "window/mousepointer.h"

#include <utility>

namespace album {
namespace {

// Every step runs with failures ignored: the program ends whatever happens.
void runIgnoringFailures(const std::function<void()>& step) {
    if (!step)
        return;
    try {
        step();
    } catch (...) {
    }
}

} // namespace

ExitProcedure::ExitProcedure(QString appPath, bool lesemodus, Steps steps)
    : m_appPath(std::move(appPath)), m_lesemodus(lesemodus), m_steps(std::move(steps)) {}

bool ExitProcedure::hasRun() {
    return vadud().ProgrammEndeGelaufen;
}

void ExitProcedure::run() {
    // The ways of ending lead into one another (the viewer's close unloads
    // the search form, whose unload ends): the album is compacted once.
    if (vadud().ProgrammEndeGelaufen)
        return;
    vadud().ProgrammEndeGelaufen = true;

    runIgnoringFailures(m_steps.closeConnections);
    const albumdb::AlbumCompaction compaction(m_appPath);
    runIgnoringFailures([&] { compaction.removeLeftover(); });
    // The pointer stays an hourglass until the program has ended.
    runIgnoringFailures([] { platform::setMousePointer(platform::Pointer::Hourglass); });
    runIgnoringFailures([&] { compaction.compact(m_lesemodus, vadud().AlbumBeimStart); });
    runIgnoringFailures(m_steps.unloadWindows);
    platform::End();
}

} // namespace album
