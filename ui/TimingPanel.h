// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The timing panel Tempo: the caption boxes Texte(0) to Texte(3), the duration
// fields Valeur(0) to Valeur(4) (the last one hidden), and the buttons Go(1)
// "Panne !" and Go(0) "Appliquer".
#pragma once

#include "Carrefour.h"

#include <QGroupBox>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace carrefour {

class TimingPanel final : public QGroupBox {
    Q_OBJECT

public:
    // `refused` is called for every key the fields' filter refuses.
    TimingPanel(std::function<void()> refused, QWidget* parent);

    // Valeur(index), 0 to 4.
    QLineEdit* field(int index) const;
    QPushButton* button(Commande index) const;

    // The texts of Valeur(0) to Valeur(3), as they stand, in UTF-8.
    std::array<std::string, 4> texts() const;

signals:
    // Go(index) was pressed.
    void goPressed(Commande index);

private:
    std::array<QLineEdit*, 5> m_fields{};
    std::array<QPushButton*, 2> m_buttons{};
};

} // namespace carrefour
