/*
 * Shows message boxes, input prompts and file or folder choosers through one exchangeable backend.
 * The free functions fill in defaults, such as the program's title for boxes and prompts, and pass
 * the request to currentBackend, which is QtDialogs until setDialogBackend installs another.
 * QtDialogs translates the request into Qt's terms and the user's choice back into an Answer or a
 * path. The backend pointer and the title are plain globals without a lock, and the Qt dialogs
 * belong on the GUI thread.
 */
#include "dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

QString boxText(const QString& text) {
    QString shown = text;
    // The pairs go first: if the lone CR were replaced before them, each CR LF would turn into two
    // line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// Ties a Qt button to the answer it stands for, so that one table serves both to add the buttons
// and to read the click.
struct ButtonRole {
    QMessageBox::StandardButton button;
    Answer answer;
};

// The order matters: MessageBox::defaultButton counts positions in this list.
QList<ButtonRole> buttonsOf(Buttons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case Buttons::Ok:
        return {{B::Ok, Answer::Ok}};
    case Buttons::OkCancel:
        return {{B::Ok, Answer::Ok}, {B::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel:
        return {{B::Yes, Answer::Yes}, {B::No, Answer::No}, {B::Cancel, Answer::Cancel}};
    case Buttons::YesNo:
        return {{B::Yes, Answer::Yes}, {B::No, Answer::No}};
    case Buttons::RetryCancel:
        return {{B::Retry, Answer::Retry}, {B::Cancel, Answer::Cancel}};
    }
    // Reached only by a number cast to Buttons that names none of its values; the box still gets a
    // button to close it.
    return {{B::Ok, Answer::Ok}};
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The cancel answer of a box closed by its close button or Esc.
Answer escapeAnswer(Buttons buttons) {
    // The answer belongs to the box's own set: a lone Ok can only mean Ok, and Yes/No has no
    // Cancel, so closing it means No. The default covers the sets that do have a Cancel button.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    default:
        return Answer::Cancel;
    }
}

class QtDialogs final : public DialogBackend {
public:
    Answer messageBox(const MessageBox& box) override {
        QMessageBox dialog(qtIcon(box.icon), box.title, boxText(box.text), QMessageBox::NoButton,
                           QApplication::activeWindow());
        // Plain text, so that a "<" in a file name or message is shown and not read as markup.
        dialog.setTextFormat(Qt::PlainText);
        const auto roles = buttonsOf(box.buttons);
        for (int i = 0; i < roles.size(); ++i) {
            dialog.addButton(roles[i].button);
            // defaultButton counts from 1: for YesNo with 2, the match is at i = 1, the No button.
            // A number beyond the list matches nothing and leaves the choice to Qt.
            if (i + 1 == box.defaultButton)
                dialog.setDefaultButton(roles[i].button);
        }
        dialog.exec();
        // Without a clicked standard button this is NoButton, which matches no role, so
        // escapeAnswer decides.
        const auto clicked = dialog.standardButton(dialog.clickedButton());
        for (const auto& role : roles) {
            if (role.button == clicked)
                return role.answer;
        }
        return escapeAnswer(box.buttons);
    }

    QString inputBox(const InputRequest& request) override {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title,
                                                   boxText(request.prompt), QLineEdit::Normal,
                                                   request.defaultText, &ok);
        // An empty text confirmed with OK looks to the caller just like a cancel.
        return ok ? text : QString();
    }

    QString openFile(const FileRequest& request) override {
        // Folder "/alben" and name "neu.txt" start at "/alben/neu.txt"; if only one of them is
        // given, it is used alone.
        QString start = request.folder;
        if (!request.fileName.isEmpty())
            start = request.folder.isEmpty() ? request.fileName
                                             : request.folder + '/' + request.fileName;
        // A file that need not exist is asked for with the save dialog, since the open dialog
        // would not accept a new name.
        if (request.mustExist)
            return QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, start,
                                                qtFilter(request.filter));
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, start,
                                            qtFilter(request.filter));
    }

    QString chooseFolder(const FolderRequest& request) override {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), request.title,
                                                 request.folder);
    }
};

QtDialogs qtDialogs;
// Never null, because setDialogBackend puts qtDialogs in place of a null pointer; the callers use
// it unchecked.
DialogBackend* currentBackend = &qtDialogs;
QString programTitle;

} // namespace

Answer msgBox(const MessageBox& box) {
    MessageBox shown = box;
    if (shown.title.isEmpty())
        shown.title = programTitle;
    return currentBackend->messageBox(shown);
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
              int defaultButton) {
    return msgBox(MessageBox{text, buttons, icon, defaultButton, title});
}

bool askYesNo(const QString& text, Icon icon, const QString& title) {
    // 2 is the position of No in the YesNo list.
    return msgBox(MessageBox{text, Buttons::YesNo, icon, 2, title}) == Answer::Yes;
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return currentBackend->inputBox(
        InputRequest{prompt, title.isEmpty() ? programTitle : title, defaultText});
}

QString openFileDialog(const FileRequest& request) {
    // Passed on unchanged: unlike in boxes and prompts, an empty title is not replaced by the
    // program's.
    return currentBackend->openFile(request);
}

QString chooseFolderDialog(const FolderRequest& request) {
    return currentBackend->chooseFolder(request);
}

void setApplicationTitle(const QString& title) {
    programTitle = title;
}
QString applicationTitle() {
    return programTitle;
}

DialogBackend* setDialogBackend(DialogBackend* backend) {
    DialogBackend* previous = currentBackend;
    // The backend is not owned: it must live until another is installed. Handing the returned
    // pointer back later restores the earlier one.
    currentBackend = backend ? backend : &qtDialogs;
    return previous;
}

QString qtFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs: "Bilder|*.jpg;*.png|Alle|*" becomes "Bilder (*.jpg *.png);;Alle
    // (*)". A last description without a pattern is dropped, and an empty filter gives an empty
    // result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QLatin1String(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QLatin1String(";;"));
}

} // namespace platform
