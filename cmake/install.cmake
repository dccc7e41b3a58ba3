# Desktop integration: everything `cmake --install` puts beside the program. Destinations are
# relative (GNUInstallDirs), so --prefix and DESTDIR both work.
set(VTRIX_APP_ID org.norvessa.Vantorix)
set(VTRIX_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)
include(${CMAKE_CURRENT_LIST_DIR}/l10n.cmake)

install(FILES ${VTRIX_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VTRIX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VTRIX_DESKTOP_DIR}/${VTRIX_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${VTRIX_APP_ID}.xml)

install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/vantorix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VTRIX_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
  set(png ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}x${size}/apps/vantorix.png)
  if(EXISTS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VTRIX_APP_ID}.png)
  endif()
endforeach()

# The system-wide databases are refreshed by the distribution's packaging triggers; for a
# plain `cmake --install` into a live prefix, refresh them when the tools are there and the
# prefix is not being staged.
install(CODE [[
  if(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
    find_program(VTRIX_UPDATE_MIME update-mime-database)
    find_program(VTRIX_UPDATE_DESKTOP update-desktop-database)
    find_program(VTRIX_GTK_ICON_CACHE gtk-update-icon-cache)
    set(share "${CMAKE_INSTALL_PREFIX}/share")
    if(VTRIX_UPDATE_MIME)
      execute_process(COMMAND "${VTRIX_UPDATE_MIME}" "${share}/mime" RESULT_VARIABLE r ERROR_QUIET)
    endif()
    if(VTRIX_UPDATE_DESKTOP)
      execute_process(COMMAND "${VTRIX_UPDATE_DESKTOP}" -q "${share}/applications" ERROR_QUIET)
    endif()
    if(VTRIX_GTK_ICON_CACHE)
      execute_process(COMMAND "${VTRIX_GTK_ICON_CACHE}" -q -t -f "${share}/icons/hicolor" ERROR_QUIET)
    endif()
  endif()
]])

install(FILES ${PROJECT_SOURCE_DIR}/doc/vantorix.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The game's catalogs, where gettext looks for them.
foreach(lang IN LISTS VTRIX_CATALOGS)
  install(FILES ${VTRIX_CATALOG_DIR}/${lang}/LC_MESSAGES/vantorix.mo
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()

# The handbook with the documentation, in the package's folder (GNUInstallDirs would name it
# after the project, "Vantorix", unless told otherwise), and the translated manual pages.
if(CMAKE_INSTALL_DOCDIR STREQUAL "${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME}")
  set(VTRIX_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantorix)
else()
  set(VTRIX_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${VTRIX_HANDBOOK} DESTINATION ${VTRIX_INSTALL_DOCDIR}/handbook)
foreach(lang IN LISTS VTRIX_HANDBOOK_LANGS)
  install(FILES ${VTRIX_L10N_DIR}/doc/handbook/${lang}/handbook.html
          DESTINATION ${VTRIX_INSTALL_DOCDIR}/handbook/${lang})
  install(FILES ${VTRIX_L10N_DIR}/doc/man/${lang}/vantorix.6
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man6)
endforeach()
