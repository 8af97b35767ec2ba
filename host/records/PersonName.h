#pragma once

#include <QString>

/// The longest name a person may have, in characters.
inline constexpr int kMaxPersonNameLength = 100;

/// Why `name` (trimmed) cannot be a person's name, as a sentence; empty when it can.
QString PersonNameProblem(const QString& name);

/// The sentence that says another person already has the name `name`.
QString PersonNameTaken(const QString& name);
