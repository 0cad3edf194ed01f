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

// The JSON Lines a command prints, as read_json_lines.py reads them.
struct JsonLinesRun {
    int status = -1; // the command's exit status
    // What the reader printed: the values asked for, one a line, in ASCII JSON, with
    // status 0; or, with status 1, why the output is not well-formed JSON Lines.
    ProcessRun read;
};

// Runs `command`, a command line whose words are quoted, and reads the values at `keys`
// ("error", "given.plan") of every line it prints on standard output.
inline JsonLinesRun readJsonLines(const std::string& command,
                                  const std::vector<std::string>& keys) {
    const std::string output = temporaryFile(".jsonl");
    JsonLinesRun run;
    run.status = runShell(command + " >" + shellQuoted(output)).status;
    std::string reader = "python3 " + shellQuoted(JSON_LINES_READER);
    for (const std::string& key : keys) {
        reader += " " + shellQuoted(key);
    }
    run.read = runShell(reader + " <" + shellQuoted(output) + " 2>&1");
    std::filesystem::remove(output);
    return run;
}

} // namespace carrefour::test
