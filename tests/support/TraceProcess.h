// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Runs the trace tool as a process, as its users do, and keeps what it printed.
#pragma once

#include "ProcessRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace carrefour::test {

struct TraceRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
};

// A file name in the working folder, which the build makes a folder of its own in
// the build tree for each test program, unique to the running test.
inline std::string temporaryFile(const std::string& suffix) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return (std::filesystem::current_path() / ("trace-" + name + suffix)).string();
}

// Runs the tool, CARREFOUR_TRACE, with `arguments`; `input` is its standard input.
inline TraceRun runTrace(const std::vector<std::string>& arguments, const std::string& input = {}) {
    const std::string errors = temporaryFile(".err");
    const std::string inputFile = temporaryFile(".in");
    std::ofstream(inputFile) << input;
    std::string command = shellQuoted(CARREFOUR_TRACE);
    for (const std::string& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    command += " <" + shellQuoted(inputFile) + " 2>" + shellQuoted(errors);

    const ProcessRun process = runShell(command);
    TraceRun run;
    run.status = process.status;
    std::istringstream lines(process.output);
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    std::ostringstream text;
    text << std::ifstream(errors).rdbuf();
    run.errors = text.str();
    std::filesystem::remove(errors);
    std::filesystem::remove(inputFile);
    return run;
}

} // namespace carrefour::test
