// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The drawing of the crossroads: the surface, on which the six signal heads with their lamps
// and arrows are painted above the road, and the picture box. It is the controller's lamp
// board. Assistive technology meets the heads and arrows as the view's own children
// (AccessibleView), made when it first asks for them.
#pragma once

#include "HeadLamps.h"
#include "LampBoard.h"
#include "LampPainting.h"
#include "SignalHead.h"

#include <QAccessible>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPainter;

namespace carrefour {

class Surface;

class IntersectionView final : public QWidget, public LampBoard {
    Q_OBJECT

public:
    // Laid out with every lamp lit in its own colour and both arrows hidden.
    explicit IntersectionView(QWidget* parent);
    ~IntersectionView() override;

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

    // What assistive technology reads of head 0 to HeadCount - 1 and of arrow 0
    // (DegagementDroit) or 1 (DegagementGauche); std::out_of_range beyond.
    QString headName(std::size_t head) const;
    QString headDescription(std::size_t head) const { return m_descriptions.at(head); }
    QRect headRect(std::size_t head) const { return m_heads.at(head).frame(); }
    // The arrow head `head` holds, if any.
    std::optional<std::size_t> arrowOf(std::size_t head) const;
    QString arrowName(std::size_t arrow) const;
    bool arrowShown(std::size_t arrow) const { return m_arrowsShown.at(arrow); }
    QRect arrowRect(std::size_t arrow) const;
    // The interfaces assistive technology is given for a head and an arrow, made on the first
    // call and kept as long as the view.
    QAccessibleInterface* headInterface(std::size_t head) const;
    QAccessibleInterface* arrowInterface(std::size_t arrow) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What Feux(head) shows, for assistive technology: "Feu 2 : rouge".
    QString description(std::size_t head) const;
    // Lamp array(identifier) of a head, as the head's own index of it.
    std::optional<std::size_t> lampIndex(LampArray array, std::int16_t identifier) const;
    // The heads and arrows, above the road drawing.
    void paintHeads(QPainter& painter);
    // Tells assistive technology of `event` about `face`, when one is listening.
    static void announce(QAccessibleInterface* face, QAccessible::Event event);

    LampPainting m_lampPainting;
    std::array<SignalHead, HeadCount> m_heads;
    std::array<std::array<std::size_t, HeadCount>, 3> m_lamps{}; // [array][head]: in the head
    std::array<bool, 2> m_arrowsShown{};
    std::array<QPixmap, 2> m_arrowPictures;
    std::array<QString, HeadCount> m_descriptions;
    std::array<bool, HeadCount> m_changed{}; // heads written since the last description
    mutable std::array<QAccessible::Id, HeadCount> m_headFaces{};
    mutable std::array<QAccessible::Id, 2> m_arrowFaces{};
    Surface* m_surface;
    QLabel* m_vorpel;
};

} // namespace carrefour
