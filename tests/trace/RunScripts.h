// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Scripts for the trace library's tests: command texts parsed (a parse error fails
// the test), and the whole run they make.
#pragma once

#include "RecordedRun.h"
#include "Script.h"
#include "Timeline.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace carrefour::test {

inline std::vector<Command> script(const std::vector<std::string>& texts) {
    ParsedScript parsed = parseScript(texts);
    EXPECT_TRUE(parsed.commands.has_value()) << parsed.error;
    return parsed.commands.value_or(std::vector<Command>{});
}

// Every step of `commands` run on a new engine.
inline Timeline record(const std::vector<Command>& commands) {
    RecordedRun run;
    run.run(commands);
    return run.timeline();
}

} // namespace carrefour::test
