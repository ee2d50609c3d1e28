#include "common/emptywindow.h"

int main(int argc, char** argv) {
    return apps::runEmptyMainWindow(
        argc, argv, settings::Program::Vadud, QStringLiteral("WENDRIK Lumivo"),
        [](const settings::Module1& m) -> QString { return settings::text(1001) + m.AppPath; });
}
