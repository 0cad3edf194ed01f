// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The system's errors as the tool's messages say them: a few French words for the
// causes a user meets, whatever the C library's locale.
#pragma once

#include <string>
#include <system_error>

namespace carrefour {

// The cause of `error` in French, lower case, without a final stop: "disque plein",
// "permission refusée"… An error without words of its own is "erreur système N",
// N its value; no error (a zero code) is "erreur d’entrée-sortie".
std::string systemReason(const std::error_code& error);

// The error the last failing call of the C library left in errno; an input-output
// error when errno holds none.
std::error_code lastSystemError();

} // namespace carrefour
