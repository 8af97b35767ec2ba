// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/AnsiString.h"

#include <list>

/// One setting as text: the control's name (first) and its value (second).
struct PARAM {
    AnsiString first;
    AnsiString second;

    /// By name, then by value; byte-wise.
    friend bool operator<(const PARAM& a, const PARAM& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    }
};

/// A list of settings in insertion order.
class LPAR {
public:
    void Append(PARAM param) { params_.push_back(std::move(param)); }
    /// Moves every pair of `other` to the end of this list; `other` ends empty.
    /// (Only the sorted text is ever read, so the order of collection is free.)
    void Merge(LPAR& other) { params_.splice(params_.end(), other.params_); }
    void Clear() { params_.clear(); }
    int Count() const { return static_cast<int>(params_.size()); }
    bool IsEmpty() const { return params_.empty(); }

    const std::list<PARAM>& Params() const { return params_; }
    std::list<PARAM>& Params() { return params_; }

private:
    std::list<PARAM> params_;
};

/// Sorts `list` by name alone, byte-wise (the list keeps that order), and sets
/// `text` to name "=" value "; " for every pair; an empty list gives "". Names
/// and values are written unchanged.
void FormatParams(LPAR& list, AnsiString& text);
