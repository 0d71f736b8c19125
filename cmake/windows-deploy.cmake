# SPDX-License-Identifier: MIT
# Installing the cross-built program as a folder that runs on Windows without Qt or MinGW: the
# executable, the DLLs it imports (read from its PE imports with MinGW's objdump, so the list never
# goes stale) and the plugins Qt loads by name at run time, which no import table shows. Everything
# here comes from the compiler and Qt's imported targets, so it works with any cross toolchain file
# (the `windows` preset's, or Qt's qt.toolchain.cmake chain-loading a MinGW-w64 one). Beside them
# go the game's LICENSE and NOTICES.txt, the licences of the DLLs that were found.
#
# Only the Windows platform plugin is needed. The game paints its own buttons, so Qt's built-in
# Windows style serves as well as the Vista style plugin; icons are PNG in the resources, and PNG is
# built into QtGui, so no image format plugin either.
set(raya_qt_plugins Qt6::QWindowsIntegrationPlugin)

# The dependency scan reads PE import tables with MinGW's objdump, and the DLLs are stripped with
# MinGW's strip. CMake finds both beside the compiler, under its prefix (x86_64-w64-mingw32-), for
# whichever toolchain file named the compiler.
foreach(tool CMAKE_OBJDUMP CMAKE_STRIP)
    if(NOT ${tool})
        message(FATAL_ERROR "${tool} is not set: installing for Windows needs MinGW's binutils "
                            "beside the compiler ${CMAKE_CXX_COMPILER}")
    endif()
endforeach()

# Where the MinGW runtime DLLs are: asked from the compiler rather than from a version in a path.
# Qt's DLLs are beside Qt6Core.dll.
set(raya_dll_dirs $<TARGET_FILE_DIR:Qt6::Core>)
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE raya_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(raya_dll_dir "${raya_dll}" DIRECTORY)
    get_filename_component(raya_dll_dir "${raya_dll_dir}" ABSOLUTE)
    list(APPEND raya_dll_dirs ${raya_dll_dir})
endforeach()

install(TARGETS tres-en-raya RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(raya_plugin_files)
foreach(plugin IN LISTS raya_qt_plugins)
    # platforms/qwindows.dll goes to platforms/ beside the program, where Qt looks for it.
    get_target_property(raya_plugin_type ${plugin} QT_PLUGIN_TYPE)
    if(NOT raya_plugin_type)
        message(FATAL_ERROR "${plugin} names no plugin type (QT_PLUGIN_TYPE); is it Qt's?")
    endif()
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${CMAKE_INSTALL_BINDIR}/${raya_plugin_type})
    list(APPEND raya_plugin_files $<TARGET_FILE:${plugin}>)
endforeach()

install(CODE "
    set(raya_executable [[$<TARGET_FILE:tres-en-raya>]])
    set(raya_plugin_files [[${raya_plugin_files}]])
    set(raya_dll_dirs [[${raya_dll_dirs}]])
    set(raya_bin_dir [[${CMAKE_INSTALL_BINDIR}]])
    set(raya_strip [[${CMAKE_STRIP}]])
    set(links [[${CMAKE_CURRENT_BINARY_DIR}/raya-dll-links]])
    set(raya_make_notices [[${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/make-notices]])
    set(raya_qt_prefix [[$<TARGET_FILE_DIR:Qt6::Core>/..]])
    # A Windows executable scanned on Linux: CMake would otherwise take the host's platform.
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND [[${CMAKE_OBJDUMP}]])
")
install(CODE [[
    # CMake matches Windows DLL names in lower case, as Windows does; on Linux the files keep theirs
    # (Qt6Core.dll), so the search goes through lower-case links to them.
    file(REMOVE_RECURSE "${links}")
    file(MAKE_DIRECTORY "${links}")
    foreach(dir IN LISTS raya_dll_dirs)
        file(GLOB dlls "${dir}/*.dll")
        foreach(dll IN LISTS dlls)
            get_filename_component(name "${dll}" NAME)
            string(TOLOWER "${name}" lower)
            if(NOT EXISTS "${links}/${lower}")
                file(CREATE_LINK "${dll}" "${links}/${lower}" SYMBOLIC)
            endif()
        endforeach()
    endforeach()
    # What is not found there is Windows' own (kernel32, user32, ...).
    file(GET_RUNTIME_DEPENDENCIES
         EXECUTABLES ${raya_executable}
         LIBRARIES ${raya_plugin_files}
         DIRECTORIES "${links}"
         RESOLVED_DEPENDENCIES_VAR resolved
         UNRESOLVED_DEPENDENCIES_VAR system)
    set(destination "${CMAKE_INSTALL_PREFIX}/${raya_bin_dir}")
    set(shipped ${raya_plugin_files})
    foreach(link IN LISTS resolved)
        file(REAL_PATH "${link}" dll)
        list(APPEND shipped "${dll}")
        file(INSTALL "${dll}" DESTINATION "${destination}")
        # Debug symbols of the MinGW runtime would double the folder's size.
        get_filename_component(name "${dll}" NAME)
        execute_process(COMMAND ${raya_strip} --strip-unneeded "$ENV{DESTDIR}${destination}/${name}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    # What the DLLs are and their licences, read from Debian's copyright files of what ships.
    message(STATUS "Writing: ${destination}/NOTICES.txt")
    execute_process(COMMAND "${raya_make_notices}" "$ENV{DESTDIR}${destination}/NOTICES.txt"
                            "${raya_qt_prefix}" ${shipped}
                    COMMAND_ERROR_IS_FATAL ANY)
]])
# The game's own licence beside the notices of the libraries.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR})
