#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace maintenance {

struct GenerierungsVariablen;

// Tells the user that an entry of the record generation names a file the
// album holds already (it is skipped whatever the answer), and lets them
// switch further warnings off until the generation window opens anew.
// Enter and the close box keep the warnings on.
class DuplikatWarnung final : public QDialog {
    Q_OBJECT

public:
    explicit DuplikatWarnung(GenerierungsVariablen& variablen, QWidget* parent = nullptr);

    // Texts and the entry named.
    void Form_Load();
    void btnWeitereWarnungen_Click();
    void btnKeineWeitereWarnungen_Click();

    QLabel* Label1 = nullptr;
    QLabel* lblDN = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* btnWeitereWarnungen = nullptr;
    QPushButton* btnKeineWeitereWarnungen = nullptr;

private:
    GenerierungsVariablen& m_variablen;
};

} // namespace maintenance
