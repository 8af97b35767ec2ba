// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Fixed names of this module's files.
namespace TivornNames {
/// Log name: the folder under "Log" and the part removed from logged texts.
inline constexpr char kLog[] = "qel_Tivorn";
/// The resource archive, beside the host program.
inline constexpr char kArchive[] = "qel_Tivorn.dat";
/// The content descriptor inside the archive.
inline constexpr char kDescriptor[] = "qel_Tivorn.txt";
/// The sounds the exercise plays, by their entry names (UTF-8 here; the archive
/// holds them in code page 1250).
inline constexpr char kSoundRight[] = "_ping_dobrze.wav";
inline constexpr char kSoundWrong[] = "_ping_zle.wav";
inline constexpr char kSoundPleaseCorrect[] = "proszę poprawić.wav";
inline constexpr char kSoundCorrectArrangement[] = "prawidłowe wykonanie.wav";
inline constexpr char kSoundTimeOver[] = "minął czas.wav";
inline constexpr char kSoundInstruction[] = "Proszę ustawić wyrazy przy właściwych obrazkach.wav";
/// Every sound above, for checks of an archive's completeness.
inline constexpr const char* kSounds[] = {kSoundRight,         kSoundWrong,
                                          kSoundPleaseCorrect, kSoundCorrectArrangement,
                                          kSoundTimeOver,      kSoundInstruction};
} // namespace TivornNames
