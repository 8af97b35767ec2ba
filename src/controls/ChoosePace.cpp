#include "controls/ControlPanel.h"

int ChoosePace(TComponent*, int) {
    return 0;
}
