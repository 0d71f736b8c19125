# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with Debian's MinGW-w64 GCC. Qt 6 needs the posix thread model
# (std::thread, std::mutex), which only the -posix compilers give.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(RAYA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RAYA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RAYA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RAYA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RAYA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs and anything else built here that must run, run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)

# try_compile projects read this file again without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RAYA_WINDOWS_KIT RAYA_BUILDING_QT)

# The Qt kit for Windows that scripts/windows-kit prints; Qt's host tools (moc, rcc, uic) come from
# the host's Qt of the same version. Not needed while the kit itself is being built.
if(NOT RAYA_BUILDING_QT)
    if(NOT RAYA_WINDOWS_KIT AND DEFINED ENV{RAYA_WINDOWS_KIT})
        set(RAYA_WINDOWS_KIT $ENV{RAYA_WINDOWS_KIT})
    endif()
    if(NOT RAYA_WINDOWS_KIT)
        # Where scripts/windows-kit puts it by default.
        if(DEFINED ENV{XDG_CACHE_HOME})
            set(raya_cache $ENV{XDG_CACHE_HOME})
        else()
            set(raya_cache $ENV{HOME}/.cache)
        endif()
        file(GLOB RAYA_WINDOWS_KIT LIST_DIRECTORIES true ${raya_cache}/tres-en-raya/qt-*-mingw)
        list(SORT RAYA_WINDOWS_KIT COMPARE NATURAL ORDER DESCENDING)
        list(POP_FRONT RAYA_WINDOWS_KIT raya_newest_kit)
        set(RAYA_WINDOWS_KIT "${raya_newest_kit}")
    endif()
    set(RAYA_WINDOWS_KIT "${RAYA_WINDOWS_KIT}" CACHE PATH "Qt for Windows (scripts/windows-kit)")
    if(NOT EXISTS "${RAYA_WINDOWS_KIT}/lib/cmake/Qt6/Qt6Config.cmake")
        message(FATAL_ERROR "No Qt kit for Windows in \"${RAYA_WINDOWS_KIT}\": pass "
                            "-DRAYA_WINDOWS_KIT=\"$(scripts/windows-kit)\" or set it in the environment")
    endif()
    list(APPEND CMAKE_FIND_ROOT_PATH ${RAYA_WINDOWS_KIT})
    list(APPEND CMAKE_PREFIX_PATH ${RAYA_WINDOWS_KIT})
    set(QT_HOST_PATH /usr CACHE PATH "")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()
