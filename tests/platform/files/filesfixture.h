#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small user files for the tests of the file layer.
namespace filesfixture {

// Writes a file, making its folders; fails the running test when it cannot.
void writeFile(const QString& path, const QByteArray& content = "\xff\xd8\xff\xe0");
// The file's content, "<missing>" when it cannot be read.
QByteArray readAll(const QString& path);
// Every entry of a folder in name order, hidden ones included: a left-over
// temporary file shows here.
QStringList entries(const QString& folder);

// Sets an environment variable while it lives (HOME and XDG_DATA_HOME for a
// desktop trash of the test's own).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace filesfixture
