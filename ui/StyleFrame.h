// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The Fusion style's group-box frame, compiled in as pixels by the build from the toolkit it
// builds with, and handed to the toolkit's pixmap cache where the style will look for it: the
// style then draws the frame of the timing panel without reading a PNG file, which would load
// every image plugin to find its reader.
#pragma once

#include "CompiledPictures.h"

#include <cstdint>

namespace carrefour {

struct CompiledStyleFrame {
    CompiledPicture picture; // its path is the toolkit's resource
    std::int64_t fileSize;   // of that resource, in bytes
    std::int64_t modified;   // its modification time, in seconds since 1970
};

// The frame the build compiled in, or null where it could not run the tool (a cross-build).
const CompiledStyleFrame* compiledStyleFrame();

// Puts the compiled frame in the pixmap cache under the name the toolkit gives its file, when
// the toolkit's file is the one it was made from (same size and time); else does nothing, and the
// style reads its file as usual. Call it on the window's thread, after the application is made.
void cacheStyleFrame();

} // namespace carrefour
