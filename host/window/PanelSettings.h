// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class TWinControl;

/// Reads and writes a settings panel's controls by their names, as a host sees
/// them through the module's exported panel. The text has the form of the
/// record's settings text: "name=value; " per control, sorted by name byte-wise.
class PanelSettings {
public:
    /// The state of every edit (but the read-only ones, which only show what other
    /// settings make them), up-down, list, check box, radio button and radio
    /// group under `panel` (walking nested panels and group boxes).
    static QString Capture(const TWinControl* panel);

    /// Puts each pair of `text` into the control of that name under `panel`, in
    /// the text's order, so that the panel's own rules run as after a person's
    /// clicks and typing: a field the panel checks when it is left (and the
    /// arrows that show its number) takes the value as typed into it and left,
    /// so the panel's own check decides. A pair that does not fit (no such
    /// control, a control that holds no setting, an entry the panel's check
    /// refuses, for other fields a value that is not a number or out of the
    /// arrows' range, not one of a list's items, not 0 or 1 for a box, or no
    /// "name=value" at all) is skipped; the returned warnings name each one. A
    /// read-only field is never written; it is named when it does not show the
    /// stored text once everything else is in.
    static QStringList Restore(TWinControl* panel, const QString& text);
};
