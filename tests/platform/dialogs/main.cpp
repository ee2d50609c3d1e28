/*
 * Runs the program tests and then the dialog tests under one QApplication; the combined status is
 * nonzero if either fails.
 */
#include "tests.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    status |= QTest::qExec(newProgramTest().get(), argc, argv);
    status |= QTest::qExec(newDialogsTest().get(), argc, argv);
    return status;
}
