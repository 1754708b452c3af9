# What `cmake --install` puts where: the two programs, the demo documents, the desktop
# entry, the icons, the file types and the manual pages; and the Debian package CPack
# builds from the same rules (scripts/package.sh).
include(GNUInstallDirs)

install(TARGETS koltra koltra-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The programs find these relative to their own folder (../share/koltra).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/demo/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/koltra/demo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/koltra.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/koltra-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME koltra.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/koltra.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${KOLTRA_ICON_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(VERSION ${PROJECT_VERSION})
set(DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/koltra)
foreach(page koltra koltra-cli)
  configure_file(${PROJECT_SOURCE_DIR}/resources/linux/${page}.1 ${PROJECT_BINARY_DIR}/man/${page}.1
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/koltra)

# The Debian package: its dependencies are found from the programs' libraries
# (dpkg-shlibdeps), plus what they load at run time.
set(CPACK_PACKAGE_NAME koltra)
set(CPACK_PACKAGE_VENDOR "Koltra")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for reinforcement bar schedules (armeringsförteckningar)")
set(CPACK_PACKAGE_DESCRIPTION
    "Koltra edits reinforcement bar schedules: every row is checked against the shape catalogue\n"
    "and the bending rules, its cut length and weight computed, pages summed, kept in KTX and\n"
    "XML files, printed and written to PDF; welded meshes are designed beside them.")
set(CPACK_PACKAGE_CONTACT "Koltra developers <koltra@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
include(CPack)
