#pragma once

#include "namedchild.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <array>

// The controls of a maintenance dialog, found by their object names as a
// user's tool finds them. A control that is missing or of another type ends
// the test run with its name.
template <typename T> T* steuerelement(const QWidget& fenster, const QString& name) {
    return namedChild<T>(fenster, name.toUtf8().constData(), Controls::Any, "A maintenance window");
}

// The generation window's controls.
struct GenerierenUi {
    explicit GenerierenUi(const QWidget& f)
        : btnStart(steuerelement<QPushButton>(f, QStringLiteral("btnStart"))),
          btnAbbrechen(steuerelement<QPushButton>(f, QStringLiteral("btnAbbrechen"))),
          cmbSituation(steuerelement<QComboBox>(f, QStringLiteral("cmbSituation"))),
          cmbOrt(steuerelement<QComboBox>(f, QStringLiteral("cmbOrt"))),
          txtKommentar(steuerelement<QLineEdit>(f, QStringLiteral("txtKommentar"))),
          OptF(steuerelement<QRadioButton>(f, QStringLiteral("OptF"))),
          OptSW(steuerelement<QRadioButton>(f, QStringLiteral("OptSW"))),
          OptSV(steuerelement<QRadioButton>(f, QStringLiteral("OptSV"))),
          FrameNutzerDefiniert(steuerelement<QGroupBox>(f, QStringLiteral("FrameNutzerDefiniert"))),
          List1(steuerelement<QListWidget>(f, QStringLiteral("List1"))),
          lblArbeitsfortschritt(steuerelement<QLabel>(f, QStringLiteral("lblArbeitsfortschritt"))) {
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i + 1);
            cmbFeld[i] = steuerelement<QComboBox>(f, QStringLiteral("cmbFeld") + n);
            Combo[i] = steuerelement<QComboBox>(f, QStringLiteral("Combo") + n);
        }
    }
    QPushButton* btnStart;
    QPushButton* btnAbbrechen;
    QComboBox* cmbSituation;
    QComboBox* cmbOrt;
    QLineEdit* txtKommentar;
    QRadioButton* OptF;
    QRadioButton* OptSW;
    QRadioButton* OptSV;
    QGroupBox* FrameNutzerDefiniert;
    QListWidget* List1;
    QLabel* lblArbeitsfortschritt;
    std::array<QComboBox*, 5> cmbFeld{};
    std::array<QComboBox*, 5> Combo{};
};

// A follow-up window's list of files and its buttons; the action button the
// window has (btnLöschen or btnAufnehmen), the other one null.
struct FolgeUi {
    explicit FolgeUi(const QWidget& f)
        : lstZusätzlicheDateien(
              steuerelement<QListWidget>(f, QStringLiteral("lstZusätzlicheDateien"))),
          btnAbbrechen(steuerelement<QPushButton>(f, QStringLiteral("btnAbbrechen"))),
          btnLöschen(f.findChild<QPushButton*>(QStringLiteral("btnLöschen"))),
          btnAufnehmen(f.findChild<QPushButton*>(QStringLiteral("btnAufnehmen"))) {}
    QListWidget* lstZusätzlicheDateien;
    QPushButton* btnAbbrechen;
    QPushButton* btnLöschen;
    QPushButton* btnAufnehmen;
};
inline FolgeUi folgeUi(const QWidget& fenster) {
    return FolgeUi(fenster);
}
