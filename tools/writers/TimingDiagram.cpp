// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Layout and drawing of the timing diagram. Lengths are in user units of a quarter
// millimetre; every colour, label and size is a table or constant below.
#include "TimingDiagram.h"

#include "Cycle.h"
#include "FrenchText.h"
#include "Outcome.h"
#include "SvgWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace carrefour {

namespace {

constexpr double UnitsPerMillimetre = 4.0;
constexpr double A4Width = 297.0 * UnitsPerMillimetre;
constexpr double Margin = 24.0;
constexpr double LabelColumn = 196.0;
constexpr double PlotLeft = Margin + LabelColumn;
constexpr double A4PlotWidth = A4Width - PlotLeft - Margin;
constexpr std::size_t A4Ticks = 200;
// A run of fewer ticks keeps the column width it would have with this many.
constexpr std::size_t MinColumns = 30;

constexpr double TitleSize = 19.0;
constexpr double TextSize = 12.0;
constexpr double SmallSize = 10.5;
// The mean advance of a character in the font, in font sizes, to keep labels apart.
constexpr double CharWidth = 0.6;
// The same for laying out the legend, where a wider gap is harmless.
constexpr double LegendCharWidth = 0.54;
constexpr double LegendItemGap = 16.0;
constexpr double LabelGap = 6.0;

constexpr double SubtitleTop = Margin + TitleSize + 20.0;
constexpr double LabelRowHeight = 15.0;
constexpr std::size_t MaxCommandRows = 4;
constexpr double RowHeight = 28.0;
constexpr double HeadGap = 4.0;
constexpr double PairGap = 14.0;
constexpr double ArrowGap = 12.0;
constexpr double ArrowRowHeight = 16.0;
constexpr double AxisGap = 8.0;
constexpr double MinorTick = 3.0;
constexpr double MajorTick = 7.0;
constexpr double LegendGap = 44.0;
constexpr double LegendRowHeight = 20.0;
constexpr double SwatchWidth = 18.0;
constexpr double SwatchHeight = 12.0;

constexpr std::string_view Font = "DejaVu Sans, Verdana, Arial, sans-serif";
constexpr std::string_view Background = "#FFFFFF";
constexpr std::string_view TextColour = "#000000";
constexpr std::string_view MutedText = "#505050";
constexpr std::string_view DarkOutline = "#A0A0A0";
constexpr std::string_view SwatchOutline = "#808080";
constexpr std::string_view ArrowColour = "#303030";
constexpr std::string_view PhaseColour = "#606060";
constexpr std::string_view CommandColour = "#1A4D9C";
constexpr std::string_view GuideColour = "#D0D0D0";

// Indexed by LampArray.
constexpr std::array<std::string_view, 3> LampFills = {"#FF0000", "#FFFF00", "#008000"};

// Indexed by Event, for the commands.
constexpr std::array<std::string_view, 2> CommandNames = {"Appliquer", "Panne !"};
constexpr std::string_view Refused = " (refusé)";
constexpr std::string_view FlashingLabel = "Clignotant";
constexpr std::array<std::string_view, PairCount> PairNames = {"Paire 1", "Paire 2", "Paire 3"};
constexpr std::string_view ArrowsLabel = "Flèches";
constexpr std::string_view AxisLabel = "Temps (s)";
constexpr std::string_view Title = "Diagramme des feux";
constexpr std::string_view NoPlan = "aucun plan appliqué";
constexpr std::string_view Subtitle =
    "Un battement par seconde\u00A0: chaque colonne montre les feux allumés après le battement";
// Shown in a command's label: at most this many characters of each duration text.
constexpr std::size_t MaxTextLength = 8;

// Axis labels sit every 5 s, or at the first of these steps whose labels do not touch.
constexpr std::array<std::size_t, 10> LabelSteps = {5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};

// The lamp swatches come first, in the order of LampArray.
enum class Swatch : std::uint8_t { Red, Yellow, Green, Dark, Stacked, Arrows, Phase, Command };

struct LegendItem {
    Swatch swatch;
    std::string_view label;
};

constexpr std::array Legend = {
    LegendItem{Swatch::Red, "Rouge"},
    LegendItem{Swatch::Yellow, "Jaune"},
    LegendItem{Swatch::Green, "Vert"},
    LegendItem{Swatch::Dark, "Éteint"},
    LegendItem{Swatch::Stacked, "Plusieurs feux allumés à la fois"},
    LegendItem{Swatch::Arrows, "Flèches allumées"},
    LegendItem{Swatch::Phase, "Changement de phase, durée au-dessus"},
    LegendItem{Swatch::Command, "Commande"},
};

// The pieces one after the other.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

std::size_t codePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

double textWidth(std::string_view text, double size, double charWidth = CharWidth) {
    return static_cast<double>(codePoints(text)) * size * charWidth;
}

double legendWidth(const LegendItem& item) {
    return SwatchWidth + 6.0 + textWidth(item.label, TextSize, LegendCharWidth) + LegendItemGap;
}

// `text` cut to `length` characters, with an ellipsis when cut.
std::string shortened(std::string_view text, std::size_t length) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == length) {
            return std::string(text.substr(0, i)) + "…";
        }
    }
    return std::string(text);
}

