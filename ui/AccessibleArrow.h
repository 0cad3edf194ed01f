// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A clearance arrow as assistive technology meets it: a picture inside its head, named
// « Flèche de dégagement vers la droite », invisible while it is not lit. It is painted on the
// surface and is no widget; the view makes this interface when it is first asked for it.
#pragma once

#include "AccessiblePainted.h"

#include <QPointer>

namespace carrefour {

class IntersectionView;

class AccessibleArrow final : public AccessiblePainted {
public:
    AccessibleArrow(const IntersectionView* view, std::size_t arrow);

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override;

private:
    QPointer<const IntersectionView> m_view;
    std::size_t m_arrow;
};

} // namespace carrefour
