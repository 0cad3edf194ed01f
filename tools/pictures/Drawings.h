// The pictures of the crossroads application, each drawn on a canvas of its final size.
#pragma once

#include "Canvas.h"

namespace pictures {

// Window and program icon, 32 x 32: a signal head with red, yellow and green lamps.
Canvas signalIcon();
// The same signal head at 16 x 16, for the desktop's small icon.
Canvas smallSignalIcon();
// 16 x 16 yellow arrows marking the clearance of the crossing to the right and to the left.
Canvas clearanceArrowRight();
Canvas clearanceArrowLeft();
// 70 x 74: the two left-turn paths over the crossing seen from above, one coming down from the
// top edge and turning right, one coming up from the bottom edge and turning left.
Canvas turnArrows();
// 99 x 97, opaque: the application's emblem, a signal head over a road in a round badge.
Canvas emblem();

} // namespace pictures
