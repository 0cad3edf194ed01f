// Formatting of the trace lines.
#include "Report.h"

#include <cstdio>
#include <iomanip>
#include <sstream>
#include <string>

namespace carrefour {

namespace {

void writeJsonString(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(c));
            out << escaped.data();
        } else {
            out << c;
        }
    }
    out << '"';
}

} // namespace

Report::Report(std::ostream& out, Format format)
    : m_out(out)
    , m_format(format) {
}

void Report::header() {
    std::ostringstream line;
    line << std::setw(7) << "pas"
         << "  " << std::left << std::setw(10) << "commande" << std::setw(41) << "Seuils"
         << std::right << std::setw(9) << "Compteur" << std::setw(6) << "Mode" << std::setw(11)
         << "Degagement"
         << "  flèches";
    for (int h = 0; h < 6; ++h) {
        line << "  Feux(" << h << ")";
    }
    line << "  erreur";
    m_out << line.str() << '\n';
}

void Report::line(std::string_view event, const Carrefour& carrefour, const TraceBoard& board,
                  const Outcome& outcome) {
    ++m_step;
    const std::string error = describe(outcome);
    if (m_format == Format::JsonLines) {
        m_out << "{\"step\":" << m_step << ",\"event\":";
        writeJsonString(m_out, event);
        m_out << ",\"Seuils\":[";
        for (std::size_t i = 0; i < carrefour.Seuils().size(); ++i) {
            m_out << (i ? "," : "") << carrefour.Seuils()[i];
        }
        m_out << "],\"Compteur\":" << carrefour.Compteur() << ",\"Mode\":" << carrefour.Mode()
              << ",\"Degagement\":" << carrefour.Degagement()
              << ",\"arrows\":" << (board.arrowsVisible() ? "true" : "false") << ",\"heads\":[";
        for (int h = 0; h < 6; ++h) {
            m_out << (h ? "," : "") << '"' << board.head(h) << '"';
        }
        m_out << "],\"error\":";
        if (outcome.accepted()) {
            m_out << "null";
        } else {
            writeJsonString(m_out, error);
        }
        m_out << "}\n";
        return;
    }

    if (m_step == 1) {
        header();
    }
    std::string seuils;
    for (const std::int16_t s : carrefour.Seuils()) {
        const std::string entry = std::to_string(s);
        seuils += std::string(7 - entry.size(), ' ') + entry;
    }
    std::ostringstream line;
    line << std::setw(7) << m_step << "  " << std::left << std::setw(10) << event << std::setw(41)
         << seuils.substr(1) << std::right << std::setw(9) << carrefour.Compteur() << std::setw(6)
         << carrefour.Mode() << std::setw(11) << carrefour.Degagement() << "  "
         << (board.arrowsVisible() ? "oui    " : "non    ");
    // Each head sits under the middle of its "Feux(n)" heading.
    for (int h = 0; h < 6; ++h) {
        line << "    " << board.head(h) << "  ";
    }
    if (!error.empty()) {
        line << "  " << error;
    }
    std::string text = line.str();
    text.erase(text.find_last_not_of(' ') + 1);
    m_out << text << '\n';
}

} // namespace carrefour
