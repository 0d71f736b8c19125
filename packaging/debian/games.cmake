# SPDX-License-Identifier: MIT
# Run by CPack after it has staged a package's files (CPACK_PRE_BUILD_SCRIPTS). Debian keeps games in
# /usr/games, and lintian holds a package of the games section to it, so the .deb takes the program
# from usr/bin to usr/games. `cmake --install` and the tarball keep bin/, which is on a user's PATH
# (~/.local/bin, /usr/local/bin); /usr/games is on the PATH of Debian's sessions, so the desktop
# entry, which names the program without a path, starts it either way.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/bin/tres-en-raya")
    message(FATAL_ERROR "games.cmake: the staged package has no bin/tres-en-raya under ${root}")
endif()
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/tres-en-raya" "${root}/games/tres-en-raya")
file(GLOB left "${root}/bin/*")
if(left)
    message(FATAL_ERROR "games.cmake: bin/ holds more than the program: ${left}")
endif()
file(REMOVE_RECURSE "${root}/bin")
