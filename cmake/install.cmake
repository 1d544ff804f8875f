# Installing ndiscfg as a desktop program under the GNU directories of any prefix: the programs,
# the help file, the desktop entry with its icons, the MIME type of the driver's file, the
# AppStream metainfo, the manual pages and the bash completion. Nothing here names /usr; the package build chooses the prefix.
include(GNUInstallDirs)

# One id for the desktop entry, the metainfo, the icon and the main window's X11 class and
# Wayland app id, so that menus, docks and software centres put them together.
set(NDISCFG_DESKTOP_ID "org.ndiscfg.editor")
# The MIME type of the driver's file, which the desktop entry opens.
set(NDISCFG_MIME_TYPE "text/x-ndis-cfg")
# Where the project publishes itself and the pictures scripts/screenshots makes.
set(NDISCFG_HOMEPAGE "https://ndiscfg.org" CACHE STRING "The project's home page")
# The driver's configuration directory: an installed editor started without -d or $ZELMAR edits
# ndis.cfg there, as its own folder (PREFIX/bin) holds none. Run from the build tree's bin folder
# it keeps to that folder.
set(NDISCFG_DRIVER_DIR "/etc/ndis" CACHE PATH "The driver's configuration directory")
set(NDISCFG_SCREENSHOTS_URL "${NDISCFG_HOMEPAGE}/screenshots/${PROJECT_VERSION}"
    CACHE STRING "Where the screenshots named in the metainfo are published")

set(data ${PROJECT_SOURCE_DIR}/data)
set(generated ${PROJECT_BINARY_DIR}/data)
configure_file(${data}/ndiscfg.desktop.in ${generated}/${NDISCFG_DESKTOP_ID}.desktop @ONLY)
configure_file(${data}/ndiscfg.metainfo.xml.in ${generated}/${NDISCFG_DESKTOP_ID}.metainfo.xml
               @ONLY)
configure_file(${data}/ndiscfg.mime.xml.in ${generated}/mime/${NDISCFG_DESKTOP_ID}.xml @ONLY)

# Manual pages, compressed as Debian keeps them.
find_program(GZIP gzip REQUIRED)
set(manual_pages)
foreach(page ndiscfg.1 ndiscfg-cli.1)
  configure_file(${data}/man/${page}.in ${generated}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${generated}/man/${page}.gz
    COMMAND ${GZIP} -9nc ${generated}/man/${page} > ${generated}/man/${page}.gz
    DEPENDS ${generated}/man/${page} VERBATIM)
  list(APPEND manual_pages ${generated}/man/${page}.gz)
endforeach()
add_custom_target(ndiscfg_manual_pages ALL DEPENDS ${manual_pages})

install(TARGETS ndiscfg-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${data}/completion/ndiscfg-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
# For editors and pipelines that check a configuration kept as JSON before it is imported.
install(FILES ${data}/schema/ndiscfg-config.schema.json DESTINATION ${CMAKE_INSTALL_DATADIR}/ndiscfg)
# The licence and the history, where Debian keeps them: the copyright file as it stands, the
# changelog compressed.
add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND ${GZIP} -9nc ${data}/debian/changelog > ${generated}/changelog.gz
  DEPENDS ${data}/debian/changelog VERBATIM)
add_custom_target(ndiscfg_changelog ALL DEPENDS ${generated}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/examples/ndis.cfg
        ${data}/debian/copyright ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's picture, so that the installed README shows it too.
install(FILES ${PROJECT_SOURCE_DIR}/docs/main_window.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

if(TARGET ndiscfg)
  install(TARGETS ndiscfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The help viewer looks for its file beside the program (the build tree), then here.
  set(help_dir ${CMAKE_INSTALL_DATADIR}/ndiscfg)
  file(GLOB help_files ${PROJECT_SOURCE_DIR}/src/resources/help/kestrix*.hlp)
  install(FILES ${help_files} DESTINATION ${help_dir})
  file(RELATIVE_PATH help_from_program /${CMAKE_INSTALL_BINDIR} /${help_dir})
  target_compile_definitions(ndiscfg_platform PRIVATE
    NDISCFG_HELP_FROM_PROGRAM="${help_from_program}")
  # The administrator's save: the helper where programs for other programs go, and the polkit
  # action that lets pkexec start it, naming it by the path it is installed at.
  set(helper_dir ${CMAKE_INSTALL_LIBEXECDIR}/ndiscfg)
  install(TARGETS ndiscfg-save-helper RUNTIME DESTINATION ${helper_dir})
  file(RELATIVE_PATH helper_from_program /${CMAKE_INSTALL_BINDIR} /${helper_dir})
  target_compile_definitions(ndiscfg_platform PRIVATE
    NDISCFG_HELPER_FROM_PROGRAM="${helper_from_program}")
  # Made at install time, so that an install into any prefix names its own helper.
  install(CODE "
    set(helper \"\${CMAKE_INSTALL_PREFIX}/${helper_dir}/ndiscfg-save-helper\")
    configure_file(${data}/polkit/org.ndiscfg.editor.policy.in
                   ${generated}/polkit/org.ndiscfg.editor.policy @ONLY)")
  install(FILES ${generated}/polkit/org.ndiscfg.editor.policy
          DESTINATION ${CMAKE_INSTALL_DATADIR}/polkit-1/actions)
  target_compile_definitions(ndiscfg PRIVATE NDISCFG_DESKTOP_ID="${NDISCFG_DESKTOP_ID}")
  target_compile_definitions(ndiscfg_app PRIVATE
    NDISCFG_BUILD_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    NDISCFG_DRIVER_DIR="${NDISCFG_DRIVER_DIR}")

  install(FILES ${generated}/${NDISCFG_DESKTOP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${generated}/${NDISCFG_DESKTOP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The package's MIME database and the desktop's list of editors by type are brought up to
  # date by the triggers of shared-mime-info and desktop-file-utils.
  install(FILES ${generated}/mime/${NDISCFG_DESKTOP_ID}.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  set(icons ${PROJECT_SOURCE_DIR}/src/resources/icons/desktop)
  foreach(size 16 32 48 64 128)
    install(FILES ${icons}/ndiscfg_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${NDISCFG_DESKTOP_ID}.png)
  endforeach()
  install(FILES ${icons}/ndiscfg.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${NDISCFG_DESKTOP_ID}.svg)
endif()
