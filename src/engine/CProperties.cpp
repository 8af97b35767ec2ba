#include "engine/CProperties.h"

bool CProperties::LevelUp() {
    if (Zestawy) {
        if (Poziom >= 21) return false;
        ++Poziom;
        ++Kategoria;
    } else {
        if (Poziom >= 11) return false;
        ++Poziom;
    }
    WriteLevelToPanel();
    return true;
}

bool CProperties::LevelDown() {
    if (Zestawy) {
        if (Poziom <= 12) return false;
        --Poziom;
        --Kategoria;
    } else {
        if (Poziom < 1) return false;
        --Poziom;
    }
    WriteLevelToPanel();
    return true;
}

void CProperties::WriteLevelToPanel() const {}
