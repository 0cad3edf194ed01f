// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The pictures of the crossroads application. Each is drawn from its own shapes at a scale: the
// number of pixels it has for each pixel of the picture at its natural size, so that scale 2
// draws the same design with twice the pixels in each direction rather than enlarging pixels.
// The scales used are 1, 2 and, for the program's icon, 0.5, 1.5, 4 and 8; every shape keeps
// its coordinates on multiples of half a pixel at these scales, which keeps the result exact.
#pragma once

#include "Canvas.h"

namespace pictures {

// Window and program icon, 32 x 32 at scale 1: a signal head with red, yellow and green lamps.
// Below scale 1 it is drawn with its own measures (16 x 16 at scale 0.5), not scaled down, so
// that at 16 pixels the rim keeps rounded corners and each lamp stays a round disc.
Canvas signalIcon(double scale);
// 16 x 16 at scale 1: yellow arrows marking the clearance of the crossing, to the right and to
// the left.
Canvas clearanceArrowRight(double scale);
Canvas clearanceArrowLeft(double scale);
// 70 x 74 at scale 1: the two left-turn paths over the crossing seen from above, one coming down
// from the top edge and turning right, one coming up from the bottom edge and turning left.
Canvas turnArrows(double scale);
// 99 x 97 at scale 1, opaque: the application's emblem, a signal head over a road in a round
// badge.
Canvas emblem(double scale);

} // namespace pictures
