// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Reading a script line by line.
#include "ScriptReader.h"

#include "FrenchText.h"
#include "SystemError.h"
#include "TextExcerpt.h"

#include <utility>

namespace carrefour {

ScriptReader::ScriptReader(LineReader::Source source, std::string name)
    : m_lines(std::move(source), MaxLine)
    , m_name(std::move(name)) {
}

std::optional<Command> ScriptReader::next() {
    for (;;) {
        const LineReader::Status status = m_lines.next();
        const std::string where = m_name + ", ligne " + std::to_string(m_lines.number()) +
                                  std::string(NoBreakSpace) + ": ";
        switch (status) {
        case LineReader::Status::Line:
            break;
        case LineReader::Status::End:
            return std::nullopt;
        case LineReader::Status::TooLong:
            m_error = where + "ligne de plus de " + formatNumber(static_cast<double>(MaxLine)) +
                      " octets " + guillemets(excerpt(m_lines.line()));
            return std::nullopt;
        case LineReader::Status::TooLarge:
        case LineReader::Status::Unreadable:
            m_error = "impossible de lire " + m_name + std::string(NoBreakSpace) + ": " +
                      systemReason(m_lines.error());
            return std::nullopt;
        case LineReader::Status::Utf16:
            m_error = m_name + " est en UTF-16" + std::string(NoBreakSpace) +
                      ": enregistrez le fichier en UTF-8";
            return std::nullopt;
        }
        const std::string_view line = m_lines.line();
        if (line.empty() || line.front() == '#') {
            continue;
        }
        ParsedCommand parsed = parseCommand(line);
        if (!parsed.command) {
            m_error = where + invalidCommand(line, parsed.error);
            return std::nullopt;
        }
        return std::move(parsed.command);
    }
}

} // namespace carrefour
