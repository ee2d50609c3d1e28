#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

namespace maintenance {

class Form1;

// The two follow-ups of check 3: a list of the surplus files (stored names)
// with extended selection, an action button and a cancel button. Made at
// their first use and kept for the rest of the run, as children of the main
// window: closing only hides them, so that their state lasts between
// showings. Their lists are the main window's, which check 3 fills; each
// showing shows what the list holds then.
class NachPrüfen3Fenster : public QWidget {
public:
    // The list as the main window holds it now; the first entry current.
    void ListeZeigen();
    void Form_Resize();

protected:
    NachPrüfen3Fenster(Form1& form1, QStringList& liste, const char* name, const char* aktionName);
    // The stored names selected, from the top of the list to the bottom.
    QStringList markierte() const;
    // Takes an entry out of the window's list and the main window's.
    void entfernen(const QString& eintrag);

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // What the close box does beyond hiding the window.
    virtual void schliessen() {}

    Form1& form1;
    QStringList& m_liste;
    // The controls; tests find them by their object names.
    QListWidget* lstZusätzlicheDateien = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QPushButton* m_aktion = nullptr;
};

// Deletes the surplus files the user selects (after a question), into the
// desktop's trash.
class NachPrüfen3Löschen final : public NachPrüfen3Fenster {
public:
    explicit NachPrüfen3Löschen(Form1& form1);
    void Form_Load();
    void btnLöschen_Click();
    void btnAbbrechen_Click();

    // The notice on write-protected files was shown in this showing.
    bool SchreibgeschütztGemeldet = false;

protected:
    void schliessen() override;

private:
    QPushButton* btnLöschen = nullptr;
};

// Hands the surplus files the user selects to the record generation, which
// makes their records.
class NachPrüfen3Aufnehmen final : public NachPrüfen3Fenster {
public:
    explicit NachPrüfen3Aufnehmen(Form1& form1);
    void Form_Load();
    void btnAufnehmen_Click();
    void btnAbbrechen_Click();

    // Files were handed over since the window was made or last closed by its
    // close box: the generation opens even when nothing more is selected.
    bool DateienÜbergeben = false;

protected:
    void schliessen() override;

private:
    QPushButton* btnAufnehmen = nullptr;
};

} // namespace maintenance
