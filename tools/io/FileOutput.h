// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Files written whole or not at all: a file is written under a temporary name in its
// own folder and renamed into place once complete, so that a failure (a full disk, a
// file-size limit) leaves the previous file as it was and no part of the new one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace carrefour {

// Creates the file `path`, which must not exist, holding `contents`, and makes sure
// it has reached the disk. On failure the file is removed and the error returned.
std::error_code writeNewFile(const std::filesystem::path& path, std::string_view contents);

// Makes `path` hold `contents`. A regular file there (or the one a symbolic link
// there names) is replaced at once by a complete new one that keeps its permissions,
// through a temporary file ".NAME.carrefour-N" beside it that is removed on failure;
// a missing file is created the same way. Something else that can be written to (a
// device such as /dev/null, a named pipe) is written to directly. Returns the error
// that stopped it; nothing is changed then, but for what a device took.
std::error_code replaceFile(const std::filesystem::path& path, std::string_view contents);

// "impossible d’écrire « NAME » : CAUSE", NAME the file as the user named it, the cause
// as systemReason() words it.
std::string writeFailure(std::string_view name, const std::error_code& error);

} // namespace carrefour
