// libFuzzer target over the settings file: any file reads without crashing or
// hanging, through the profile reader and the settings module's comma fields,
// without a message; and any value written into it either reads back exactly,
// with every other entry keeping its value, or is refused as unstorable with
// the file left as it was.
//
// The input is a file and a value: its first byte gives the value's length
// n (up to 32 UTF-16 code units, any of them, broken surrogates included), the
// last 2n bytes are the value, the bytes between are the file.
// Fuzz it with tools/fuzz.sh fuzz_settings.

#include "profile/profile.h"
#include "scripteddialogs.h"
#include "settings/module1.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

QTemporaryDir* folder = nullptr;

// Entries read before and after the write; none is the one written.
const std::pair<const char*, const char*> kOthers[] = {
    {"Global", "Language"}, {"A", "k"}, {"FolderNames", "Export"}, {"", ""}, {"[A]", "k"}};
const QString kSection = QStringLiteral("FolderNames");
const QString kKey = QStringLiteral("ExportTargetFolder");

QString read(const QString& section, const QString& key, const QString& path) {
    QString buffer;
    platform::getPrivateProfileString(section, key, QString(), buffer, 1 << 20, path);
    return buffer;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir dir;
    folder = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const qsizetype units = qMin<qsizetype>(data[0] % 33, qsizetype(size - 1) / 2);
    const qsizetype fileEnd = qsizetype(size) - 2 * units;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, fileEnd - 1);
    QString value(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        value[i] = QChar(char16_t(data[fileEnd + 2 * i] | data[fileEnd + 2 * i + 1] << 8));

    const QString path = folder->filePath(QStringLiteral("vadud.ini"));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(bytes) == bytes.size());
    }

    // The settings module reads it without a message and without ending.
    {
        ScriptedDialogs script;
        settings::Module1 module(settings::Program::Vadud);
        module.AppPath = folder->path();
        module.ReadVadudIniFile();
        check(script.shown().isEmpty() && !script.ended());
        check(module.Sprache == 0 || module.Sprache == 3000);
    }

    QStringList before;
    for (const auto& [section, key] : kOthers)
        before << read(QString::fromLatin1(section), QString::fromLatin1(key), path);

    const bool written = platform::writePrivateProfileString(kSection, kKey, value, path);
    check(written == platform::profileValueStorable(value));
    if (!written) {
        check(contents(path) == bytes);
        return 0;
    }
    check(read(kSection, kKey, path) == value);
    QStringList after;
    for (const auto& [section, key] : kOthers)
        after << read(QString::fromLatin1(section), QString::fromLatin1(key), path);
    check(after == before);
    return 0;
}
