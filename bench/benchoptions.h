#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

// The command line of a benchmark, the same for all of them:
//
//     int repetitions = 5;
//     QString folder;
//     bench::Options options(QStringLiteral("What it measures, in one line."));
//     options.addRepetitions(repetitions);
//     options.addFolder(QStringLiteral("the generated album"), folder);
//     options.parse(app.arguments());
//
// --help (or -h) prints the usage to standard output and ends the program
// before anything is made or measured. An unknown option, a missing value, a
// number that is not a whole number of at least its minimum, or a --folder
// that names a file or cannot be made prints one plain line and the usage to
// standard error and ends the program with 2. A --folder that does not exist
// is made (with its parents); the value is then its absolute path.
//
// The application object must exist before parse (the usage names the
// program by it); the values keep their defaults unless given.
class Options {
public:
    explicit Options(const QString& description);

    // --name VALUE, a whole number of at least minimum.
    void addNumber(const QString& name, const QString& valueName, const QString& help, int& value,
                   int minimum = 1);
    // --repetitions R: the measured rounds, each figure their median.
    void addRepetitions(int& repetitions);
    // --records N: the records of the generated album.
    void addRecords(int& records);
    // --name VALUE, a text; given again, the last one counts.
    void addText(const QString& name, const QString& valueName, const QString& help,
                 QString& value);
    // --name VALUE, any number of times, in order.
    void addTexts(const QString& name, const QString& valueName, const QString& help,
                  QStringList& values);
    // --folder DIR: the folder the benchmark keeps its files in (kept: what
    // it keeps there); what is there already is used.
    void addFolder(const QString& kept, QString& folder);

    // Returns only when the benchmark is to run.
    void parse(const QStringList& arguments);

private:
    QString usage() const;
    [[noreturn]] void refuse(const QString& message) const;

    struct Number {
        QString name;
        int* value;
        int minimum;
    };
    QCommandLineParser m_parser;
    std::vector<Number> m_numbers;
    std::vector<std::pair<QString, QString*>> m_texts;
    std::vector<std::pair<QString, QStringList*>> m_lists;
    QString* m_folder = nullptr;
};

} // namespace bench
