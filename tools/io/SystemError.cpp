// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The French words of the system's errors.
#include "SystemError.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

namespace carrefour {

namespace {

struct Reason {
    std::errc code;
    std::string_view text;
};

constexpr std::array Reasons = {
    Reason{std::errc::no_space_on_device, "disque plein"},
    Reason{std::errc::permission_denied, "permission refusée"},
    Reason{std::errc::operation_not_permitted, "opération non permise"},
    Reason{std::errc::file_too_large, "fichier trop grand"},
    Reason{std::errc::read_only_file_system, "système de fichiers en lecture seule"},
    Reason{std::errc::no_such_file_or_directory, "fichier ou dossier introuvable"},
    Reason{std::errc::not_a_directory, "un élément du chemin n’est pas un dossier"},
    Reason{std::errc::is_a_directory, "c’est un dossier"},
    Reason{std::errc::bad_file_descriptor, "flux fermé"},
    Reason{std::errc::broken_pipe, "tube fermé"},
    Reason{std::errc::io_error, "erreur d’entrée-sortie"},
    Reason{std::errc::filename_too_long, "nom trop long"},
    Reason{std::errc::too_many_symbolic_link_levels, "trop de liens symboliques"},
    Reason{std::errc::too_many_files_open, "trop de fichiers ouverts"},
    Reason{std::errc::not_enough_memory, "mémoire insuffisante"},
    Reason{std::errc::device_or_resource_busy, "périphérique occupé"},
    Reason{std::errc::text_file_busy, "fichier occupé"},
    Reason{std::errc::cross_device_link, "autre système de fichiers"},
    Reason{std::errc::file_exists, "le fichier existe déjà"},
};

} // namespace

std::string systemReason(const std::error_code& error) {
    if (!error) {
        return "erreur d’entrée-sortie";
    }
    const auto found = std::find_if(Reasons.begin(), Reasons.end(), [&](const Reason& reason) {
        return error == std::make_error_condition(reason.code);
    });
    if (found != Reasons.end()) {
        return std::string(found->text);
    }
    return "erreur système " + std::to_string(error.value());
}

std::error_code lastSystemError() {
    const int code = errno;
    return {code != 0 ? code : EIO, std::generic_category()};
}

} // namespace carrefour
