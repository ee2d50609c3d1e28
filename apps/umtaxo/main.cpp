#include "common/emptywindow.h"

int main(int argc, char** argv) {
    return apps::runEmptyMainWindow(
        argc, argv, settings::Program::Umtaxo, QStringLiteral("Umtaxo"),
        [](const settings::Module1&) -> QString { return QStringLiteral("Umtaxo"); });
}
