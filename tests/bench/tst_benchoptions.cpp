/*
 * Checks the command line of the benchmark programs by running each as a child process in an empty
 * or nearly empty temporary folder. The data methods build their rows from benchmarks(), so a new
 * program named *_bench in the binary folder is tested without a change here. runBenchmark returns
 * exit code, output and error text as a Run, and contents() then shows what was left in the
 * folder. Help has to end with 0, a wrong option with 2, and neither may leave a file behind.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    // -1 marks a run that did not start, did not end in time or crashed; it matches neither the 0
    // nor the 2 that the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

Run runBenchmark(const QString& program, const QStringList& arguments, const QString& workDir) {
    QProcess process;
    // Relative folders in the arguments, such as "new" or "afile/sub", are resolved from here.
    process.setWorkingDirectory(workDir);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A benchmark that ignored its options would generate and measure for
    // minutes: the short limit catches that too.
    // Temporary files land in workDir, so that the test sees them too; Qt's
    // own run-time folder lies elsewhere.
    env.insert(QStringLiteral("TMPDIR"), workDir);
    QTemporaryDir runtime;
    // Qt expects the run-time folder to be open to its owner alone and warns otherwise, which
    // would end up in the error text.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VADUD_BIN_DIR) + QLatin1Char('/') + program, arguments);
    // Also false when the program could not be started; kill then has nothing to do.
    if (!process.waitForFinished(20000)) {
        process.kill();
        // Waits until the killed process is gone, so that it no longer writes into the temporary
        // folders while they are removed.
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    // The text is left untrimmed, as the tests look at its very start and at the line breaks
    // within it.
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Every benchmark beside the programs, the known ones at least.
QStringList benchmarks() {
    QStringList found = QDir(QStringLiteral(VADUD_BIN_DIR))
                            .entryList({QStringLiteral("*_bench")}, QDir::Files | QDir::Executable);
    // Without this list, a benchmark missing from the build would simply have no rows and go
    // unnoticed.
    for (const char* known : {"jet_bench", "grid_bench", "search_bench", "picture_bench"}) {
        if (!found.contains(QLatin1String(known)))
            found << QLatin1String(known); // fails below as not started
    }
    return found;
}

// Whether the benchmark keeps files in a --folder, as its usage says.
bool hasFolderOption(const QString& program) {
    QTemporaryDir work;
    // Starts the program once more while the rows are being built. If that run fails, the output
    // is empty and the answer is no.
    return runBenchmark(program, {QStringLiteral("--help")}, work.path())
        .out.contains(QLatin1String("--folder <DIR>"));
}

// What a folder holds, everything below it.
QStringList contents(const QString& folder) {
    // Paths are relative to folder, and a subfolder is listed itself before what it holds:
    // new/album/vadud.mdb gives "new", "new/album" and "new/album/vadud.mdb". Hidden entries count
    // too, so a leftover dot file is noticed.
    QStringList all;
    QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        all << info.fileName();
        if (info.isDir())
            for (const QString& inner : contents(info.filePath()))
                all << info.fileName() + QLatin1Char('/') + inner;
    }
    return all;
}

class BenchOptionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpPrintsTheUsageAndDoesNothingElse_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        for (const QString& program : benchmarks()) {
            QTest::addRow("%s --help", qPrintable(program)) << program << QStringList{"--help"};
            QTest::addRow("%s -h", qPrintable(program)) << program << QStringList{"-h"};
            // Asked for with a folder that does not exist, the usage still
            // makes nothing.
            QTest::addRow("%s --folder new --help", qPrintable(program))
                << program << QStringList{"--folder", "new", "--help"};
            // A request for help wins even over an option that would be refused on its own.
            QTest::addRow("%s --help --bogus", qPrintable(program))
                << program << QStringList{"--help", "--bogus"};
        }
    }
    void helpPrintsTheUsageAndDoesNothingElse() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QTemporaryDir work;
        const Run run = runBenchmark(program, arguments, work.path());
        QCOMPARE(run.exitCode, 0);
        // The usage has to be the first thing on standard output, with the program's own name in
        // it.
        QVERIFY2(
            run.out.startsWith(QStringLiteral("Usage: ") + program + QLatin1String(" [options]")),
            qPrintable(run.out));
        QVERIFY2(run.out.contains(QLatin1String("--repetitions <R>")), qPrintable(run.out));
        // Only the usage is ruled out here, not all error text, since Qt may print warnings of its
        // own.
        QVERIFY2(!run.err.contains(QLatin1String("Usage")), qPrintable(run.err));
        QCOMPARE(contents(work.path()), QStringList());
    }

    void wrongOptionsAreRefusedPlainly_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        for (const QString& program : benchmarks()) {
            // The message names the option without its dashes, while those about a value of
            // --repetitions keep them.
            QTest::addRow("%s unknown option", qPrintable(program))
                << program << QStringList{"--bogus"} << "Unknown option 'bogus'.";
            QTest::addRow("%s stray argument", qPrintable(program))
                << program << QStringList{"stray"} << "Unexpected argument: stray";
            QTest::addRow("%s missing value", qPrintable(program))
                << program << QStringList{"--repetitions"}
                << "Missing value after '--repetitions'.";
            QTest::addRow("%s not a number", qPrintable(program))
                << program << QStringList{"--repetitions", "many"}
                << "--repetitions wants a whole number of at least 1, not \"many\".";
            // 0 is a valid number but below the minimum of 1, so it gets the same message as
            // "many".
            QTest::addRow("%s zero", qPrintable(program))
                << program << QStringList{"--repetitions", "0"}
                << "--repetitions wants a whole number of at least 1, not \"0\".";
            // A benchmark without --folder would refuse the option itself as unknown, with another
            // message than the two rows below expect.
            if (!hasFolderOption(program))
                continue;
            // "afile" is the file that the test method puts into the working folder before each
            // run.
            QTest::addRow("%s folder is a file", qPrintable(program))
                << program << QStringList{"--folder", "afile"}
                << "--folder: \"afile\" is a file, not a folder.";
            // No folder can be made below a plain file, so this fails whatever the user's rights
            // are.
            QTest::addRow("%s folder below a file", qPrintable(program))
                << program << QStringList{"--folder", "afile/sub"}
                << "--folder: the folder \"afile/sub\" cannot be made.";
        }
    }
    void wrongOptionsAreRefusedPlainly() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir work;
        QFile file(work.filePath(QStringLiteral("afile")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const Run run = runBenchmark(program, arguments, work.path());
        // 2 sets a refused command line apart from help, which ends with 0, and from a failed run,
        // which gives -1.
        QCOMPARE(run.exitCode, 2);
        // One plain line, then the usage (Qt may have warned before it).
        QVERIFY2(run.err.contains(message + QStringLiteral("\n\nUsage: ") + program),
                 qPrintable(run.err));
        // Complaint and usage both belong on the error channel, so standard output stays empty.
        QCOMPARE(run.out, QString());
        // The file is still there and nothing has joined it: the refusal comes before any
        // benchmark data is written.
        QCOMPARE(contents(work.path()), QStringList{QStringLiteral("afile")});
    }

    void aMissingFolderIsMade() {
        QTemporaryDir work;
        // 50 records and a single repetition keep this real run well inside the time limit of
        // runBenchmark.
        const Run run = runBenchmark(
            QStringLiteral("jet_bench"),
            {"--folder", "new/album", "--records", "50", "--repetitions", "1"}, work.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(QLatin1String("Made the folder new/album")), qPrintable(run.err));
        // Neither "new" nor "new/album" existed before, so both levels had to be made.
        QVERIFY(QFileInfo(work.filePath(QStringLiteral("new/album/vadud.mdb"))).isFile());
    }
};

} // namespace

QTEST_GUILESS_MAIN(BenchOptionsTest)
#include "tst_benchoptions.moc"
