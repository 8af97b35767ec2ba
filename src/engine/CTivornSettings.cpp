#include "engine/CTivorn.h"

void CTivorn::SetPropertiesFormForm() {}
