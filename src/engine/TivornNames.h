#pragma once

/// Fixed names of this module's files.
namespace TivornNames {
/// Log name: the folder under "Log" and the part removed from logged texts.
inline constexpr char kLog[] = "qel_Tivorn";
/// The resource archive, beside the host program.
inline constexpr char kArchive[] = "qel_Tivorn.dat";
/// The content descriptor inside the archive.
inline constexpr char kDescriptor[] = "qel_Tivorn.txt";
} // namespace TivornNames
