# SPDX-License-Identifier: MIT
# Installing on Linux where desktops, software centres and man look: the program, its desktop entry,
# icons and AppStream data under one id, the manual page, and the copyright and changelog files that
# Debian asks of a package. The .deb moves the program to /usr/games (packaging/debian/games.cmake).
install(TARGETS tres-en-raya RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(packaging/tres-en-raya.desktop.in ${RAYA_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${RAYA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/tres-en-raya.metainfo.xml.in ${RAYA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${RAYA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/tres-en-raya.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${RAYA_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
    install(FILES packaging/icons/tres-en-raya-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${RAYA_APP_ID}.png)
endforeach()

# The changelog's date in the form Debian's changelog takes ("Wed, 16 Dec 2026 00:00:00 +0000"),
# from RAYA_RELEASE_DATE.
if(NOT RAYA_RELEASE_DATE MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
    message(FATAL_ERROR "RAYA_RELEASE_DATE is \"${RAYA_RELEASE_DATE}\", not a date as YYYY-MM-DD")
endif()
execute_process(COMMAND date -u -R -d ${RAYA_RELEASE_DATE}
                OUTPUT_VARIABLE RAYA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE raya_date_status)
if(NOT raya_date_status EQUAL 0)
    message(FATAL_ERROR "RAYA_RELEASE_DATE ${RAYA_RELEASE_DATE} is no day of the calendar")
endif()

# The manual page and the changelog go compressed, as man and Debian expect; -n leaves the time and
# name out of the header, so the same sources give the same bytes.
configure_file(packaging/tres-en-raya.6.in tres-en-raya.6 @ONLY)
configure_file(packaging/debian/changelog.in changelog @ONLY)
set(raya_man_page ${CMAKE_CURRENT_BINARY_DIR}/tres-en-raya.6.gz)
set(raya_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${raya_man_page} ${raya_changelog}
                   COMMAND gzip -9nkf tres-en-raya.6 changelog
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/tres-en-raya.6
                           ${CMAKE_CURRENT_BINARY_DIR}/changelog
                   WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
add_custom_target(raya_docs ALL DEPENDS ${raya_man_page} ${raya_changelog})
# Part of the game's target too, so that a build of that target alone (scripts/run) installs.
add_dependencies(tres-en-raya raya_docs)
install(FILES ${raya_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(raya_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tres-en-raya)
install(FILES packaging/debian/copyright ${raya_changelog} DESTINATION ${raya_doc_dir})
