// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"
#include "platform/time/DateTime.h"

/// The time-of-day part of `value` in whole seconds (h * 3600 + m * 60 + s);
/// milliseconds and whole days are dropped.
int TimeToSeconds(TDateTime value);

/// "hh:mm:ss", each part at least two digits (hours of 100 or more get more).
AnsiString SecondsToText(int seconds);

/// The time of day SecondsToText(seconds) names, read back with StrToTime; for
/// 0 to 86399 this is seconds / 86400. Anything outside that range is refused
/// with Exception, as the time parser refuses it: a limit silently wrapped
/// past midnight would fire at once, which no caller wants.
TDateTime SecondsToTime(int seconds);