std::string planTitle(const Snapshot& apply) {
    std::string title;
    for (std::size_t i = 0; i < apply.durations.size(); ++i) {
        title += std::string(DurationCaptions[i]) + " " + formatSeconds(apply.durations[i]) + " · ";
    }
    return title + "cycle " + formatSeconds(apply.seuils[0]);
}

std::string commandLabel(const Snapshot& command) {
    std::string label(CommandNames[static_cast<std::size_t>(command.event)]);
    if (command.event == Event::Appliquer) {
        label += ' ';
        for (std::size_t i = 0; i < command.texts.size(); ++i) {
            label += i ? "|" : "";
            label += shortened(command.texts[i], MaxTextLength);
        }
    }
    return command.outcome.accepted() ? label : label + std::string(Refused);
}

// Puts a label spanning [left, right] on the lowest row where it stays clear of
// the labels already placed, given the right end of each row's last label;
// returns the row, or rightmost.size() when no row has room.
std::size_t placeLabel(std::vector<double>& rightmost, double left, double right) {
    for (std::size_t row = 0; row < rightmost.size(); ++row) {
        if (left >= rightmost[row] + LabelGap) {
            rightmost[row] = right;
            return row;
        }
    }
    return rightmost.size();
}

std::string phaseLabel(std::size_t length, bool full) {
    const auto seconds = static_cast<double>(length);
    return full ? formatSeconds(seconds) : formatNumber(seconds);
}

// A right-pointing triangle in the box at (left, top).
std::string arrowPath(double left, double top, double width, double height) {
    using N = SvgWriter;
    return joined({"M", N::number(left), " ", N::number(top), "L", N::number(left + width), " ",
                   N::number(top + height / 2.0), "L", N::number(left), " ",
                   N::number(top + height), "Z"});
}

Attribute n(std::string_view name, double value) {
    return {name, SvgWriter::number(value)};
}

} // namespace

TimingDiagram::TimingDiagram(const Timeline& timeline)
    : m_ticks(timeline.ticks())
    , m_commands(timeline.commands())
    , m_cell(A4PlotWidth / static_cast<double>(std::clamp(m_ticks.size(), MinColumns, A4Ticks)))
    , m_width(std::max(A4Width, PlotLeft + static_cast<double>(m_ticks.size()) * m_cell + Margin)) {
    findPhases();
    placeLabels();
    layOutPage();
}

