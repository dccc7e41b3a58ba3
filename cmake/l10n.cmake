# The texts that ship beside the program, in every language of po/LINGUAS: the desktop entry and
# the AppStream metainfo, merged with their translations by gettext's msgfmt, and the handbook
# and the manual page, translated by po4a. All of it lands in l10n/ of the build folder; the
# sources and catalogs are only read (scripts/update-po.sh refreshes the catalogs).
# Without msgfmt or po4a the files concerned stay English, and the build says so.
#
# Sets, for install.cmake:
#   VTRIX_LINGUAS                    the languages
#   VTRIX_DESKTOP_ENTRY, VTRIX_METAINFO   the files to install (merged, or the English sources)
#   VTRIX_HANDBOOK_LANGS             the languages whose handbook and manual page were made
#   VTRIX_CATALOGS                   the languages whose vantorix.mo was made (in VTRIX_CATALOG_DIR)
set(VTRIX_PO_DIR ${PROJECT_SOURCE_DIR}/po)
set(VTRIX_L10N_DIR ${PROJECT_BINARY_DIR}/l10n)
set(VTRIX_HANDBOOK ${PROJECT_SOURCE_DIR}/doc/handbook/handbook.html)
# The compiled catalogs of the build: share/locale/LANG/LC_MESSAGES/vantorix.mo, laid out as
# installed (see VTRIX_LOCALE_FROM_BINDIR in ui.cmake).
set(VTRIX_CATALOG_DIR ${PROJECT_BINARY_DIR}/share/locale)
set(VTRIX_CATALOGS)

file(READ ${VTRIX_PO_DIR}/LINGUAS linguas)
string(REGEX REPLACE "#[^\n]*" "" linguas "${linguas}")
string(REGEX MATCHALL "[^ \t\r\n]+" VTRIX_LINGUAS "${linguas}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VTRIX_PO_DIR}/LINGUAS)

find_program(VTRIX_MSGFMT msgfmt)
find_program(VTRIX_PO4A po4a)
set(l10n_outputs)

# Desktop entry and metainfo: msgfmt reads po/LINGUAS and each po/LANG.po itself.
set(program_catalogs ${VTRIX_LINGUAS})
list(TRANSFORM program_catalogs REPLACE "(.+)" "${VTRIX_PO_DIR}/\\1.po")
set(VTRIX_DESKTOP_ENTRY ${VTRIX_DESKTOP_DIR}/${VTRIX_APP_ID}.desktop)
set(VTRIX_METAINFO ${VTRIX_DESKTOP_DIR}/${VTRIX_APP_ID}.metainfo.xml)
if(VTRIX_MSGFMT)
  set(merged_entry ${VTRIX_L10N_DIR}/${VTRIX_APP_ID}.desktop)
  set(merged_metainfo ${VTRIX_L10N_DIR}/${VTRIX_APP_ID}.metainfo.xml)
  add_custom_command(OUTPUT ${merged_entry}
    COMMAND ${VTRIX_MSGFMT} --desktop --template=${VTRIX_DESKTOP_ENTRY} -d ${VTRIX_PO_DIR}
            -o ${merged_entry}
    DEPENDS ${VTRIX_DESKTOP_ENTRY} ${VTRIX_PO_DIR}/LINGUAS ${program_catalogs}
    COMMENT "Translating the desktop entry" VERBATIM)
  add_custom_command(OUTPUT ${merged_metainfo}
    COMMAND ${VTRIX_MSGFMT} --xml --template=${VTRIX_METAINFO} -d ${VTRIX_PO_DIR}
            -o ${merged_metainfo}
    DEPENDS ${VTRIX_METAINFO} ${VTRIX_PO_DIR}/LINGUAS ${program_catalogs}
    COMMENT "Translating the AppStream metainfo" VERBATIM)
  list(APPEND l10n_outputs ${merged_entry} ${merged_metainfo})
  # The game's own catalogs, where the installed program finds them (share/locale beside its
  # folder): the build's program finds the build's the same way.
  foreach(lang IN LISTS VTRIX_LINGUAS)
    set(mo ${VTRIX_CATALOG_DIR}/${lang}/LC_MESSAGES/vantorix.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VTRIX_CATALOG_DIR}/${lang}/LC_MESSAGES
      COMMAND ${VTRIX_MSGFMT} --check -o ${mo} ${VTRIX_PO_DIR}/${lang}.po
      DEPENDS ${VTRIX_PO_DIR}/${lang}.po
      COMMENT "Compiling the ${lang} catalog" VERBATIM)
    list(APPEND l10n_outputs ${mo})
    list(APPEND VTRIX_CATALOGS ${lang})
  endforeach()
  set(VTRIX_DESKTOP_ENTRY ${merged_entry})
  set(VTRIX_METAINFO ${merged_metainfo})
