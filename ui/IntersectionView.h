// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The drawing of the crossroads: the surface, the six signal heads with their
// lamps (which the heads paint) and arrows, and the picture box. It is the controller's lamp
// board.
#pragma once

#include "HeadLamps.h"
#include "LampBoard.h"
#include "LampPainting.h"

#include <QWidget>

#include <array>
#include <optional>

class QFrame;
class QLabel;

namespace carrefour {

class SignalHead;
class Surface;

class IntersectionView final : public QWidget, public LampBoard {
    Q_OBJECT

public:
    // Laid out with every lamp lit in its own colour and both arrows hidden.
    explicit IntersectionView(QWidget* parent);

    // Repaint only the lamp or arrows that change, once the caller's event is over.
    // A write to an identifier that is not a lamp's is ignored. The heads they change
    // are described by the next describeChangedHeads().
    void SetBackColor(LampArray array, std::int16_t identifier, Colour colour) override;
    void SetArrowsVisible(bool visible) override;

    // Tells assistive technology what each head changed since the last call shows now,
    // once: called when a command or tick has finished, so that only the states the
    // window shows are ever announced.
    void describeChangedHeads();

    Surface* surface() const { return m_surface; }
    // The colour lamp array(identifier) shows; none when there is no such lamp.
    std::optional<Colour> lampColour(LampArray array, std::int16_t identifier) const;
    // The square lamp array(identifier) is painted in, in the view's pixels; empty when there
    // is no such lamp.
    QRect lampRect(LampArray array, std::int16_t identifier) const;
    // The lamps Feux(head), head 0 to HeadCount - 1, shows (std::out_of_range beyond).
    HeadLamps headLamps(std::size_t head) const;
    QLabel* vorpel() const { return m_vorpel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What Feux(head) shows, for assistive technology: "Feu 2 : rouge".
    QString description(std::size_t head) const;

    Surface* m_surface;
    LampPainting m_lampPainting; // before the heads, which draw with it
    // Lamp array(identifier) of a head, as the head's own index of it.
    std::optional<std::size_t> lampIndex(LampArray array, std::int16_t identifier) const;

    std::array<SignalHead*, HeadCount> m_heads{};
    std::array<std::array<std::size_t, HeadCount>, 3> m_lamps{}; // [array][head]: in the head
    std::array<QLabel*, 2> m_arrows{};
    std::array<bool, HeadCount> m_changed{}; // heads written since the last description
    QLabel* m_vorpel;
};

} // namespace carrefour
