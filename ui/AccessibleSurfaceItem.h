// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A named item of the surface as assistive technology meets it: a road letter, a text named by
// itself ("A"), or the turn arrows, a picture. Both are painted by the surface and are no
// widgets; the surface makes this interface when it is first asked for it.
#pragma once

#include "Surface.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace carrefour {

class AccessibleSurfaceItem final : public QAccessibleInterface {
public:
    // `item` is a letter or the turn arrows.
    AccessibleSurfaceItem(const Surface* surface, SurfaceItem item);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<const Surface> m_surface;
    SurfaceItem m_item;
};

} // namespace carrefour
