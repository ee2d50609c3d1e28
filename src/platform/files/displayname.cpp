#include "files/displayname.h"

#include <QFile>

#include <climits>

namespace platform::files {

qsizetype longestPath() {
    return PATH_MAX - 1;
}

QString displayName(const QString& name, qsizetype limit) {
    if (name.size() <= limit)
        return name;
    const QChar ellipsis(0x2026);
    const qsizetype keep = qMax<qsizetype>(limit - 1, 2);
    qsizetype head = keep / 2;
    qsizetype tail = keep - head;
    // Never half a character: a surrogate pair stays whole or goes whole.
    if (head > 0 && name.at(head - 1).isHighSurrogate())
        --head;
    if (name.at(name.size() - tail).isLowSurrogate())
        --tail;
    return name.left(head) + ellipsis + name.right(tail);
}

bool longerThanAnyPath(const QString& name) {
    // Each character takes at least one byte: a name this long in
    // characters needs no encoding to tell.
    if (name.size() > longestPath())
        return true;
    return QFile::encodeName(name).size() > longestPath();
}

QString loggedName(const QString& name) {
    return longerThanAnyPath(name) ? displayName(name) : name;
}

} // namespace platform::files
