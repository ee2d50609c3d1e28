#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace platform::cp1252 {

// Windows code page 1252, which the rich text control uses for \'xx escapes.
// Its five unassigned bytes map to the C1 control of the same number, as
// Windows maps them.
QChar toUnicode(unsigned char byte);

// The byte for `c`, or -1 when code page 1252 has none.
int fromUnicode(QChar c);

// A text as code page 1252 bytes, as text files made on Windows hold it; a
// character the code page lacks (a pair of surrogates counts as one) becomes
// "?".
QByteArray encode(QStringView text);

// Code page 1252 bytes as text; every byte has its character.
QString decode(QByteArrayView bytes);

} // namespace platform::cp1252
