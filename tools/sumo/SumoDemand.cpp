// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Reading of a demand text and writing of its flows.
#include "SumoDemand.h"

#include "FrenchText.h"
#include "InputFile.h"
#include "LineReader.h"
#include "SumoNetwork.h"
#include "SystemError.h"
#include "TextExcerpt.h"
#include "Utf8Path.h"
#include "WholeNumber.h"

#include <algorithm>
#include <iomanip>
#include <optional>
#include <sstream>

namespace carrefour {

namespace {

// Flow names, indexed by SumoTurn.
constexpr std::array<std::string_view, 3> TurnNames = {"tout_droit", "droite", "gauche"};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

SumoDemand::Parsed refuse(std::size_t line, const std::string& reason) {
    return {std::nullopt, "demande, ligne " + std::to_string(line) + "\u00a0: " + reason};
}

// Why `lines` stopped before their end.
std::string inputError(LineReader::Status status, const LineReader& lines) {
    switch (status) {
    case LineReader::Status::TooLong:
        return "demande, ligne " + std::to_string(lines.number()) + std::string(NoBreakSpace) +
               ": ligne de plus de " + formatNumber(static_cast<double>(lines.maxLine())) +
               " octets " + guillemets(excerpt(lines.line()));
    case LineReader::Status::TooLarge:
        return "une demande tient en " + formatNumber(static_cast<double>(lines.maxInput())) +
               " octets au plus";
    case LineReader::Status::Utf16:
        return "fichier en UTF-16" + std::string(NoBreakSpace) +
               ": enregistrez le fichier en UTF-8";
    default:
        return systemReason(lines.error());
    }
}

} // namespace

SumoDemand::Parsed SumoDemand::readFile(const std::string& path) {
    InputFile file{pathFromUtf8(path)};
    if (file.error()) {
        return {std::nullopt, "impossible de lire " + guillemets(path) + std::string(NoBreakSpace) +
                                  ": " + systemReason(file.error())};
    }
    LineReader lines([&file](std::span<char> buffer,
                             std::error_code& error) { return file.read(buffer, error); },
                     MaxLine, MaxSize);
    Parsed read = SumoDemand::read(lines);
    if (!read.demand) {
        // A folder, for one, opens but cannot be read.
        read.error = (lines.error() ? "impossible de lire " + guillemets(path) : path) +
                     std::string(NoBreakSpace) + ": " + read.error;
    }
    return read;
}

SumoDemand::Parsed SumoDemand::read(std::istream& in) {
    LineReader lines(
        [&in](std::span<char> buffer, std::error_code&) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            return static_cast<std::size_t>(in.gcount());
        },
        MaxLine, MaxSize);
    return read(lines);
}

SumoDemand::SumoDemand() {
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        m_values[i] = Keys[i].value;
    }
}

SumoDemand::Parsed SumoDemand::read(LineReader& lines) {
    SumoDemand demand;
    std::array<bool, Keys.size()>& given = demand.m_given;
    std::size_t number = 0;
    for (LineReader::Status status; (status = lines.next()) != LineReader::Status::End;) {
        if (status != LineReader::Status::Line) {
            return {std::nullopt, inputError(status, lines)};
        }
        number = lines.number();
        const std::string_view text = lines.line();
        const std::string_view line = trimmed(text.substr(0, text.find('#')));
        if (line.empty()) {
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            return refuse(number,
                          "il manque " + guillemets("=") + " dans " + guillemets(excerpt(line)));
        }
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        const auto key =
            std::find_if(Keys.begin(), Keys.end(), [&](const Key& k) { return k.name == name; });
        if (key == Keys.end()) {
            return refuse(number, "clé inconnue " + guillemets(excerpt(name)));
        }
        const auto index = static_cast<std::size_t>(key - Keys.begin());
        if (given[index]) {
            return refuse(number, guillemets(name) + " est donnée deux fois");
        }
        given[index] = true;
        const std::optional<int> read = readWholeNumber(value, key->min, key->max);
        if (!read) {
            return refuse(number, guillemets(name) + " vaut un nombre entier de " +
                                      formatNumber(key->min) + " à " + formatNumber(key->max) +
                                      ", pas " + guillemets(excerpt(value)));
        }
        demand.m_values[index] = static_cast<std::int16_t>(*read);
    }
    if (demand.m_values[LeftKey] + demand.m_values[RightKey] > 100) {
        return refuse(number, guillemets("gauche") + " et " + guillemets("droite") +
                                  " dépassent ensemble 100\u00a0%");
    }
    return {demand, {}};
}

double SumoDemand::vehiclesPerHour(std::size_t link) const {
    const SumoLink& l = SumoLinks[link];
    const int left = m_values[LeftKey];
    const int right = m_values[RightKey];
    const int share = l.turn == SumoTurn::Left    ? left
                      : l.turn == SumoTurn::Right ? right
                                                  : 100 - left - right;
    return m_values[l.from] * share / 100.0;
}

void SumoDemand::write(std::ostream& out) const {
    out << "<routes>\n";
    for (std::size_t i = 0; i < SumoLinks.size(); ++i) {
        const double rate = vehiclesPerHour(i);
        if (rate <= 0) {
            continue;
        }
        const SumoLink& link = SumoLinks[i];
        // Random arrivals at the mean rate: each second a vehicle enters with this
        // probability, at most 1 since a rate is at most 3600 vehicles an hour.
        std::ostringstream probability;
        probability << std::fixed << std::setprecision(6) << rate / HourSeconds;
        // The best lane for the route puts the left turns of road A in their lane.
        out << "    <flow id=\"" << SumoApproaches[link.from].id << '.'
            << TurnNames[static_cast<std::size_t>(link.turn)] << "\" begin=\"0\" end=\""
            << HourSeconds << "\" probability=\"" << probability.str()
            << "\" departLane=\"best\" departSpeed=\"max\">\n"
            << "        <route edges=\"" << SumoNetwork::edgeId(link.from, true) << ' '
            << SumoNetwork::edgeId(link.to, false) << "\"/>\n"
            << "    </flow>\n";
    }
    out << "</routes>\n";
}

} // namespace carrefour
