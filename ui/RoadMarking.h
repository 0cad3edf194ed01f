// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A road marking: a rectangle with a one-pixel outline along the inside of its
// bounds and a solid black interior; kerbs are outlined in the window-text colour,
// centre lines in yellow.
#pragma once

#include "Layout.h"

#include <QWidget>

namespace carrefour {

class RoadMarking final : public QWidget {
    Q_OBJECT

public:
    RoadMarking(layout::Marking kind, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    layout::Marking m_kind;
};

} // namespace carrefour
