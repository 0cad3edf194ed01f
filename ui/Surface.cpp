// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The surface items, their drawing order and their painting.
#include "Surface.h"

#include "AccessibleNamedItems.h"
#include "AccessibleSurfaceItem.h"
#include "Colours.h"
#include "Layout.h"
#include "Picture.h"
#include "Strings.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace carrefour {

namespace {

// The design's face is one of Windows' own; elsewhere it is not installed, and asking the font
// database whether it is costs more than the letters themselves.
#if defined(Q_OS_WIN)
constexpr bool LetterFaceInstalled = true;
#else
constexpr bool LetterFaceInstalled = false;
#endif

QFont letterFont() {
    if constexpr (LetterFaceInstalled) {
        QFont font(toQString(layout::LetterFont), layout::LetterPointSize, QFont::Bold);
        font.setFamilies({toQString(layout::LetterFont), QApplication::font().family()});
        font.setStyleHint(QFont::SansSerif);
        return font;
    }
    // Elsewhere the letters are in the toolkit's default face, a sans-serif one, asked for as
    // the rest of the window asks for it: one face to find, and no second search through the
    // fallbacks.
    QFont font = QApplication::font();
    font.setPointSize(layout::LetterPointSize);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

Surface::Surface(QWidget* parent, std::function<void(QPainter&)> above)
    : QWidget(parent)
    , m_above(std::move(above))
    , m_letterFont(letterFont()) {
    AccessibleNamedItems::install();
    // As laid out, the markings lie below the letters and the turn arrows; the
    // window's load step raises them.
    for (std::size_t i = 0; i < layout::Markings.size(); ++i) {
        m_order.push_back({SurfaceItem::Kind::Marking, i});
    }
    for (std::size_t i = 0; i < layout::Letters.size(); ++i) {
        m_order.push_back({SurfaceItem::Kind::Letter, i});
    }
    m_order.push_back({SurfaceItem::Kind::TurnArrows, 0});

    m_turnArrows = loadPicture(toQString(layout::FlecheJaunePicture), devicePixelRatio());
}

Surface::~Surface() {
    for (const QAccessible::Id id : m_namedFaces) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

QAccessibleInterface* Surface::namedItemInterface(std::size_t index) const {
    if (index >= NamedItems.size()) {
        return nullptr;
    }
    QAccessible::Id& id = m_namedFaces[index];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(
            new AccessibleSurfaceItem(this, NamedItems[index]));
    }
    return QAccessible::accessibleInterface(id);
}

void Surface::bringToFront(SurfaceItem item) {
    const auto found = std::find(m_order.begin(), m_order.end(), item);
    if (found != m_order.end()) {
        std::rotate(found, found + 1, m_order.end());
        update();
    }
}

QRect Surface::itemRect(SurfaceItem item) {
    switch (item.kind) {
    case SurfaceItem::Kind::Marking:
        return item.index < layout::Markings.size() ? toPixels(layout::Markings[item.index].rect)
                                                    : QRect();
    case SurfaceItem::Kind::Letter:
        return item.index < layout::Letters.size() ? toPixels(layout::Letters[item.index].rect)
                                                   : QRect();
    case SurfaceItem::Kind::TurnArrows:
        return item.index == 0 ? toPixels(layout::FlecheJaune) : QRect();
    }
    return {};
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont letters = m_letterFont.resolve(font());
    for (const SurfaceItem& item : m_order) {
        switch (item.kind) {
        case SurfaceItem::Kind::Marking: {
            const layout::MarkingPlace& marking = layout::Markings.at(item.index);
            const QRect rect = itemRect(item);
            const QColor outline = marking.kind == layout::Marking::CentreLine
                                       ? resolve(Colour::Yellow, palette())
                                       : palette().color(QPalette::WindowText);
            // Two fills rather than a pen, so that the outline stays on whole pixels at any
            // scale.
            painter.fillRect(rect, outline);
            painter.fillRect(rect.adjusted(1, 1, -1, -1), Qt::black);
            break;
        }
        case SurfaceItem::Kind::Letter: {
            const layout::LetterPlace& letter = layout::Letters.at(item.index);
            const QRect rect = itemRect(item);
            painter.fillRect(rect, palette().brush(QPalette::Button));
            painter.setFont(letters);
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(rect, Qt::AlignCenter | Qt::TextExpandTabs, toQString(letter.text));
            break;
        }
        case SurfaceItem::Kind::TurnArrows:
            painter.drawPixmap(itemRect(item).topLeft(), m_turnArrows);
            break;
        }
    }
    if (m_above) {
        m_above(painter);
    }
}

} // namespace carrefour
