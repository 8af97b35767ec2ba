#pragma once

#include <string>

/// Makes a photograph no larger than it needs to be for the screen.
class PictureFit {
public:
    static constexpr int kQuality = 90;

    /// The JPEG `jpeg` re-encoded so that its longer side is `side` pixels,
    /// its aspect kept; empty when it is no larger than that already or does
    /// not decode (the check names that).
    static std::string Fitted(const std::string& jpeg, int side);
};
