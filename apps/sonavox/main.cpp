#include "common/emptywindow.h"

int main(int argc, char** argv) {
    return apps::runEmptyMainWindow(argc, argv, settings::Program::Sonavox,
                                    QStringLiteral("Sonavox"),
                                    [](const settings::Module1&) -> QString {
                                        return QStringLiteral("Wav/Mid/MP3/Wma Player");
                                    });
}
