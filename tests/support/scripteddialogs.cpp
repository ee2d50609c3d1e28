/*
 * Stands in for the real dialogs: each call is recorded in m_shown, then answered from one of two
 * queues, m_answers for message boxes and m_texts for input, file and folder dialogs. A test
 * queues its answers before the code under test asks. Because the queues are separate, order
 * counts only within each of them.
 */
#include "scripteddialogs.h"

#include "dialogs/program.h"

#include <QTest>

ScriptedDialogs::ScriptedDialogs() {
    m_previous = platform::setDialogBackend(this);
    platform::setEndHandler([this](int code) { m_ends << code; });
}

ScriptedDialogs::~ScriptedDialogs() {
    // Puts back the backend found at construction, so nested instances must end in reverse order;
    // the end handler is cleared, not restored.
    platform::setDialogBackend(m_previous);
    platform::setEndHandler({});
}

ScriptedDialogs& ScriptedDialogs::answer(platform::Answer answer) {
    m_answers.enqueue(answer);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::type(const QString& text) {
    m_texts.enqueue(text);
    return *this;
}

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    for (const Shown& s : m_shown)
        result << s.text;
    return result;
}

platform::Answer ScriptedDialogs::messageBox(const platform::MessageBox& box) {
    m_shown << Shown{Kind::Message, box.title, box.text, box.buttons, box.icon, box.defaultButton};
    // The box is already recorded here, so shown() includes the unexpected one. qFail does not
    // leave the function, so an answer must still be returned.
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + box.text), __FILE__,
                     __LINE__);
        return platform::Answer::Cancel;
    }
    return m_answers.dequeue();
}

QString ScriptedDialogs::nextText(const Shown& shown) {
    m_shown << shown;
    if (m_texts.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog: ") + shown.title +
                                QLatin1Char(' ') + shown.text),
                     __FILE__, __LINE__);
        return {};
    }
    return m_texts.dequeue();
}

QString ScriptedDialogs::inputBox(const platform::InputRequest& request) {
    return nextText(Shown{Kind::Input, request.title, request.prompt});
}

QString ScriptedDialogs::openFile(const platform::FileRequest& request) {
    return nextText(Shown{Kind::OpenFile, request.title, request.filter});
}

QString ScriptedDialogs::chooseFolder(const platform::FolderRequest& request) {
    return nextText(Shown{Kind::Folder, request.title, request.folder});
}