void TimingDiagram::findPhases() {
    const std::vector<const Snapshot*>& ticks = m_ticks;
    const std::size_t count = ticks.size();
    // An accepted command restarts whatever ran; phases run between restarts.
    std::vector<bool> restart(count + 1, false);
    std::vector<bool> applied(count + 1, false);
    for (const Timeline::Mark& mark : m_commands) {
        const bool accepted = mark.step->outcome.accepted();
        restart[mark.tick] = restart[mark.tick] || accepted;
        applied[mark.tick] =
            applied[mark.tick] || (accepted && mark.step->event == Event::Appliquer);
    }
    const auto flashingAt = [&](std::size_t t) {
        return ticks[t]->mode != 0;
    };
    // A tick of the normal cycle: a plan has been applied and the crossroads is not
    // flashing.
    std::vector<bool> normal(count, false);
    bool plan = false;
    for (std::size_t t = 0; t < count; ++t) {
        plan = plan || applied[t];
        normal[t] = plan && !flashingAt(t);
    }
    for (std::size_t t = 0; t < count; ++t) {
        const bool flashing = flashingAt(t);
        if (!normal[t] && !flashing) {
            continue;
        }
        const bool continues = t > 0 && !restart[t] && !m_segments.empty() &&
                               m_segments.back().end == t && flashingAt(t - 1) == flashing &&
                               (flashing || ticks[t - 1]->heads == ticks[t]->heads);
        if (continues) {
            m_segments.back().end = t + 1;
            continue;
        }
        if (t > 0 && !restart[t] && !m_segments.empty() && m_segments.back().end == t &&
            !flashing && !flashingAt(t - 1)) {
            m_phaseChanges.push_back(t);
        }
        m_segments.push_back({t, t + 1, flashing, {}});
    }
}

void TimingDiagram::placeLabels() {
    // A label is written only inside its phase, so that it names no other.
    for (Segment& s : m_segments) {
        const double room = x(s.end) - x(s.begin) - 2.0;
        const std::size_t length = s.end - s.begin;
        const std::array<std::string, 2> forms = {
            s.flashing ? std::string(FlashingLabel) : phaseLabel(length, true),
            s.flashing ? std::string() : phaseLabel(length, false)};
        for (const std::string& form : forms) {
            if (!form.empty() && textWidth(form, SmallSize) <= room) {
                s.label = form;
                break;
            }
        }
    }

    std::vector<double> rightmost(MaxCommandRows, -A4Width);
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        const Timeline::Mark& mark = m_commands[i];
        const double at = x(mark.tick);
        const double width = textWidth(commandLabel(*mark.step), SmallSize);
        const bool toTheLeft = at + 3.0 + width > m_width - Margin / 2.0;
        const double left = toTheLeft ? at - 3.0 - width : at + 3.0;
        const std::size_t row = placeLabel(rightmost, left, left + width);
        m_commandLabels.push_back({i, row, toTheLeft});
        m_commandRows = std::max(m_commandRows, std::min(row + 1, MaxCommandRows));
    }
}

void TimingDiagram::layOutPage() {
    m_commandTop = SubtitleTop + 8.0;
    m_phaseTop = m_commandTop + static_cast<double>(m_commandRows) * LabelRowHeight + 4.0;
    m_rowsTop = m_phaseTop + LabelRowHeight + 4.0;
    m_arrowsTop = headTop(5) + RowHeight + ArrowGap;
    m_axisY = m_arrowsTop + ArrowRowHeight + AxisGap;
    m_legendY = m_axisY + LegendGap;

    double legendX = Margin;
    m_legendRows = 1;
    for (const LegendItem& item : Legend) {
        const double width = legendWidth(item);
        if (legendX + width > m_width - Margin) {
            legendX = Margin;
            ++m_legendRows;
        }
        legendX += width;
    }
    m_height = m_legendY + static_cast<double>(m_legendRows) * LegendRowHeight + Margin;
}

double TimingDiagram::x(std::size_t second) const {
    return PlotLeft + static_cast<double>(second) * m_cell;
}

double TimingDiagram::headTop(std::size_t head) const {
    const std::size_t pair = pairOf(head);
    return m_rowsTop + static_cast<double>(head) * RowHeight +
           static_cast<double>(head - pair) * HeadGap + static_cast<double>(pair) * PairGap;
}

void TimingDiagram::write(std::ostream& out) const {
    SvgWriter svg(out, m_width, m_height, UnitsPerMillimetre);
    svg.text("title", {}, std::string(Title));
    svg.text(
        "desc", {},
        "Une ligne par feu, une colonne par seconde\u00A0: rouge, jaune ou vert selon les feux allumés après chaque battement.");
    svg.empty("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", std::string(Background)}});
    svg.open("g", {{"font-family", std::string(Font)}, {"fill", std::string(TextColour)}});
    writeTitle(svg);
    writeRowLabels(svg);
    writeCells(svg);
    writePhases(svg);
    writeCommands(svg);
    writeAxis(svg);
    writeLegend(svg);
    svg.close();
}

