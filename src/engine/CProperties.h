// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The engine's copy of the settings of one training, read from the settings
/// panel when the exercise window is shown. Field names follow the panel
/// controls they come from.
class CProperties {
public:
    /// Level index of the training: 0 to 11 levels, 12 to 21 thematic sets.
    int Poziom = 1;
    /// Minutes; TimeLimits::kNoLimitMinutes when the limit is switched off.
    int CzasTreningu = 30;
    /// Minutes per task; TimeLimits::kNoLimitMinutes when the limit is switched off.
    int CzasReakcji = 5;
    int LiczbaPoprawek = 2;
    int MinLiczbaZadan = 3;
    /// Percent of correct answers below which the level goes down.
    int PoziomNizszy = 60;
    /// Percent of correct answers needed for the level to go up.
    int PoziomWyzszy = 80;
    bool Klawiatura = true;
    bool Mysz = false;
    bool Ekran = false;
    bool PojedynczeNazwy = false;
    bool Analiza = false;
    bool Detekcja = true;
    bool InformacjaWzrokowa = true;
    bool InformacjaSluchowa = false;
    bool InformacjaZmianyPoziomu = false;
    bool Skojarzenia = false;
    bool Ulozone = false;
    /// 0 "brak", 1 "poziom", 2 "wszystko".
    int InfoPanelMode = 1;
    /// Task tempo 1 to 3; every delay is divided by it.
    int Szybkosc = 1;
    bool Zestawy = false;
    /// Thematic set 1 to 10 (0 when none is selected).
    int Kategoria = 0;

    /// One level harder. Levels: false at index 11 or above; sets: false at 21 or
    /// above. Otherwise moves the level and writes it back into the settings
    /// panel (level field and arrows, or the category list, and the tempo list),
    /// so that the next training starts there. Without a panel only the record moves.
    bool LevelUp();
    /// One level easier. Levels: false below index 1; sets: false at 12 or below.
    /// Otherwise as LevelUp, the other way.
    bool LevelDown();

private:
    /// Writes the current level and tempo back into the panel.
    void WriteLevelToPanel() const;
};
