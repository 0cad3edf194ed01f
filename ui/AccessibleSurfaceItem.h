// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A named item of the surface as assistive technology meets it: a road letter, a text named by
// itself ("A"), or the turn arrows, a picture. Both are painted by the surface and are no
// widgets; the surface makes this interface when it is first asked for it.
#pragma once

#include "AccessiblePainted.h"
#include "Surface.h"

#include <QPointer>

namespace carrefour {

class AccessibleSurfaceItem final : public AccessiblePainted {
public:
    // `item` is a letter or the turn arrows.
    AccessibleSurfaceItem(const Surface* surface, SurfaceItem item);

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<const Surface> m_surface;
    SurfaceItem m_item;
};

} // namespace carrefour
