// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Building the timing panel from its tables.
#include "TimingPanel.h"

#include "Colours.h"
#include "CommandButton.h"
#include "KeyFilter.h"
#include "Layout.h"
#include "Strings.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace carrefour {

namespace {

// Legibility asks for 4.5:1 between text and its background; a little more keeps the
// smoothed edges of the small letters above it.
constexpr double CaptionContrast = 5.0;

// The palette of a caption box: still the disabled look, grey on the disabled field
// background, but a grey dark enough to read.
QPalette captionPalette(QPalette palette) {
    const QColor background = palette.color(QPalette::Disabled, QPalette::Base);
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     readableOn(background, palette.color(QPalette::Disabled, QPalette::Text),
                                palette.color(QPalette::Active, QPalette::Text), CaptionContrast));
    return palette;
}

} // namespace

TimingPanel::TimingPanel(std::function<void()> refused, QWidget* parent)
    : QGroupBox(toQString(layout::TempoCaption), parent) {
    setObjectName(QStringLiteral("Tempo"));
    setGeometry(toPixels(layout::Tempo));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    auto* filter = new KeyFilter(std::move(refused), this);
    // Every caption box starts with the same palette: its readable grey is worked out once.
    std::optional<QPalette> captionColours;
    for (std::size_t i = 0; i < layout::Rows.size(); ++i) {
        const layout::Row& row = layout::Rows[i];
        if (!row.caption.empty()) {
            auto* caption = new QLineEdit(toQString(row.caption), this);
            caption->setObjectName(QStringLiteral("Texte(%1)").arg(i));
            caption->setGeometry(
                toPixels({layout::CaptionLeft, row.top, layout::CaptionWidth, layout::RowHeight}));
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            caption->setEnabled(false);
            if (!captionColours) {
                captionColours = captionPalette(caption->palette());
            }
            caption->setPalette(*captionColours);
            caption->setAccessibleName(toQString(row.caption));
        }
        auto* field = new QLineEdit(toQString(row.text), this);
        field->setObjectName(QStringLiteral("Valeur(%1)").arg(i));
        field->setGeometry(
            toPixels({layout::FieldLeft, row.top, layout::FieldWidth, layout::RowHeight}));
        field->setToolTip(toQString(row.toolTip));
        field->setAccessibleName(toQString(row.caption.empty() ? row.toolTip : row.caption));
        if (row.maxLength > 0) {
            field->setMaxLength(row.maxLength);
        }
        field->setVisible(row.visible);
        field->installEventFilter(filter);
        m_fields[i] = field;
    }

    for (const layout::GoButton& go : layout::GoButtons) {
        const Commande index = go.index;
        auto* button = new CommandButton(toQString(go.place.caption), this);
        button->setObjectName(toQString(go.place.name));
        button->setGeometry(toPixels(go.place.rect));
        button->setToolTip(toQString(go.place.toolTip));
        connect(button, &QPushButton::clicked, this, [this, index] { emit goPressed(index); });
        m_buttons[static_cast<std::size_t>(index)] = button;
    }
}

QLineEdit* TimingPanel::field(int index) const {
    return index >= 0 && index < static_cast<int>(m_fields.size())
               ? m_fields[static_cast<std::size_t>(index)]
               : nullptr;
}

QPushButton* TimingPanel::button(Commande index) const {
    const auto i = static_cast<std::size_t>(index);
    return i < m_buttons.size() ? m_buttons[i] : nullptr;
}

std::array<std::string, 4> TimingPanel::texts() const {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = m_fields[i]->text().toStdString();
    }
    return texts;
}

} // namespace carrefour
