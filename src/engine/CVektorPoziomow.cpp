// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CVektorPoziomow.h"

#include "platform/ui/Dialogs.h"

// Keeps the levels in a vector and passes pair operations on to the CPoziom at a level index.
// Valid has to guard that index before At, which does no check of its own; the pair index is
// handed on as given. A level must be added before AddPair can fill it, and AddPair goes by
// position, whereas FindNumber searches the stored numbers.
CPoziom CVektorPoziomow::GetLevel(int levelIndex) const {
    if (levels_.empty()) {
        ShowMessage("Error!");
        return CPoziom();
    }
    return At(Valid(levelIndex) ? levelIndex : 0);
}

// With two levels held, numbers 0 and 1 are refused, while number 2 is appended at position 2.
bool CVektorPoziomow::AddLevel(const CPoziom& level) {
    // Compared with positions on purpose: a level must land where its number says.
    if (Valid(level.number)) return false;
    levels_.push_back(level);
    return true;
}

bool CVektorPoziomow::AddPair(int levelIndex, CPara item) {
    if (!Valid(levelIndex)) return false;
    At(levelIndex).pairs.push_back(std::move(item));
    return true;
}

int CVektorPoziomow::FindNumber(int number) const {
    for (int i = 0; i < Count(); ++i)
        if (At(i).number == number) return i;
    return -1;
}

int CVektorPoziomow::PairCount(int levelIndex) const {
    return Valid(levelIndex) ? At(levelIndex).PairCount() : 0;
}

CPara CVektorPoziomow::GetPair(int pairIndex, int levelIndex) const {
    return Valid(levelIndex) ? At(levelIndex).GetPair(pairIndex) : CPara();
}

int CVektorPoziomow::UnusedCount(int levelIndex) const {
    return Valid(levelIndex) ? At(levelIndex).UnusedCount() : 0;
}

void CVektorPoziomow::ClearUsed(int levelIndex) {
    if (Valid(levelIndex)) At(levelIndex).ClearUsed();
}

void CVektorPoziomow::MarkUsed(int levelIndex, int pairIndex) {
    if (Valid(levelIndex)) At(levelIndex).MarkUsed(pairIndex);
}

bool CVektorPoziomow::IsUsed(int pairIndex, int levelIndex) const {
    return Valid(levelIndex) && At(levelIndex).IsUsed(pairIndex);
}
