// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack/ScreenGroup.h"

#include "engine/CPara.h"
#include "engine/ContentLoader.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>

namespace {

/// An item as the ids of its word, associated word and picture.
using Item = std::array<int, 3>;

bool Apart(const Item& a, const Item& b) {
    return a[0] != b[0] && a[1] != b[1] && a[2] != b[2];
}

/// A greedy group of `from` (indices into `items`) whose members are apart in
/// the attributes `attributes`, at most `limit` long.
std::vector<int> Greedy(const std::vector<Item>& items, const std::vector<int>& from,
                        const std::vector<int>& attributes, std::size_t limit) {
    std::vector<int> group;
    for (const int i : from) {
        if (group.size() >= limit) break;
        bool apart = true;
        for (const int g : group)
            for (const int a : attributes)
                apart =
                    apart && items[static_cast<std::size_t>(g)][static_cast<std::size_t>(a)] !=
                                 items[static_cast<std::size_t>(i)][static_cast<std::size_t>(a)];
        if (apart) group.push_back(i);
    }
    return group;
}

} // namespace

int ScreenGroup::Largest(const std::vector<CPara>& pairs, int levelIndex, int cap) {
    // Values as ids, one numbering per attribute: only equal values conflict.
    std::array<std::unordered_map<std::string, int>, 3> ids;
    std::vector<Item> items;
    items.reserve(pairs.size());
    for (const CPara& p : pairs) {
        const AnsiString values[3] = {p.first, p.second, PictureName(p, levelIndex)};
        Item item{};
        for (std::size_t a = 0; a < 3; ++a)
            item[a] =
                ids[a].emplace(values[a].Bytes(), static_cast<int>(ids[a].size())).first->second;
        items.push_back(item);
    }
    std::vector<int> all(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        all[i] = static_cast<int>(i);
    const std::vector<int> greedy = Greedy(items, all, {0, 1, 2}, static_cast<std::size_t>(cap));
    if (static_cast<int>(greedy.size()) >= cap) return cap;

    // Every item shares a value with the greedy group, else the pass would have
    // taken it. A group of `cap` holds at most one item with a given value; the
    // others forbid at most cap - 1 values of each other attribute, so of the
    // items holding that value only a few need stay: 2 (cap - 1) + 1 apart in
    // the other two attributes (one always escapes the forbidden), or else, for
    // each value of those the thinning found, cap items differing in the third.
    std::vector<int> current = all;
    const auto many = static_cast<std::size_t>(2 * (cap - 1) + 1);
    for (const int g : greedy)
        for (int a = 0; a < 3; ++a) {
            const int value = items[static_cast<std::size_t>(g)][static_cast<std::size_t>(a)];
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            std::vector<int> holding, rest;
            for (const int i : current)
                (items[static_cast<std::size_t>(i)][static_cast<std::size_t>(a)] == value ? holding
                                                                                          : rest)
                    .push_back(i);
            std::vector<int> kept = Greedy(items, holding, {b, c}, many);
            if (kept.size() < many) {
                std::vector<int> thinned;
                for (const int other : {b, c}) {
                    const int third = other == b ? c : b;
                    for (const int k : kept) {
                        const int shared =
                            items[static_cast<std::size_t>(k)][static_cast<std::size_t>(other)];
                        std::vector<int> same;
                        for (const int i : holding)
                            if (items[static_cast<std::size_t>(i)]
                                     [static_cast<std::size_t>(other)] == shared)
                                same.push_back(i);
                        for (const int i :
                             Greedy(items, same, {third}, static_cast<std::size_t>(cap)))
                            thinned.push_back(i);
                    }
                }
                kept = std::move(thinned);
            }
            std::sort(kept.begin(), kept.end());
            kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
            rest.insert(rest.end(), kept.begin(), kept.end());
            current = std::move(rest);
        }

    // The exact search, on at most a few hundred items.
    int best = static_cast<int>(greedy.size());
    std::function<void(const std::vector<int>&, int)> grow = [&](const std::vector<int>& candidates,
                                                                 int size) {
        best = std::max(best, size);
        for (std::size_t k = 0; k < candidates.size() && best < cap; ++k) {
            if (size + static_cast<int>(candidates.size() - k) <= best) return;
            std::vector<int> next;
            for (std::size_t j = k + 1; j < candidates.size(); ++j)
                if (Apart(items[static_cast<std::size_t>(candidates[k])],
                          items[static_cast<std::size_t>(candidates[j])]))
                    next.push_back(candidates[j]);
            grow(next, size + 1);
        }
    };
    grow(current, 0);
    return best;
}
