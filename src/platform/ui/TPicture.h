// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TGraphic.h"

#include <functional>
#include <memory>
#include <string>

/// Holds one graphic (or none) for an image control.
class TPicture {
public:
    TPicture() = default;
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TGraphic* Graphic() const { return graphic_.get(); }
    /// Replaces the graphic (null clears it); the image repaints.
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    /// Replaces the graphic by a copy of `graphic` (null clears it).
    void Assign(const TGraphic* graphic);
    /// Loads a file, the decoder chosen by extension (.jpg, .jpeg, .bmp, any case).
    /// Throws Exception on an unknown extension or bad data; the old graphic then stays.
    void LoadFromFile(const std::string& path);

    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    /// Called after the graphic or its pixels changed.
    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> graphic_;
};
