// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window's pictures compiled in as the pixels the toolkit's readers decode from the files in
// ui/pictures, so that showing them needs no image file read and no image plugin.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace carrefour {

struct CompiledPicture {
    std::string_view path; // the resource it was decoded from, ":/pictures/vorpel.jpg"
    int width, height;
    bool alpha;                             // the decoded file has an alpha channel
    std::span<const std::uint32_t> palette; // ARGB values
    std::span<const std::uint16_t> runs;    // (length, palette index) pairs, row after row
    std::span<const std::uint32_t> pixels;  // or else the ARGB pixels, row after row
};

// Every picture, in the order carrefour-pictures writes them (ui/CompiledPictures.cpp).
std::span<const CompiledPicture> compiledPictures();

} // namespace carrefour
