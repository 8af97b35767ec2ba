#include "settings/LPAR.h"

#include <algorithm>
#include <vector>

void FormatParams(LPAR& list, AnsiString& text) {
    std::vector<PARAM> sorted(list.Params().begin(), list.Params().end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PARAM& a, const PARAM& b) { return a.first < b.first; });
    list.Clear();
    text = AnsiString();
    for (PARAM& param : sorted) {
        text += param.first;
        text += "=";
        text += param.second;
        text += "; ";
        list.Append(std::move(param));
    }
}
