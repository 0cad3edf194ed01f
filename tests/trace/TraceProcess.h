// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Runs the trace tool as a process, as its users do, and keeps what it printed.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace carrefour::test {

struct TraceRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
};

inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A file name in the test's temporary folder, unique to the running test.
inline std::string temporaryFile(const std::string& suffix) {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return testing::TempDir() + "trace-" + name + suffix;
}

// Runs the tool with `arguments`; `input` is its standard input.
inline TraceRun runTrace(const std::vector<std::string>& arguments, const std::string& input = {}) {
    const std::string errors = temporaryFile(".err");
    const std::string inputFile = temporaryFile(".in");
    std::ofstream(inputFile) << input;
    std::string command = shellQuoted(CARREFOUR_TRACE);
    for (const std::string& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    command += " <" + shellQuoted(inputFile) + " 2>" + shellQuoted(errors);

    TraceRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string out;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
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
