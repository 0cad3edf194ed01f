// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Building the crossroads drawing from the layout tables, and the lamp board.
#include "IntersectionView.h"

#include "AccessibleArrow.h"
#include "AccessibleHead.h"
#include "AccessibleNamedItems.h"
#include "Layout.h"
#include "Picture.h"
#include "PictureBox.h"
#include "Strings.h"
#include "Surface.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include <utility>

namespace carrefour {

IntersectionView::IntersectionView(QWidget* parent)
    : QWidget(parent)
    , m_surface(new Surface(this, [this](QPainter& painter) { paintHeads(painter); })) {
    AccessibleNamedItems::install();
    for (std::size_t h = 0; h < m_heads.size(); ++h) {
        m_heads[h] = SignalHead(toPixels(layout::Heads[h]));
    }
    for (const layout::LampPlace& place : layout::Lamps) {
        const std::size_t h = headOf(place.identifier).value();
        m_lamps[static_cast<std::size_t>(place.array)][h] = m_heads[h].addLamp(
            toPixels({place.left, place.top, layout::LampSize, layout::LampSize}),
            litColour(place.array));
    }
    for (std::size_t i = 0; i < m_arrowPictures.size(); ++i) {
        m_arrowPictures[i] = loadPicture(toQString(layout::Arrows[i].picture), devicePixelRatio());
    }
    for (std::size_t h = 0; h < m_heads.size(); ++h) {
        m_descriptions[h] = description(h);
    }

    m_vorpel = new PictureBox(this);
    m_vorpel->setObjectName(QStringLiteral("Vorpel"));
    m_vorpel->setGeometry(toPixels(layout::Vorpel));
    m_vorpel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_vorpel->setLineWidth(layout::VorpelBorder);
    m_vorpel->setPixmap(
        loadPicture(toQString(layout::VorpelPicture), m_vorpel->devicePixelRatio()));
    m_vorpel->setAccessibleName(toQString(layout::VorpelName));
    m_vorpel->setAccessibleDescription(toQString(layout::VorpelDescription));
}

IntersectionView::~IntersectionView() {
    for (const QAccessible::Id id : m_headFaces) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    for (const QAccessible::Id id : m_arrowFaces) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

std::optional<std::size_t> IntersectionView::lampIndex(LampArray array,
                                                       std::int16_t identifier) const {
    const auto a = static_cast<std::size_t>(array);
    const std::optional<std::size_t> head = headOf(identifier);
    if (a >= m_lamps.size() || !head) {
        return std::nullopt;
    }
    return m_lamps[a][*head];
}

std::optional<Colour> IntersectionView::lampColour(LampArray array, std::int16_t identifier) const {
    const std::optional<std::size_t> index = lampIndex(array, identifier);
    if (!index) {
        return std::nullopt;
    }
    return m_heads[headOf(identifier).value()].lampColour(*index);
}

QRect IntersectionView::lampRect(LampArray array, std::int16_t identifier) const {
    const std::optional<std::size_t> index = lampIndex(array, identifier);
    if (!index) {
        return {};
    }
    return m_heads[headOf(identifier).value()].lampSquare(*index);
}

void IntersectionView::SetBackColor(LampArray array, std::int16_t identifier, Colour colour) {
    const std::optional<std::size_t> index = lampIndex(array, identifier);
    if (!index) {
        return;
    }
    const std::size_t h = headOf(identifier).value();
    if (m_heads[h].setLampColour(*index, colour)) {
        m_surface->update(m_heads[h].lampSquare(*index));
        m_changed[h] = true;
    }
}

void IntersectionView::SetArrowsVisible(bool visible) {
    for (std::size_t i = 0; i < m_arrowsShown.size(); ++i) {
        if (m_arrowsShown[i] != visible) {
            m_arrowsShown[i] = visible;
            m_surface->update(arrowRect(i));
            m_changed[static_cast<std::size_t>(layout::Arrows[i].head)] = true;
            announce(m_arrowFaces[i] != 0 ? arrowInterface(i) : nullptr,
                     visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        }
    }
}

void IntersectionView::describeChangedHeads() {
    for (std::size_t h = 0; h < m_heads.size(); ++h) {
        if (!std::exchange(m_changed[h], false)) {
            continue;
        }
        // A new description is what tells assistive technology of it; a head that ends the
        // step as it began says nothing.
        if (QString text = description(h); text != m_descriptions[h]) {
            m_descriptions[h] = std::move(text);
            announce(headInterface(h), QAccessible::DescriptionChanged);
        }
    }
}

void IntersectionView::announce(QAccessibleInterface* face, QAccessible::Event event) {
    if (face != nullptr && QAccessible::isActive()) {
        QAccessibleEvent change(face, event);
        QAccessible::updateAccessibility(&change);
    }
}

HeadLamps IntersectionView::headLamps(std::size_t head) const {
    HeadLamps lamps;
    for (const LampArray array : LampArrays) {
        lamps.set(array, m_heads.at(head).lampColour(
                             m_lamps[static_cast<std::size_t>(array)].at(head)) != Colour::Dark);
    }
    return lamps;
}

QString IntersectionView::headName(std::size_t head) const {
    static_cast<void>(m_heads.at(head));
    return toQString(layout::HeadName).arg(head);
}

std::optional<std::size_t> IntersectionView::arrowOf(std::size_t head) const {
    for (std::size_t i = 0; i < layout::Arrows.size(); ++i) {
        if (static_cast<std::size_t>(layout::Arrows[i].head) == head) {
            return i;
        }
    }
    return std::nullopt;
}

QString IntersectionView::arrowName(std::size_t arrow) const {
    return toQString(layout::Arrows.at(arrow).accessibleName);
}

QRect IntersectionView::arrowRect(std::size_t arrow) const {
    const layout::ArrowPlace& place = layout::Arrows.at(arrow);
    return toPixels({place.left, place.top, layout::ArrowSize, layout::ArrowSize})
        .translated(m_heads.at(static_cast<std::size_t>(place.head)).frame().topLeft());
}

QAccessibleInterface* IntersectionView::headInterface(std::size_t head) const {
    QAccessible::Id& id = m_headFaces.at(head);
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(new AccessibleHead(this, head));
    }
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* IntersectionView::arrowInterface(std::size_t arrow) const {
    QAccessible::Id& id = m_arrowFaces.at(arrow);
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(new AccessibleArrow(this, arrow));
    }
    return QAccessible::accessibleInterface(id);
}

QString IntersectionView::description(std::size_t head) const {
    QString text = headName(head) + QStringLiteral("\u00A0: ") + toQString(headLamps(head).name());
    if (const std::optional<std::size_t> arrow = arrowOf(head); arrow && m_arrowsShown[*arrow]) {
        text += QStringLiteral(", ") + toQString(layout::ArrowShown);
    }
    return text;
}

void IntersectionView::paintHeads(QPainter& painter) {
    for (const SignalHead& head : m_heads) {
        head.paint(painter, *m_surface, m_lampPainting);
    }
    for (std::size_t i = 0; i < m_arrowsShown.size(); ++i) {
        if (m_arrowsShown[i]) {
            painter.drawPixmap(arrowRect(i).topLeft(), m_arrowPictures[i]);
        }
    }
}

void IntersectionView::resizeEvent(QResizeEvent* event) {
    m_surface->resize(event->size());
}

} // namespace carrefour
