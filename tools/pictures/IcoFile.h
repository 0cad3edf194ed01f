// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Encoding of a canvas as a 16-colour Windows icon file.
#pragma once

#include "Canvas.h"

#include <QByteArray>

namespace pictures {

// One 4-bit image with the VGA colour table; transparent pixels are black in the colour bitmap
// and set in the transparency mask. The canvas must be at most 256 pixels in each direction.
QByteArray encodeIco(const Canvas& canvas);

} // namespace pictures
