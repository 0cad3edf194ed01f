// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The timing diagram of a recorded run as a standalone SVG picture: one row per
// head grouped by pair, one column per tick coloured by the lamps lit after it,
// the arrows, the phase changes of the normal cycle with their durations, the
// commands, a time axis, a title and a legend, all in French.
#pragma once

#include "Timeline.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace carrefour {

class SvgWriter;

class TimingDiagram {
public:
    // The most ticks a diagram draws; the tool refuses longer scripts.
    static constexpr std::size_t MaxTicks = 10'000;

    // Lays out the diagram of `timeline`, which must outlive it, stay as it is and
    // hold at most MaxTicks ticks.
    explicit TimingDiagram(const Timeline& timeline);

    // Writes the SVG document: no script, no external reference. Up to 200 ticks
    // it is 297 mm wide, the width of an A4 landscape page; beyond, every second
    // keeps the width it has at 200 ticks and the picture grows wider.
    //
    // Each run of seconds in which a head shows the same lamps is one or more
    // <rect> with data-feu (the head), data-debut (the first second, from 0) and
    // data-duree (the number of seconds): one per lit lamp, stacked red, yellow,
    // green from the top, filled with the lamp's colour; one with fill="none" when
    // the head is dark. The arrows are a <path data-fleches="…"> on each second
    // they show; phase changes are <line class="phase" data-seconde="…">, commands
    // <line class="commande" data-seconde="…">, all seconds counted from 0.
    void write(std::ostream& out) const;

private:
    // A phase of the normal cycle, or a stretch of flashing.
    struct Segment {
        std::size_t begin = 0; // first tick
        std::size_t end = 0;   // one past the last tick
        bool flashing = false;
        std::string label; // empty when it does not fit in the phase
    };
    struct CommandLabel {
        std::size_t mark = 0; // index into m_commands
        std::size_t row = 0;
        bool toTheLeft = false;
    };

    // The three steps of the layout, in this order: the phases of the normal cycle
    // and the stretches of flashing; the labels of the phases and of the commands;
    // the heights of the page's parts.
    void findPhases();
    void placeLabels();
    void layOutPage();

    double x(std::size_t second) const;
    double headTop(std::size_t head) const;
    void writeTitle(SvgWriter& svg) const;
    void writeRowLabels(SvgWriter& svg) const;
    void writeCells(SvgWriter& svg) const;
    void writePhases(SvgWriter& svg) const;
    void writeCommands(SvgWriter& svg) const;
    void writeAxis(SvgWriter& svg) const;
    void writeLegend(SvgWriter& svg) const;

    std::vector<const Snapshot*> m_ticks;
    std::vector<Timeline::Mark> m_commands;
    double m_cell = 0;
    double m_width = 0;
    double m_height = 0;
    std::vector<Segment> m_segments;
    std::vector<std::size_t> m_phaseChanges; // seconds where a phase starts
    std::vector<CommandLabel> m_commandLabels;
    std::size_t m_commandRows = 1;
    double m_commandTop = 0;
    double m_phaseTop = 0;
    double m_rowsTop = 0;
    double m_arrowsTop = 0;
    double m_axisY = 0;
    double m_legendY = 0;
    std::size_t m_legendRows = 1;
};

} // namespace carrefour