else()
  message(STATUS "msgfmt (gettext) not found: the game, its desktop entry and metainfo stay English")
endif()

# Handbook and manual page: one po4a run makes every language (a second or two).
set(VTRIX_HANDBOOK_LANGS)
if(VTRIX_PO4A)
  set(VTRIX_HANDBOOK_LANGS ${VTRIX_LINGUAS})
  set(doc_catalogs ${VTRIX_LINGUAS})
  list(TRANSFORM doc_catalogs REPLACE "(.+)" "${VTRIX_PO_DIR}/doc/\\1.po")
  set(doc_outputs)
  foreach(lang IN LISTS VTRIX_LINGUAS)
    list(APPEND doc_outputs ${VTRIX_L10N_DIR}/doc/handbook/${lang}/handbook.html
                            ${VTRIX_L10N_DIR}/doc/man/${lang}/vantorix.6)
  endforeach()
  list(JOIN VTRIX_LINGUAS " " langs)
  # --no-update: the catalogs are only read; --keep 0: a language short of texts still gets
  # its documents, English where it has no translation; --force: every output is written anew.
  add_custom_command(OUTPUT ${doc_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VTRIX_L10N_DIR}
    COMMAND ${VTRIX_PO4A} -q --no-update --force --keep 0 --variable "langs=${langs}"
            --srcdir ${PROJECT_SOURCE_DIR} --destdir ${VTRIX_L10N_DIR}
            ${VTRIX_PO_DIR}/doc/po4a.cfg
    DEPENDS ${VTRIX_HANDBOOK} ${PROJECT_SOURCE_DIR}/doc/vantorix.6 ${VTRIX_PO_DIR}/doc/po4a.cfg
            ${VTRIX_PO_DIR}/LINGUAS ${doc_catalogs}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Translating the handbook and the manual page" VERBATIM)
  list(APPEND l10n_outputs ${doc_outputs})
else()
  message(STATUS "po4a not found: the handbook and the manual page stay English")
endif()

add_custom_target(vantorix_l10n ALL DEPENDS ${l10n_outputs})

# The handbook travels inside the program as well, so that it is there wherever the program is
# (a system may leave out /usr/share/doc): :/handbook/handbook.html, :/handbook/LANG/handbook.html.
qt_add_resources(vtrix_ui vantorix_handbook PREFIX /handbook
                 BASE ${PROJECT_SOURCE_DIR}/doc/handbook FILES ${VTRIX_HANDBOOK})
if(VTRIX_HANDBOOK_LANGS)
  set(translated_handbooks ${VTRIX_HANDBOOK_LANGS})
  list(TRANSFORM translated_handbooks REPLACE "(.+)" "${VTRIX_L10N_DIR}/doc/handbook/\\1/handbook.html")
  qt_add_resources(vtrix_ui vantorix_handbook_translations PREFIX /handbook
                   BASE ${VTRIX_L10N_DIR}/doc/handbook FILES ${translated_handbooks})
endif()
