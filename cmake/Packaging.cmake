# Desktop integration and the Debian package: menu entry, AppStream metadata, icons at
# every hicolor size, the French manual page, copyright and changelog, and the CPack
# settings. tools/check_package.sh checks the result with lintian, appstreamcli and
# desktop-file-validate.
include(GNUInstallDirs)

# Directories made by the install rules are 0755 whatever the builder's umask, as Debian
# wants them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(VELMORA_APP_ID org.velmora.Velmora)
set(VELMORA_PACKAGING_DIR ${CMAKE_CURRENT_BINARY_DIR}/packaging)

install(FILES resources/${VELMORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${VELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Every icon size is rendered from the one drawing resources/velmora.svg.
find_program(VELMORA_RSVG_CONVERT rsvg-convert)
set(VELMORA_ICON_SIZES 16 32 48 64 128 256)
if(VELMORA_RSVG_CONVERT)
    set(icon_outputs)
    foreach(size IN LISTS VELMORA_ICON_SIZES)
        set(icon ${VELMORA_PACKAGING_DIR}/icons/${size}x${size}/${VELMORA_APP_ID}.png)
        add_custom_command(OUTPUT ${icon}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_PACKAGING_DIR}/icons/${size}x${size}
            COMMAND ${VELMORA_RSVG_CONVERT} -w ${size} -h ${size}
                    ${PROJECT_SOURCE_DIR}/resources/velmora.svg -o ${icon}
            DEPENDS ${PROJECT_SOURCE_DIR}/resources/velmora.svg
            VERBATIM)
        list(APPEND icon_outputs ${icon})
        install(FILES ${icon}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(velmora_icons ALL DEPENDS ${icon_outputs})
else()
    message(WARNING "rsvg-convert (librsvg2-bin) not found: only the scalable icon is installed")
endif()
install(FILES resources/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELMORA_APP_ID}.svg)

# Manual page and changelog compressed as Debian wants them: maximum compression and no
# name or time stamp, so that two builds give the same bytes.
find_program(VELMORA_GZIP gzip)
if(VELMORA_GZIP)
    set(man_page ${VELMORA_PACKAGING_DIR}/velmora.1.gz)
    set(changelog ${VELMORA_PACKAGING_DIR}/changelog.gz)
    add_custom_command(OUTPUT ${man_page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_PACKAGING_DIR}
        COMMAND ${VELMORA_GZIP} -n -9 -c ${PROJECT_SOURCE_DIR}/resources/velmora.1 > ${man_page}
        DEPENDS ${PROJECT_SOURCE_DIR}/resources/velmora.1)
    add_custom_command(OUTPUT ${changelog}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_PACKAGING_DIR}
        COMMAND ${VELMORA_GZIP} -n -9 -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
    add_custom_target(velmora_docs ALL DEPENDS ${man_page} ${changelog})
    # The program speaks only French, so its one manual page is French; it is also the
    # page `man velmora` shows in any other language.
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)
endif()
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME velmora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora-dev@users.noreply.velmora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Chemistry toolbox for students and laboratory chemists (French)")
file(READ ${PROJECT_SOURCE_DIR}/packaging/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_HOMEPAGE_URL "https://velmora.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binary itself (dpkg-shlibdeps); what it loads by name at
# run time is listed by hand: the Liberation fonts that stand in for the Windows fonts
# of the forms, and Qt's French texts for its own dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
