#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace exchange {

// The export target folder dialog: a folder tree (Dir1) over the drive
// chosen in the drive list (Drive1, the mounted file systems). OK takes an
// existing folder that is neither the root of a drive nor the program folder
// or a folder inside it (copies would land on the album's own files), hands
// it to the export window and stores it in vadud.ini for the next time.
class ZielVerzeichnisForm final : public QWidget {
    Q_OBJECT

public:
    // What the dialog changes in the export window and the viewer.
    struct Ziel {
        QString* ZielVerzeichnis = nullptr;  // ExportForm.ZielVerzeichnis
        bool* blnUnloadExportForm = nullptr; // Form1.blnUnloadExportForm
        std::function<void()> ohneOrdner;    // clears CheckVadud, hides its field
        QWidget* viewer = nullptr;
        std::function<bool()> fenstermodus;
        QString programmordner; // of the album, which no target may lie in
    };

    // Creating the window is its load: place, texts and the stored folder
    // preselected.
    explicit ZielVerzeichnisForm(Ziel ziel, QWidget* parent = nullptr);
    ~ZielVerzeichnisForm() override;

    // Shows the dialog modally over parent until it closes.
    static void zeigen(Ziel ziel, QWidget* parent = nullptr);

    // The chosen folder: the folder list's current folder.
    QString Dir1Path() const;
    // Moves the drive list and the folder list to a folder (false when it
    // is no folder).
    bool setDir1Path(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Drive1_Change();
    void btnOk_Click();
    void btnAbbrechen_Click();

    QTreeView* Dir1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    void Form_Load();
    void laufwerkeFüllen();
    // The folder test: the folder's own name when it exists, "" when it does
    // not, "." for an empty path. The window keeps the last outcome.
    QString ordnerTest(const QString& path);

    Ziel m_ziel;
    QFileSystemModel* m_model = nullptr;
    QString m_testErgebnis;
    int m_laufwerk = -1;
};

} // namespace exchange