void TimingDiagram::writeTitle(SvgWriter& svg) const {
    const auto plan =
        std::find_if(m_commands.begin(), m_commands.end(), [](const Timeline::Mark& m) {
            return m.step->event == Event::Appliquer && m.step->outcome.accepted();
        });
    const std::string title =
        std::string(Title) + " — " +
        (plan == m_commands.end() ? std::string(NoPlan) : planTitle(*plan->step));
    svg.text("text",
             {n("x", Margin),
              n("y", Margin + TitleSize),
              n("font-size", TitleSize),
              {"font-weight", "bold"}},
             title);
    svg.text("text",
             {n("x", Margin),
              n("y", SubtitleTop),
              n("font-size", TextSize),
              {"fill", std::string(MutedText)}},
             std::string(Subtitle) + "\u00A0; " +
                 formatNumber(static_cast<double>(m_ticks.size())) + " secondes.");
}

void TimingDiagram::writeRowLabels(SvgWriter& svg) const {
    for (std::size_t pair = 0; pair < PairNames.size(); ++pair) {
        const double top = headTop(Pairs[pair].heads[0]);
        const double bottom = headTop(Pairs[pair].heads[1]) + RowHeight;
        const double middle = (top + bottom) / 2.0;
        svg.text("text",
                 {n("x", Margin),
                  n("y", middle - 3.0),
                  n("font-size", TextSize),
                  {"font-weight", "bold"}},
                 std::string(PairNames[pair]));
        svg.text("text",
                 {n("x", Margin),
                  n("y", middle + 12.0),
                  n("font-size", TextSize),
                  {"fill", std::string(MutedText)}},
                 guillemets(DurationCaptions[Pairs[pair].greenField]));
        const double bracket = PlotLeft - 68.0;
        svg.empty(
            "path",
            {{"d", joined({"M", SvgWriter::number(bracket + 5.0), " ", SvgWriter::number(top + 2.0),
                           "H", SvgWriter::number(bracket), "V", SvgWriter::number(bottom - 2.0),
                           "H", SvgWriter::number(bracket + 5.0)})},
             {"fill", "none"},
             {"stroke", std::string(MutedText)}});
    }
    for (std::size_t head = 0; head < HeadCount; ++head) {
        svg.text("text",
                 {n("x", PlotLeft - 8.0),
                  n("y", headTop(head) + RowHeight / 2.0 + 4.0),
                  n("font-size", TextSize),
                  {"text-anchor", "end"}},
                 joined({"Feux(", std::to_string(head), ")"}));
    }
    svg.text("text",
             {n("x", PlotLeft - 8.0),
              n("y", m_arrowsTop + ArrowRowHeight / 2.0 + 4.0),
              n("font-size", TextSize),
              {"text-anchor", "end"}},
             std::string(ArrowsLabel));
}

