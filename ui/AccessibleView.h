// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// What assistive technology sees of the crossroads view: the surface, then the six signal
// heads, which are painted rather than widgets (AccessibleHead), then the picture box.
#pragma once

#include <QAccessibleWidget>

namespace carrefour {

class IntersectionView;

class AccessibleView final : public QAccessibleWidget {
public:
    explicit AccessibleView(IntersectionView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    const IntersectionView* view() const;
};

} // namespace carrefour
