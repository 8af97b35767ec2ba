# SPDX-License-Identifier: GPL-3.0-or-later
# Removes from the stage root what the current build does not put there, so a
# renamed sound or a dropped folder never reaches the archive. Pictures and
# bitmaps keep their own folders clean.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${EXPECTED} keep ENCODING UTF-8)
list(APPEND keep fot std)
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
foreach(entry IN LISTS entries)
  if(NOT entry IN_LIST keep)
    message(STATUS "Removing stale ${entry} from the stage")
    file(REMOVE_RECURSE ${STAGE}/${entry})
  endif()
endforeach()
