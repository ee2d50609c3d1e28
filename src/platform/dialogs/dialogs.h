#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// The line break inside the programs' messages.
inline const QString CrLf = QStringLiteral("\r\n");

// Buttons, icon and default button of a message box, numbered as the
// programs' message boxes have always been numbered, so call sites can keep
// their style values.
enum class Buttons {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBox {
    QString text; // lines may be joined with CR LF
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1, 2 or 3: which of the buttons is preselected
    QString title;         // empty: the program's title
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

struct FileRequest {
    QString title;
    QString filter; // "Description|*.ext|Other|*.a;*.b"
    QString folder;
    QString fileName;
    bool mustExist = true;
};

struct FolderRequest {
    QString title;
    QString folder;
};

// Where boxes and dialogs go. The programs use the Qt dialogs; tests install a
// script that answers them.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual Answer messageBox(const MessageBox& box) = 0;
    // Returns the typed text, or "" when the user cancelled.
    virtual QString inputBox(const InputRequest& request) = 0;
    // Return the chosen path, or "" when the user cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString chooseFolder(const FolderRequest& request) = 0;
};

// Shows the box and returns the button pressed.
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {}, int defaultButton = 1);
Answer msgBox(const MessageBox& box);
// The question before anything that cannot be taken back: Yes and No, No
// preselected, so that Enter does no harm. True only for Yes.
bool askYesNo(const QString& text, Icon icon = Icon::None, const QString& title = {});
QString inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
QString openFileDialog(const FileRequest& request);
QString chooseFolderDialog(const FolderRequest& request);

// The title of boxes that name none of their own.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Replaces the backend; returns the one that was active. nullptr restores the
// Qt dialogs.
DialogBackend* setDialogBackend(DialogBackend* backend);

// The Qt file-dialog filter for a "Description|*.ext" filter.
QString qtFilter(const QString& pipeFilter);

} // namespace platform
