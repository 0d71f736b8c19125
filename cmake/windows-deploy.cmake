# SPDX-License-Identifier: MIT
# Installing the cross-built program as a folder that runs on Windows without Qt or MinGW: the
# executable, the DLLs it imports (read from its PE imports with MinGW's objdump, so the list never
# goes stale) and the plugins Qt loads by name at run time, which no import table shows.
#
# Only the Windows platform plugin is needed. The game paints its own buttons, so Qt's built-in
# Windows style serves as well as the Vista style plugin; icons are PNG in the resources, and PNG is
# built into QtGui, so no image format plugin either.
set(raya_qt_plugins platforms/qwindows.dll)

# Where the MinGW runtime DLLs are: asked from the compiler rather than from a version in a path.
set(raya_dll_dirs ${RAYA_WINDOWS_KIT}/bin)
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
    get_filename_component(raya_plugin_dir ${plugin} DIRECTORY)
    install(FILES ${RAYA_WINDOWS_KIT}/plugins/${plugin}
            DESTINATION ${CMAKE_INSTALL_BINDIR}/${raya_plugin_dir})
    list(APPEND raya_plugin_files ${RAYA_WINDOWS_KIT}/plugins/${plugin})
endforeach()

install(CODE "
    set(raya_executable [[$<TARGET_FILE:tres-en-raya>]])
    set(raya_plugin_files [[${raya_plugin_files}]])
    set(raya_dll_dirs [[${raya_dll_dirs}]])
    set(raya_bin_dir [[${CMAKE_INSTALL_BINDIR}]])
    set(raya_strip [[${CMAKE_STRIP}]])
    set(links [[${CMAKE_CURRENT_BINARY_DIR}/raya-dll-links]])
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
    foreach(link IN LISTS resolved)
        file(REAL_PATH "${link}" dll)
        file(INSTALL "${dll}" DESTINATION "${destination}")
        # Debug symbols of the MinGW runtime would double the folder's size.
        get_filename_component(name "${dll}" NAME)
        execute_process(COMMAND ${raya_strip} --strip-unneeded "$ENV{DESTDIR}${destination}/${name}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
]])
