// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The trace tool's step-by-step output: one line per snapshot, as JSON Lines or as
// an aligned table with a header.
#pragma once

#include "Snapshot.h"

#include <ostream>

namespace carrefour {

class Report {
public:
    enum class Format { Table, JsonLines };

    Report(std::ostream& out, Format format);

    // Writes the line of `snapshot`, the next step of the run; the table's header
    // comes before the first.
    void write(const Snapshot& snapshot);

private:
    void header();
    void jsonLine(const Snapshot& snapshot);
    void tableLine(const Snapshot& snapshot);

    std::ostream& m_out;
    Format m_format;
    long long m_step = 0;
};

} // namespace carrefour
