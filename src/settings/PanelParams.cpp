#include "settings/PanelParams.h"

AnsiString PanelParamsText() {
    return AnsiString();
}
