// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A script read as it arrives: its commands one by one, a line each, so that each
// can run before the next line is read and the script takes no more memory than a
// line, however long it runs.
#pragma once

#include "LineReader.h"
#include "Script.h"

#include <cstddef>
#include <optional>
#include <string>

namespace carrefour {

class ScriptReader {
public:
    // The bytes a line may hold, its end not counted.
    static constexpr std::size_t MaxLine = 4096;

    // Reads the script from `source`; `name` is what the messages call the input,
    // with its article: "l’entrée standard".
    ScriptReader(LineReader::Source source, std::string name);

    // The next command, one a line: a "\r" before the line's end is dropped, empty
    // lines and lines starting with "#" are skipped, and so is a UTF-8 byte-order
    // mark at the start. None at the end of the
    // script, or when it cannot go on: a malformed command, a line over MaxLine bytes,
    // input in UTF-16 or a failed read, which error() then says in French, quoting
    // the line as excerpt() does and naming it by its number.
    std::optional<Command> next();

    // Why the script stopped; empty at its end or before it stops.
    const std::string& error() const { return m_error; }

private:
    LineReader m_lines;
    std::string m_name;
    std::string m_error;
};

} // namespace carrefour