void TimingDiagram::writeCells(SvgWriter& svg) const {
    const std::vector<const Snapshot*>& ticks = m_ticks;
    svg.open("g", {{"shape-rendering", "crispEdges"}});
    for (std::size_t head = 0; head < HeadCount; ++head) {
        const double top = headTop(head);
        for (std::size_t begin = 0; begin < ticks.size();) {
            const HeadLamps lamps = ticks[begin]->heads[head];
            std::size_t end = begin + 1;
            while (end < ticks.size() && ticks[end]->heads[head] == lamps) {
                ++end;
            }
            const Attribute feu{"data-feu", std::to_string(head)};
            const Attribute debut{"data-debut", std::to_string(begin)};
            const Attribute duree{"data-duree", std::to_string(end - begin)};
            const double left = x(begin);
            const double width = x(end) - left;
            const std::size_t lit = lamps.count();
            if (lit == 0) {
                svg.empty("rect", {feu,
                                   debut,
                                   duree,
                                   n("x", left),
                                   n("y", top),
                                   n("width", width),
                                   n("height", RowHeight),
                                   {"fill", "none"},
                                   {"stroke", std::string(DarkOutline)},
                                   {"stroke-width", "0.8"}});
            }
            std::size_t band = 0;
            for (const LampArray array : LampArrays) {
                if (!lamps.lit(array)) {
                    continue;
                }
                const double height = RowHeight / static_cast<double>(lit);
                svg.empty("rect",
                          {feu,
                           debut,
                           duree,
                           n("x", left),
                           n("y", top + static_cast<double>(band++) * height),
                           n("width", width),
                           n("height", height),
                           {"fill", std::string(LampFills[static_cast<std::size_t>(array)])}});
            }
            begin = end;
        }
    }
    svg.empty("line", {n("x1", x(0)),
                       n("x2", x(ticks.size())),
                       n("y1", m_arrowsTop + ArrowRowHeight),
                       n("y2", m_arrowsTop + ArrowRowHeight),
                       {"stroke", std::string(GuideColour)}});
    for (std::size_t t = 0; t < ticks.size(); ++t) {
        if (ticks[t]->arrows) {
            svg.empty("path", {{"data-fleches", std::to_string(t)},
                               {"d", arrowPath(x(t) + m_cell * 0.2, m_arrowsTop + 3.0, m_cell * 0.6,
                                               ArrowRowHeight - 6.0)},
                               {"fill", std::string(ArrowColour)}});
        }
    }
    svg.close();
}

void TimingDiagram::writePhases(SvgWriter& svg) const {
    const double bottom = m_arrowsTop + ArrowRowHeight;
    for (const std::size_t t : m_phaseChanges) {
        svg.empty("line", {{"class", "phase"},
                           {"data-seconde", std::to_string(t)},
                           n("x1", x(t)),
                           n("x2", x(t)),
                           n("y1", m_phaseTop),
                           n("y2", bottom),
                           {"stroke", std::string(PhaseColour)},
                           {"stroke-width", "0.9"},
                           {"stroke-dasharray", "4 3"}});
    }
    for (const Segment& s : m_segments) {
        if (s.label.empty()) {
            continue;
        }
        const double baseline = m_phaseTop + LabelRowHeight - 4.0;
        svg.text("text",
                 {n("x", (x(s.begin) + x(s.end)) / 2.0),
                  n("y", baseline),
                  n("font-size", SmallSize),
                  {"text-anchor", "middle"},
                  {"font-style", s.flashing ? "italic" : "normal"},
                  {"stroke", std::string(Background)},
                  {"stroke-width", "3"},
                  {"paint-order", "stroke"}},
                 s.label);
    }
}

void TimingDiagram::writeCommands(SvgWriter& svg) const {
    for (const CommandLabel& label : m_commandLabels) {
        const Timeline::Mark& mark = m_commands[label.mark];
        const bool accepted = mark.step->outcome.accepted();
        const double at = x(mark.tick);
        const std::size_t row = std::min(label.row, m_commandRows - 1);
        const double top =
            m_commandTop + static_cast<double>(m_commandRows - 1 - row) * LabelRowHeight;
        svg.empty("line", {{"class", "commande"},
                           {"data-seconde", std::to_string(mark.tick)},
                           n("x1", at),
                           n("x2", at),
                           n("y1", top + 2.0),
                           n("y2", m_axisY),
                           {"stroke", std::string(CommandColour)},
                           {"stroke-width", accepted ? "1.6" : "1"},
                           {"stroke-dasharray", accepted ? "none" : "2 2"}});
        if (label.row >= MaxCommandRows) {
            continue;
        }
        svg.text("text",
                 {n("x", label.toTheLeft ? at - 3.0 : at + 3.0),
                  n("y", top + LabelRowHeight - 4.0),
                  n("font-size", SmallSize),
                  {"text-anchor", label.toTheLeft ? "end" : "start"},
                  {"fill", std::string(CommandColour)},
                  {"font-weight", "bold"}},
                 commandLabel(*mark.step));
    }
}

