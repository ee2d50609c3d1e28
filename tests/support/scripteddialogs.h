#pragma once

#include "dialogs/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

// A dialog backend for tests: every box is answered from a queue and recorded.
// A box the script did not expect fails the running test with its text.
// Installs itself while it lives, and records platform::End calls too.
class ScriptedDialogs final : public platform::DialogBackend {
public:
    enum class Kind { Message, Input, OpenFile, Folder };
    struct Shown {
        Kind kind;
        QString title;
        QString text; // message text or prompt
        platform::Buttons buttons = platform::Buttons::Ok;
        platform::Icon icon = platform::Icon::None;
        int defaultButton = 1;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queue the answer of the next box, input box or file dialog.
    ScriptedDialogs& answer(platform::Answer answer);
    ScriptedDialogs& type(const QString& text); // input box or dialog path; "" = cancel

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    int pendingAnswers() const { return int(m_answers.size() + m_texts.size()); }
    QList<int> ends() const { return m_ends; }
    bool ended() const { return !m_ends.isEmpty(); }

    platform::Answer messageBox(const platform::MessageBox& box) override;
    QString inputBox(const platform::InputRequest& request) override;
    QString openFile(const platform::FileRequest& request) override;
    QString chooseFolder(const platform::FolderRequest& request) override;

private:
    QString nextText(const Shown& shown);

    platform::DialogBackend* m_previous = nullptr;
    QQueue<platform::Answer> m_answers;
    QQueue<QString> m_texts;
    QList<Shown> m_shown;
    QList<int> m_ends;
};
