// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Formatting of the trace lines.
#include "Report.h"

#include "JsonText.h"

#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>

namespace carrefour {

Report::Report(std::ostream& out, Format format)
    : m_out(out)
    , m_format(format) {
}

void Report::write(const Snapshot& snapshot) {
    ++m_step;
    if (m_format == Format::JsonLines) {
        jsonLine(snapshot);
        return;
    }
    if (m_step == 1) {
        header();
    }
    tableLine(snapshot);
}

void Report::header() {
    std::ostringstream line;
    line << std::setw(7) << "pas"
         << "  " << std::left << std::setw(10) << "commande" << std::setw(41) << "Seuils"
         << std::right << std::setw(9) << "Compteur" << std::setw(6) << "Mode" << std::setw(11)
         << "Degagement"
         << "  flèches";
    for (std::size_t h = 0; h < HeadCount; ++h) {
        line << "  Feux(" << h << ")";
    }
    line << "  erreur";
    m_out << line.str() << '\n';
}

void Report::jsonLine(const Snapshot& snapshot) {
    m_out << "{\"step\":" << m_step
          << ",\"event\":" << jsonString(EventNames[static_cast<std::size_t>(snapshot.event)])
          << ",\"Seuils\":[";
    for (std::size_t i = 0; i < snapshot.seuils.size(); ++i) {
        m_out << (i ? "," : "") << snapshot.seuils[i];
    }
    m_out << "],\"Compteur\":" << snapshot.compteur << ",\"Mode\":" << snapshot.mode
          << ",\"Degagement\":" << snapshot.degagement
          << ",\"arrows\":" << (snapshot.arrows ? "true" : "false") << ",\"heads\":[";
    for (std::size_t h = 0; h < snapshot.heads.size(); ++h) {
        m_out << (h ? "," : "") << jsonString(snapshot.heads[h].letters());
    }
    m_out << "],\"error\":"
          << (snapshot.outcome.accepted() ? std::string("null") : jsonString(snapshot.refusal))
          << "}\n";
}

void Report::tableLine(const Snapshot& snapshot) {
    std::string seuils;
    for (const std::int16_t s : snapshot.seuils) {
        const std::string entry = std::to_string(s);
        seuils += std::string(7 - entry.size(), ' ') + entry;
    }
    std::ostringstream line;
    line << std::setw(7) << m_step << "  " << std::left << std::setw(10)
         << EventNames[static_cast<std::size_t>(snapshot.event)] << std::setw(41)
         << seuils.substr(1) << std::right << std::setw(9) << snapshot.compteur << std::setw(6)
         << snapshot.mode << std::setw(11) << snapshot.degagement << "  "
         << (snapshot.arrows ? "oui    " : "non    ");
    // Each head sits under the middle of its "Feux(n)" heading.
    for (const HeadLamps& lamps : snapshot.heads) {
        line << "    " << lamps.letters() << "  ";
    }
    if (!snapshot.refusal.empty()) {
        line << "  " << snapshot.refusal;
    }
    std::string text = line.str();
    text.erase(text.find_last_not_of(' ') + 1);
    m_out << text << '\n';
}

} // namespace carrefour
