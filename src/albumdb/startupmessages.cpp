/*
 * Composes the start-up's message boxes without showing them; the caller displays a box and acts
 * on the answer. Wording comes from the settings texts, joined here with paths, error details and
 * line breaks, and box supplies the common settings.
 */
#include "startupmessages.h"

#include "settings/module1.h"

namespace albumdb::startupmsg {
namespace {

const QString crlf = QStringLiteral("\r\n");

// Defaults to a plain OK box without an icon. defaultButton counts from 1, so questions that pass
// 2 preselect their second button.
platform::MessageBox box(const QString& text, platform::Buttons buttons = platform::Buttons::Ok,
                         int defaultButton = 1, const QString& title = {}) {
    platform::MessageBox b;
    b.text = text;
    b.buttons = buttons;
    b.icon = platform::Icon::None;
    b.defaultButton = defaultButton;
    b.title = title;
    return b;
}

} // namespace

QString albumPath(const QString& appPath) {
    return appPath + QLatin1String("/vadud.mdb");
}

platform::MessageBox albumMissing(const QString& appPath) {
    // The blank before the path is added here, while text 2036 follows the path directly and must
    // bring its own spacing.
    return box(settings::text(2035) + QLatin1Char(' ') + albumPath(appPath) + settings::text(2036));
}

platform::MessageBox startupError(long number, const QString& text) {
    // The labels are fixed and not translated: number 53 gives "Errorcode=53", with "Errortext="
    // on the next line. Only the title is a catalogue text.
    return box(QLatin1String("Errorcode=") + QString::number(number) + crlf +
                   QLatin1String("Errortext=") + text,
               platform::Buttons::Ok, 1, settings::text(2139));
}

platform::MessageBox readOnlyQuestion(const QString& appPath) {
    // The path forms the first line and each of the six texts starts a new one; a blank line sets
    // off the question. Unlike the other questions here, this one preselects the first button.
    QString text = albumPath(appPath);
    for (const QString& line : {settings::text(2132), settings::text(2133), settings::text(2134),
                                settings::text(2135), settings::text(2136), settings::text(2137)})
        text += crlf + line;
    text += crlf + crlf + settings::text(2138) + crlf + crlf;
    return box(text, platform::Buttons::YesNo, 1);
}

// Preselects the second button, so pressing Enter at once does not choose the first.
platform::MessageBox emptyAlbumQuestion(const QString& appPath) {
    return box(settings::text(2145) + albumPath(appPath) + settings::text(2146) + crlf +
                   settings::text(2159),
               platform::Buttons::YesNo, 2);
}

platform::MessageBox version9ColumnsMissing() {
    const QStringList lines{settings::text(2147), settings::text(2148), settings::text(2149),
                            settings::text(2150), settings::text(2151)};
    return box(lines.join(crlf), platform::Buttons::Ok, 1, settings::text(2139));
}

platform::MessageBox shortNamesDisagree() {
    // Text 2139 is the last line of the message here, whereas other boxes use it as their title.
    const QStringList lines{settings::text(2152), settings::text(2153), settings::text(2139)};
    return box(lines.join(crlf));
}

platform::MessageBox storedNameNotInProgramFolder() {
    const QStringList lines{settings::text(2154), settings::text(2155), settings::text(2156),
                            settings::text(2157), settings::text(2158)};
    // Three line breaks leave two blank lines between the explanation and the closing question.
    return box(lines.join(crlf) + crlf + crlf + settings::text(2159), platform::Buttons::YesNo, 2);
}

platform::MessageBox firstFileMissing(const QString& resolvedFileName) {
    // The file name and text 2162 share the third line, so the name is shown inside the sentence.
    const QStringList lines{settings::text(2160), settings::text(2161),
                            resolvedFileName + settings::text(2162), settings::text(2163),
                            settings::text(2164)};
    return box(lines.join(crlf) + crlf + crlf + settings::text(2159), platform::Buttons::YesNo, 2);
}

} // namespace albumdb::startupmsg
