#include "controls/ControlPanel.h"

void ControlPanel::ShowFeedback(int) {}
void ControlPanel::RemoveFeedback() {}
void ControlPanel::RestoreControls(bool) {}
void ControlPanel::SetButtonHandler(int, TNotifyEvent) {}
void ControlPanel::SetButtonColor(TColor) {}
void ControlPanel::SetCaptionColors(TColor) {}
void ControlPanel::SetFrameWidth(int) {}
void ControlPanel::SetButtonVisible(bool, const AnsiString&) {}
void ControlPanel::HideClock() {}
void ControlPanel::ShowClock() {}
void ControlPanel::SetClockFraction(double) {}
void ControlPanel::SetCursorAll(TCursor) {}
