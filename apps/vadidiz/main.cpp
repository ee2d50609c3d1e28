#include "common/emptywindow.h"

int main(int argc, char** argv) {
    return apps::runEmptyMainWindow(
        argc, argv, settings::Program::Vadidiz, QStringLiteral("Vadidiz"),
        [](const settings::Module1&) -> QString { return QStringLiteral("WENDRIK Vadidiz"); });
}
