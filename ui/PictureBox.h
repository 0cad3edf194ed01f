// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The picture box Vorpel: a picture inside a sunken border that takes the keyboard
// focus and shows it with a ring in the highlight colour over the picture's edge.
#pragma once

#include <QLabel>

namespace carrefour {

class PictureBox final : public QLabel {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

    // Width of the focus ring in pixels, drawn just inside the border.
    static constexpr int FocusRing = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace carrefour
