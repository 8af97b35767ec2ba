// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class PaintCounter;
class QWidget;

/// Wall time in seconds, for the benchmarks' stopwatches.
double WallSeconds();

/// Delivers what is pending until a pass paints nothing more, then waits until
/// the X server has handled every request sent (a round trip), so the paint's
/// pixels are on the server. Offscreen there is no server.
void UntilPaintedOnTheDisplay(const PaintCounter& counter);

/// Runs the event loop, sleeping while nothing comes, until `done` holds or
/// `seconds` have passed; whether it holds.
bool WaitFor(const std::function<bool()>& done, double seconds = 5);

/// Waits until `widget`'s window is exposed (at most five seconds), then
/// delivers what is pending; whether it is exposed.
bool WaitExposed(const QWidget& widget);
