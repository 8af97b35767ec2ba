// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings text of the module's panel as it is built, before anyone changes it.
inline constexpr char kInitialPanelText[] =
    "TivornCBInfoPanel=poziom; TivornCBKategoria=Ludzie; TivornCBSzybkosc=normalne; "
    "TivornCkCzasReakcji=0; TivornCkCzasTreningu=1; TivornCkEkran=0; "
    "TivornCkInformacjaSluchowa=0; TivornCkInformacjaWzrokowa=1; "
    "TivornCkInformacjaZmianyPoziomu=0; TivornCkKlawiatura=1; TivornCkLiczbaPoprawek=1; "
    "TivornCkMysz=1; TivornCkPanel=0; TivornCkPojedynczeNazwy=0; TivornCkPoziom=1; "
    "TivornCkSkojarzenia=1; TivornCkUlozone=0; TivornCkZestawy=0; "
    "TivornECzasReakcji=3; TivornECzasTreningu=30; TivornELiczbaPoprawek=2; "
    "TivornEPoziom=1; TivornEPoziomAktualny=60-80; TivornEPoziomNizszy=60; "
    "TivornEPoziomWyzszy=80; TivornRBAnaliza=0; TivornRBDetekcja=1; "
    "TivornUDCzasReakcji=3; TivornUDCzasTreningu=30; TivornUDLiczbaPoprawek=2; "
    "TivornUDPoziom=1; TivornUDPoziomNizszy=60; TivornUDPoziomWyzszy=80; ";
