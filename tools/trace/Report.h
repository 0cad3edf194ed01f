// The trace tool's output: one line per command or tick, as JSON Lines or as an
// aligned table with a header.
#pragma once

#include "Carrefour.h"
#include "TraceBoard.h"

#include <ostream>
#include <string_view>

namespace carrefour {

class Report {
public:
    enum class Format { Table, JsonLines };

    Report(std::ostream& out, Format format);

    // Writes the state after `event` ("appliquer", "panne" or "battement").
    void line(std::string_view event, const Carrefour& carrefour, const TraceBoard& board,
              const Outcome& outcome);

private:
    void header();

    std::ostream& m_out;
    Format m_format;
    long long m_step = 0;
};

} // namespace carrefour
