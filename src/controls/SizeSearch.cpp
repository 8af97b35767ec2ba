#include "controls/SizeSearch.h"

int SizeSearch::FirstNotFitting(const std::function<bool(int)>& fits, int limit) {
    // fits(good) holds (0: nothing tried yet), fits(bad) does not (limit: none found).
    int good = 0;
    int bad = limit;
    for (int size = 1; size < limit;) {
        if (!fits(size)) {
            bad = size;
            break;
        }
        good = size;
        size = size > limit / 2 ? limit : 2 * size;
    }
    while (bad - good > 1) {
        const int middle = good + (bad - good) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    return bad;
}