void TimingDiagram::writeAxis(SvgWriter& svg) const {
    const std::size_t count = m_ticks.size();
    svg.empty("line", {n("x1", x(0)),
                       n("x2", x(count)),
                       n("y1", m_axisY),
                       n("y2", m_axisY),
                       {"stroke", std::string(TextColour)}});
    const double widest = textWidth(formatNumber(static_cast<double>(count)), SmallSize) + LabelGap;
    const std::size_t step =
        *std::find_if(LabelSteps.begin(), LabelSteps.end() - 1,
                      [&](std::size_t s) { return static_cast<double>(s) * m_cell >= widest; });
    std::string minor;
    std::string major;
    for (std::size_t t = 0; t <= count; ++t) {
        const bool isMajor = t % 5 == 0;
        if (!isMajor && m_cell < 3.0) {
            continue;
        }
        (isMajor ? major : minor) +=
            joined({"M", SvgWriter::number(x(t)), " ", SvgWriter::number(m_axisY), "v",
                    SvgWriter::number(isMajor ? MajorTick : MinorTick)});
        if (t % step == 0) {
            svg.text("text",
                     {n("x", x(t)),
                      n("y", m_axisY + MajorTick + SmallSize + 1.0),
                      n("font-size", SmallSize),
                      {"text-anchor", "middle"}},
                     formatNumber(static_cast<double>(t)));
        }
    }
    if (!minor.empty()) {
        svg.empty("path",
                  {{"d", minor}, {"stroke", std::string(MutedText)}, {"stroke-width", "0.6"}});
    }
    svg.empty("path", {{"d", major}, {"stroke", std::string(TextColour)}});
    svg.text("text",
             {n("x", PlotLeft - 8.0),
              n("y", m_axisY + MajorTick + SmallSize + 1.0),
              n("font-size", TextSize),
              {"text-anchor", "end"}},
             std::string(AxisLabel));
}

void TimingDiagram::writeLegend(SvgWriter& svg) const {
    double left = Margin;
    double top = m_legendY;
    for (const LegendItem& item : Legend) {
        const double width = legendWidth(item);
        if (left + width > m_width - Margin) {
            left = Margin;
            top += LegendRowHeight;
        }
        const double middle = left + SwatchWidth / 2.0;
        switch (item.swatch) {
        case Swatch::Red:
        case Swatch::Yellow:
        case Swatch::Green:
            svg.empty("rect",
                      {n("x", left),
                       n("y", top),
                       n("width", SwatchWidth),
                       n("height", SwatchHeight),
                       {"fill", std::string(LampFills[static_cast<std::size_t>(item.swatch)])},
                       {"stroke", std::string(SwatchOutline)},
                       {"stroke-width", "0.6"}});
            break;
        case Swatch::Dark:
            svg.empty("rect", {n("x", left),
                               n("y", top),
                               n("width", SwatchWidth),
                               n("height", SwatchHeight),
                               {"fill", "none"},
                               {"stroke", std::string(DarkOutline)},
                               {"stroke-width", "0.8"}});
            break;
        case Swatch::Stacked:
            for (std::size_t a = 0; a < LampFills.size(); ++a) {
                svg.empty("rect", {n("x", left),
                                   n("y", top + static_cast<double>(a) * SwatchHeight / 3.0),
                                   n("width", SwatchWidth),
                                   n("height", SwatchHeight / 3.0),
                                   {"fill", std::string(LampFills[a])}});
            }
            break;
        case Swatch::Arrows:
            svg.empty("path", {{"d", arrowPath(middle - 4.0, top, 8.0, SwatchHeight)},
                               {"fill", std::string(ArrowColour)}});
            break;
        case Swatch::Phase:
        case Swatch::Command: {
            const bool phase = item.swatch == Swatch::Phase;
            svg.empty("line", {n("x1", middle),
                               n("x2", middle),
                               n("y1", top - 2.0),
                               n("y2", top + SwatchHeight + 2.0),
                               {"stroke", std::string(phase ? PhaseColour : CommandColour)},
                               {"stroke-width", phase ? "0.9" : "1.6"},
                               {"stroke-dasharray", phase ? "4 3" : "none"}});
            break;
        }
        }
        svg.text("text",
                 {n("x", left + SwatchWidth + 6.0), n("y", top + SwatchHeight - 1.0),
                  n("font-size", TextSize)},
                 std::string(item.label));
        left += width;
    }
}

} // namespace carrefour
