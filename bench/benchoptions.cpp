/*
 * Collects a benchmark's options together with pointers to the caller's variables, and fills those
 * variables in parse. The add methods must therefore come first, and the variables must outlive
 * the parse call. Help and errors end the process from here, so code after parse runs with checked
 * values.
 */
#include "benchoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace bench {

Options::Options(const QString& description) {
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
}

void Options::addNumber(const QString& name, const QString& valueName, const QString& help,
                        int& value, int minimum) {
    // The default shown in the help is the variable's value at this moment, so it must be set
    // before the option is added.
    m_parser.addOption({name, help + QStringLiteral(" (default %1)").arg(value), valueName});
    m_numbers.push_back({name, &value, minimum});
}

void Options::addRepetitions(int& repetitions) {
    addNumber(QStringLiteral("repetitions"), QStringLiteral("R"),
              QStringLiteral("measured rounds; each figure is their median"), repetitions);
}

void Options::addRecords(int& records) {
    addNumber(QStringLiteral("records"), QStringLiteral("N"),
              QStringLiteral("records of the generated album"), records);
}

void Options::addText(const QString& name, const QString& valueName, const QString& help,
                      QString& value) {
    m_parser.addOption({name, help, valueName});
    // Nothing is written yet; parse stores the text through this pointer.
    m_texts.emplace_back(name, &value);
}

void Options::addTexts(const QString& name, const QString& valueName, const QString& help,
                       QStringList& values) {
    m_parser.addOption({name, help, valueName});
    m_lists.emplace_back(name, &values);
}

void Options::addFolder(const QString& kept, QString& folder) {
    m_parser.addOption({QStringLiteral("folder"),
                        QStringLiteral("keep ") + kept +
                            QStringLiteral(" in DIR (made when missing); what is there already "
                                           "is used"),
                        QStringLiteral("DIR")});
    // One pointer is kept, and while it is null parse skips the folder step.
    m_folder = &folder;
}

QString Options::usage() const {
    // Named as typed, without the folder it was started from.
    QString text = m_parser.helpText();
    const QString program = QCoreApplication::arguments().value(0);
    // Turns "Usage: ./build/grid_bench" into "Usage: grid_bench", for example.
    text.replace(QStringLiteral("Usage: ") + program,
                 QStringLiteral("Usage: ") + QFileInfo(program).fileName());
    return text;
}

void Options::refuse(const QString& message) const {
    std::fprintf(stderr, "%s\n\n%s", qPrintable(message), qPrintable(usage()));
    // std::exit does not unwind the stack, so the caller's local objects are not destroyed.
    std::exit(2);
}

void Options::parse(const QStringList& arguments) {
    // parse() reports an error through its result, whereas QCommandLineParser's process() would
    // print and exit by itself. That leaves the wording and the exit code to refuse.
    const bool parsed = m_parser.parse(arguments);
    // Asking for the usage wins over anything else on the line.
    if (m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(usage()), stdout);
        std::exit(0);
    }
    if (!parsed)
        refuse(m_parser.errorText());
    if (!m_parser.positionalArguments().isEmpty())
        refuse(QStringLiteral("Unexpected argument: ") + m_parser.positionalArguments().first());

    for (const Number& n : m_numbers) {
        // An option not given leaves the caller's default untouched.
        if (!m_parser.isSet(n.name))
            continue;
        const QString text = m_parser.value(n.name);
        bool ok = false;
        // ok turns false for text such as "5x" and for numbers too large for an int. With a
        // minimum of 1, "0" converts but is refused by the second test.
        const int value = text.toInt(&ok);
        if (!ok || value < n.minimum)
            refuse(QStringLiteral("--%1 wants a whole number of at least %2, not \"%3\".")
                       .arg(n.name)
                       .arg(n.minimum)
                       .arg(text));
        *n.value = value;
    }
    for (const auto& [name, value] : m_texts) {
        if (m_parser.isSet(name))
            *value = m_parser.value(name);
    }
    // Appends to what the list already holds; an option not given adds nothing.
    for (const auto& [name, values] : m_lists)
        *values << m_parser.values(name);

    // m_folder is tested first because asking the parser about an option that was never added
    // makes it print a warning.
    if (m_folder && m_parser.isSet(QStringLiteral("folder"))) {
        const QString given = m_parser.value(QStringLiteral("folder"));
        if (given.isEmpty())
            refuse(QStringLiteral("--folder wants the name of a folder."));
        const QFileInfo info(given);
        // Checked before mkpath, so an existing file gets its own message and an existing folder
        // is used as it is.
        if (info.exists() && !info.isDir())
            refuse(QStringLiteral("--folder: \"%1\" is a file, not a folder.").arg(given));
        if (!info.exists()) {
            if (!QDir().mkpath(given))
                refuse(QStringLiteral("--folder: the folder \"%1\" cannot be made.").arg(given));
            // Goes to standard error, keeping standard output for the benchmark's figures.
            std::fprintf(stderr, "Made the folder %s\n", qPrintable(given));
        }
        *m_folder = QDir(given).absolutePath();
    }
}

} // namespace bench
