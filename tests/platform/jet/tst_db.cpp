/*
 * Runs the database test classes one after another in a single process, unless this start is a
 * helper process for one of them.
 */
#include "tst_db_support.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char** argv) {
    // The tests start this executable again as a second program.
    if (const int other = runOtherProcess(); other >= 0)
        return other;
    // A negative result means no child role was asked for; otherwise the value becomes the exit
    // code before any test runs.
    if (const int child = dbtest::runChild(); child >= 0)
        return child;
    QCoreApplication app(argc, argv);
    int status = 0;
    status |= QTest::qExec(dbtest::newOpenTest().get(), argc, argv);
    status |= QTest::qExec(dbtest::newExecuteTest().get(), argc, argv);
    status |= QTest::qExec(dbtest::newCompactTest().get(), argc, argv);
    status |= QTest::qExec(dbtest::newFileTest().get(), argc, argv);
    status |= QTest::qExec(dbtest::newSharingTest().get(), argc, argv);
    status |= QTest::qExec(dbtest::newIndexTest().get(), argc, argv);
    status |= QTest::qExec(dbtest::newTransactionTest().get(), argc, argv);
    status |= QTest::qExec(dbtest::newFormatTest().get(), argc, argv);
    // Nonzero once any class had failures, but not their count: 1 and 1 combine to 1.
    return status;
}
