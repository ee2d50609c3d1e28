/*
 * Stands in for the user when the environment asks for it: message boxes are printed and answered
 * at once, and the other dialogs return an empty string. A program installs the dialogs before its
 * startup work and queues reportAndEnd for its event loop.
 */
#include "smoketest.h"

#include "dialogs/dialogs.h"
#include "dialogs/program.h"

#include <QTextStream>

namespace apps {
namespace {

platform::Answer defaultAnswer(const platform::MessageBox& box) {
    using platform::Answer;
    using platform::Buttons;
    QList<Answer> answers;
    switch (box.buttons) {
    case Buttons::Ok:
        answers = {Answer::Ok};
        break;
    case Buttons::OkCancel:
        answers = {Answer::Ok, Answer::Cancel};
        break;
    case Buttons::AbortRetryIgnore:
        answers = {Answer::Abort, Answer::Retry, Answer::Ignore};
        break;
    case Buttons::YesNoCancel:
        answers = {Answer::Yes, Answer::No, Answer::Cancel};
        break;
    case Buttons::YesNo:
        answers = {Answer::Yes, Answer::No};
        break;
    case Buttons::RetryCancel:
        answers = {Answer::Retry, Answer::Cancel};
        break;
    }
    // defaultButton counts from 1: for YesNoCancel, 2 reads index 1 and gives No. A number outside
    // the list falls back to the first answer.
    return answers.value(box.defaultButton - 1, answers.first());
}

class SmokeDialogs final : public platform::DialogBackend {
public:
    platform::Answer messageBox(const platform::MessageBox& box) override {
        QString text = box.text;
        // Keeps a box on one output line, as long as its breaks are CR LF pairs.
        text.replace(QLatin1String("\r\n"), QLatin1String(" | "));
        QTextStream(stdout) << "box\t" << box.title << '\t' << text << Qt::endl;
        return defaultAnswer(box);
    }
    QString inputBox(const platform::InputRequest&) override { return {}; }
    QString openFile(const platform::FileRequest&) override { return {}; }
    QString chooseFolder(const platform::FolderRequest&) override { return {}; }
};

} // namespace

bool smokeTestRequested() {
    // Being set is enough; even the value 0 switches the smoke test on.
    return qEnvironmentVariableIsSet("VADUD_SMOKE_TEST");
}

void installSmokeDialogs() {
    // Static, because the backend is handed over by address and must outlive this call.
    static SmokeDialogs dialogs;
    platform::setDialogBackend(&dialogs);
}

void reportAndEnd(const QString& caption, int sprache) {
    QTextStream(stdout) << caption << '\t' << sprache << Qt::endl;
    platform::End(0);
}

} // namespace apps
