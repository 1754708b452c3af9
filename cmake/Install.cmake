# What `cmake --install` puts where: the two programs (and koltra-cli's full program),
# the demo documents, the desktop entry, the icons, the file types, the manual pages, the
# bash completion and the package's copyright and changelog; and the Debian package CPack
# builds from the same rules (scripts/package.sh).
include(GNUInstallDirs)

install(TARGETS koltra koltra-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# koltra-cli with every command, which koltra-cli runs for those of heavy libraries (pdf,
# tags, xlsx), found relative to its own folder; not a command of the user's path.
install(TARGETS koltra-cli-full RUNTIME DESTINATION ${KOLTRA_FULL_PROGRAM_FOLDER})
# The programs find these relative to their own folder (../share/koltra).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/demo/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/koltra/demo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/koltra.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/koltra-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME koltra.xml)
# bash loads a command's completion on first use from this folder, by the command's name.
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/koltra-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME koltra-cli)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/koltra.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${KOLTRA_ICON_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Manual pages and the changelog go gzipped (gzip -9n), as Debian wants them. The pages
# name the folder of the demo documents, which only the installation decides
# (`cmake --install --prefix`, the package's /usr), so they are filled in and compressed
# then, from the prefix of that installation.
function(koltra_install_gzipped source destination)
  cmake_parse_arguments(arg "FILL_IN" "" "" ${ARGN})
  get_filename_component(name ${source} NAME)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
    set(datadir "${CMAKE_INSTALL_DATADIR}/koltra")
  else()
    set(datadir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/koltra")
  endif()
  if(IS_ABSOLUTE "${destination}")
    set(folder "${destination}")
  else()
    set(folder "\${CMAKE_INSTALL_PREFIX}/${destination}")
  endif()
  set(staged "${PROJECT_BINARY_DIR}/gzipped/${name}")
  if(arg_FILL_IN)
    set(copy_mode "@ONLY")
  else()
    set(copy_mode "COPYONLY")
  endif()
  install(
    CODE "block()
          set(VERSION \"${PROJECT_VERSION}\")
          set(DATADIR \"${datadir}\")
          configure_file(\"${source}\" \"${staged}\" ${copy_mode})
          execute_process(COMMAND gzip -9n -c \"${staged}\" OUTPUT_FILE \"${staged}.gz\"
                          RESULT_VARIABLE gzip_status)
          if(NOT gzip_status EQUAL 0)
            message(FATAL_ERROR \"gzip ${name}: \${gzip_status}\")
          endif()
          file(INSTALL \"${staged}.gz\" DESTINATION \"${folder}\")
          endblock()")
endfunction()

foreach(page koltra koltra-cli)
  koltra_install_gzipped(${PROJECT_SOURCE_DIR}/resources/linux/${page}.1 ${CMAKE_INSTALL_MANDIR}/man1
                         FILL_IN)
endforeach()
koltra_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_INSTALL_DATADIR}/doc/koltra)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/koltra)

# The Debian package: its dependencies are found from the programs' libraries
# (dpkg-shlibdeps), plus what they load at run time.
set(CPACK_PACKAGE_NAME koltra)
set(CPACK_PACKAGE_VENDOR "Koltra")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for reinforcement bar schedules (armeringsförteckningar)")
# One string: separate quoted strings would join into a list with ";". The lines stay
# within the 80 columns a package description may take.
set(CPACK_PACKAGE_DESCRIPTION
    "Koltra edits reinforcement bar schedules: every row is checked against the
shape catalogue and the bending rules, its cut length and weight computed,
pages summed, kept in KTX and XML files, printed and written to PDF; welded
meshes are designed beside them.")
set(KOLTRA_PACKAGE_MAINTAINER "Koltra <koltra@koltra.se>"
    CACHE STRING "Maintainer of the Debian package: name and mail address")
set(CPACK_PACKAGE_CONTACT "${KOLTRA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOLTRA_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
include(CPack)
