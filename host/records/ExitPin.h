// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The PIN that lets the therapist out of the patient's window, kept only as a
/// salted PBKDF2-SHA256 digest: "pbkdf2-sha256$ITERATIONS$SALT$KEY" (hex).
class ExitPin {
public:
    /// Whether `pin` can be a PIN: 4 to 12 digits.
    static bool IsValid(const QString& pin);
    /// The digest of `pin` with a new random salt.
    static QString Digest(const QString& pin);
    /// Whether `pin` is the one `digest` was made of (false for a damaged digest).
    static bool Matches(const QString& pin, const QString& digest);
};
