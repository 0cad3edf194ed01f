// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A clearance arrow as assistive technology meets it: a picture inside its head, named
// « Flèche de dégagement vers la droite », invisible while it is not lit. It is painted on the
// surface and is no widget; the view makes this interface when it is first asked for it.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace carrefour {

class IntersectionView;

class AccessibleArrow final : public QAccessibleInterface {
public:
    AccessibleArrow(const IntersectionView* view, std::size_t arrow);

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
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override;

private:
    QPointer<const IntersectionView> m_view;
    std::size_t m_arrow;
};

} // namespace carrefour
