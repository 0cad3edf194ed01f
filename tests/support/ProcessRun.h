// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Runs a command line through the shell, as a user types it, and keeps its exit
// status and what it printed on standard output.
#pragma once

#include <string>
#include <string_view>

namespace carrefour::test {

struct ProcessRun {
    // The command's exit status, 0 to 255; -1 when it could not be started or was
    // ended by a signal.
    int status = -1;
    std::string output;
};

// `text` as one word of a shell command line, whatever characters it holds.
std::string shellQuoted(std::string_view text);

// Runs `command`, a command line for /bin/sh whose words are already quoted, and
// waits for it to end. Its standard error goes where the test's goes, unless the
// command line redirects it.
ProcessRun runShell(const std::string& command);

} // namespace carrefour::test
