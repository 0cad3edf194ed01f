// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Building the crossroads drawing from the layout tables, and the lamp board.
#include "IntersectionView.h"

#include "Layout.h"
#include "Picture.h"
#include "PictureBox.h"
#include "SignalHead.h"
#include "Strings.h"
#include "Surface.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>

#include <utility>

namespace carrefour {

IntersectionView::IntersectionView(QWidget* parent)
    : QWidget(parent)
    , m_surface(new Surface(this)) {
    std::array<SignalHead*, HeadCount>& heads = m_heads;
    for (std::size_t h = 0; h < heads.size(); ++h) {
        heads[h] = new SignalHead(m_lampPainting, this);
        heads[h]->setObjectName(QStringLiteral("Feux(%1)").arg(h));
        heads[h]->setGeometry(toPixels(layout::Heads[h]));
        heads[h]->setAccessibleName(toQString(layout::HeadName).arg(h));
    }

    for (const layout::LampPlace& place : layout::Lamps) {
        const std::size_t h = headOf(place.identifier).value();
        m_lamps[static_cast<std::size_t>(place.array)][h] =
            heads[h]->addLamp(toPixels({place.left, place.top, layout::LampSize, layout::LampSize}),
                              litColour(place.array));
    }

    for (std::size_t i = 0; i < m_arrows.size(); ++i) {
        const layout::ArrowPlace& place = layout::Arrows[i];
        auto* arrow = new QLabel(heads[static_cast<std::size_t>(place.head)]);
        arrow->setObjectName(toQString(place.name));
        arrow->setPixmap(loadPicture(toQString(place.picture), arrow->devicePixelRatio()));
        arrow->setGeometry(toPixels({place.left, place.top, layout::ArrowSize, layout::ArrowSize}));
        arrow->setAccessibleName(toQString(place.accessibleName));
        arrow->hide();
        m_arrows[i] = arrow;
    }
    for (std::size_t h = 0; h < heads.size(); ++h) {
        heads[h]->setAccessibleDescription(description(h));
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
    return m_heads[headOf(identifier).value()]->lampColour(*index);
}

QRect IntersectionView::lampRect(LampArray array, std::int16_t identifier) const {
    const std::optional<std::size_t> index = lampIndex(array, identifier);
    if (!index) {
        return {};
    }
    const SignalHead* head = m_heads[headOf(identifier).value()];
    return head->lampSquare(*index).translated(head->pos());
}

void IntersectionView::SetBackColor(LampArray array, std::int16_t identifier, Colour colour) {
    const std::optional<std::size_t> index = lampIndex(array, identifier);
    if (!index) {
        return;
    }
    SignalHead* head = m_heads[headOf(identifier).value()];
    if (head->lampColour(*index) != colour) {
        head->setLampColour(*index, colour);
        m_changed[headOf(identifier).value()] = true;
    }
}

void IntersectionView::SetArrowsVisible(bool visible) {
    for (std::size_t i = 0; i < m_arrows.size(); ++i) {
        if (m_arrows[i]->isVisibleTo(this) != visible) {
            m_arrows[i]->setVisible(visible);
            m_changed[static_cast<std::size_t>(layout::Arrows[i].head)] = true;
        }
    }
}

void IntersectionView::describeChangedHeads() {
    for (std::size_t h = 0; h < m_heads.size(); ++h) {
        if (!std::exchange(m_changed[h], false)) {
            continue;
        }
        // Setting a new description is what tells assistive technology of it; a head
        // that ends the step as it began says nothing.
        if (const QString text = description(h); text != m_heads[h]->accessibleDescription()) {
            m_heads[h]->setAccessibleDescription(text);
        }
    }
}

HeadLamps IntersectionView::headLamps(std::size_t head) const {
    HeadLamps lamps;
    for (const LampArray array : LampArrays) {
        lamps.set(array, m_heads.at(head)->lampColour(
                             m_lamps[static_cast<std::size_t>(array)].at(head)) != Colour::Dark);
    }
    return lamps;
}

QString IntersectionView::description(std::size_t head) const {
    QString text = m_heads[head]->accessibleName() + QStringLiteral("\u00A0: ") +
                   toQString(headLamps(head).name());
    for (std::size_t i = 0; i < m_arrows.size(); ++i) {
        if (static_cast<std::size_t>(layout::Arrows[i].head) == head &&
            m_arrows[i]->isVisibleTo(this)) {
            text += QStringLiteral(", ") + toQString(layout::ArrowShown);
        }
    }
    return text;
}

void IntersectionView::resizeEvent(QResizeEvent* event) {
    m_surface->resize(event->size());
}

} // namespace carrefour
