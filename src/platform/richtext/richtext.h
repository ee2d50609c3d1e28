#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QTextDocument;

namespace platform {

// Comments are stored either as RTF (the comment window, albums made on
// Windows) or as plain text (the maintenance program). Only text that begins
// with "{\rtf" is RTF; anything else is shown as it stands.
bool looksLikeRtf(QStringView stored);

// Fills `into` with a stored comment, RTF or plain text.
void readComment(const QString& stored, QTextDocument& into);

// Reads RTF into `into`, replacing its content. Characters beyond ASCII in the
// string are taken as the characters they are. Never fails: broken input
// gives whatever text could be recovered, in time linear in its length.
void readRtf(QStringView rtf, QTextDocument& into);

// The same over raw bytes, as a file holds them: bytes beyond ASCII are
// code page 1252.
void readRtf(const QByteArray& rtf, QTextDocument& into);

// Writes the document as RTF that the Windows rich text control and word
// processors read: pure ASCII, code page 1252 escapes and \uN for the rest;
// bold, italic, underline, size, colour, font and paragraph alignment.
QString writeRtf(const QTextDocument& document);

} // namespace platform
