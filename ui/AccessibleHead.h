// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A signal head as assistive technology meets it: a child of the view named "Feu 2", whose
// description reads its lamps ("Feu 2 : rouge"), holding its clearance arrow if it has one.
// The head is painted on the surface and is no widget; the view makes this interface when it
// is first asked for it.
#pragma once

#include "AccessiblePainted.h"

#include <QPointer>

namespace carrefour {

class IntersectionView;

class AccessibleHead final : public AccessiblePainted {
public:
    AccessibleHead(const IntersectionView* view, std::size_t head);

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override;

private:
    QPointer<const IntersectionView> m_view;
    std::size_t m_head;
};

} // namespace carrefour
