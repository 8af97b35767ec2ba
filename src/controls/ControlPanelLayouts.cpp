#include "controls/ControlPanel.h"

void ControlPanel::BuildLayout0(bool, bool) {}
void ControlPanel::BuildLayout1(bool, bool) {}
void ControlPanel::BuildLayout2(bool, bool) {}
void ControlPanel::BuildLayout3(bool, bool) {}
void ControlPanel::BuildLayout4(bool, bool) {}
void ControlPanel::BuildLayout5(bool, bool) {}
void ControlPanel::BuildLayout6(bool, bool) {}
void ControlPanel::BuildLayout7(bool, bool) {}
void ControlPanel::BuildLayout8(bool, bool) {}
void ControlPanel::BuildLayout9(bool, bool) {}
void ControlPanel::BuildLayout10(bool, bool) {}
void ControlPanel::BuildLayout11(bool, bool) {}
void ControlPanel::BuildLayout12(bool, bool) {}
void ControlPanel::BuildLayout13(bool, bool) {}
void ControlPanel::BuildLayout14(bool, bool) {}
