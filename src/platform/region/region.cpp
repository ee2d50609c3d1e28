#include "region.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace platform {

QLocale displayLocale(const QLocale& system, QLocale::Language language) {
    if (system.language() != QLocale::C)
        return system;
    return language == QLocale::German ? QLocale(QLocale::German, QLocale::Germany)
                                       : QLocale(QLocale::English, QLocale::UnitedStates);
}

bool useLanguage(QLocale::Language language) {
    // One translator for the run, replaced when the language changes.
    static QTranslator* qtTexts = nullptr;
    if (qtTexts) {
        QCoreApplication::removeTranslator(qtTexts);
        delete qtTexts;
        qtTexts = nullptr;
    }
    QLocale::setDefault(displayLocale(QLocale::system(), language));
    // Qt's own texts are English: nothing to load for English.
    if (language == QLocale::English)
        return true;
    auto* translator = new QTranslator;
    // "qt_<language>" gathers the translations of every Qt module.
    if (!translator->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    qtTexts = translator;
    return true;
}

QString shortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString shortDateText(const QDate& date) {
    return QLocale().toString(date, shortDateFormat());
}

QString shortDateText(const QDateTime& dateTime) {
    const QString date = shortDateText(dateTime.date());
    if (dateTime.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QDate> readShortDate(const QString& text) {
    const QDate date = QLocale().toDate(text, shortDateFormat());
    // Read back only what writes back the same: this refuses the lenient
    // readings of the parser (a short year, a missing leading zero in another
    // order).
    if (!date.isValid() || shortDateText(date) != text)
        return std::nullopt;
    return date;
}

} // namespace platform
