# Windows: the program keeps everything beside itself (help, starter records, Qt's French
# texts), so an install is one folder; the `installer` target packs it with NSIS into
# velmora-<version>-setup.exe in the build folder.

install(TARGETS velmora RUNTIME DESTINATION .)
install(DIRECTORY resources/helpfiles DESTINATION .)
install(FILES ${VELMORA_STARTER_FILES} DESTINATION starter)
install(FILES ${VELMORA_QTBASE_FR} DESTINATION translations)
install(FILES COPYING DESTINATION . RENAME COPYING.txt)
install(FILES ${PROJECT_BINARY_DIR}/app/windows/velmora.ico DESTINATION .)

find_program(VELMORA_MAKENSIS makensis)
if(VELMORA_MAKENSIS)
    # The starter record files, by their declared names (cmake/RecordFiles.cmake): what
    # the installer puts in starter\ and the uninstaller removes, as two files of NSIS
    # lines that velmora.nsi includes.
    set(starter_install)
    set(starter_uninstall)
    foreach(name IN LISTS VELMORA_RECORD_FILES)
        string(APPEND starter_install
            "    File \"\${STAGE}\\starter\\${name}\"\n"
            "    SetFileAttributes \"$INSTDIR\\starter\\${name}\" READONLY\n")
        string(APPEND starter_uninstall
            "    SetFileAttributes \"$INSTDIR\\starter\\${name}\" NORMAL\n"
            "    Delete \"$INSTDIR\\starter\\${name}\"\n")
    endforeach()
    set(starter_install_nsh ${PROJECT_BINARY_DIR}/starter-install.nsh)
    set(starter_uninstall_nsh ${PROJECT_BINARY_DIR}/starter-uninstall.nsh)
    file(CONFIGURE OUTPUT ${starter_install_nsh} CONTENT "${starter_install}" @ONLY)
    file(CONFIGURE OUTPUT ${starter_uninstall_nsh} CONTENT "${starter_uninstall}" @ONLY)

    set(stage ${PROJECT_BINARY_DIR}/installer-stage)
    set(VELMORA_SETUP ${PROJECT_BINARY_DIR}/velmora-${PROJECT_VERSION}-setup.exe)
    add_custom_command(OUTPUT ${VELMORA_SETUP}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
        COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${stage} --strip
        COMMAND ${VELMORA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage}
                -DOUTFILE=${VELMORA_SETUP} -DSTARTER_INSTALL=${starter_install_nsh}
                -DSTARTER_UNINSTALL=${starter_uninstall_nsh}
                ${PROJECT_SOURCE_DIR}/packaging/windows/velmora.nsi
        DEPENDS velmora refdata_starter ${PROJECT_SOURCE_DIR}/packaging/windows/velmora.nsi
                ${starter_install_nsh} ${starter_uninstall_nsh}
                ${PROJECT_SOURCE_DIR}/resources/helpfiles/aide.htm
        COMMENT "Windows installer ${VELMORA_SETUP}"
        VERBATIM)
    add_custom_target(installer DEPENDS ${VELMORA_SETUP})
else()
    message(STATUS "makensis (Debian's nsis) not found: no Windows installer")
endif()
