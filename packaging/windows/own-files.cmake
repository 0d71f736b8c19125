# SPDX-License-Identifier: MIT
# Writes the installer's list of its own files for NSIS.template.in, which runs it while makensis
# reads the script:
#
#   cmake -DDIR=<the folder CPack packs> -DOUT=<file.nsh> -P own-files.cmake
#
# Each file of DIR becomes a line `!insertmacro OWN_FILE "platforms\qwindows.dll"`, relative to
# DIR, so that the installer can find out, before it writes anything, whether the chosen folder
# already holds a file of another program under one of these names.
if(NOT IS_DIRECTORY "${DIR}" OR NOT OUT)
    message(FATAL_ERROR "usage: cmake -DDIR=<folder> -DOUT=<file.nsh> -P own-files.cmake")
endif()
# makensis on Windows names them with backslashes.
file(TO_CMAKE_PATH "${DIR}" DIR)
file(TO_CMAKE_PATH "${OUT}" OUT)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${DIR}" "${DIR}/*")
list(SORT files)
set(text "")
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file "${file}")
    # NSIS reads $ as the start of a variable.
    string(REPLACE "$" "$$" file "${file}")
    string(APPEND text "!insertmacro OWN_FILE \"${file}\"\n")
endforeach()
file(WRITE "${OUT}" "${text}")
