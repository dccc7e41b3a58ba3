# Screen tests: the Qt screens driven offscreen, every modal question answered through the
# seam in shell/Modal.h. Only built with the screens.
if(TARGET vtrix_ui)
  # Qt's own test module only for its key events: the tests still run under GoogleTest.
  find_package(Qt6 REQUIRED COMPONENTS Test)
  set(VTRIX_UI_TEST_SOURCES
    AboutSheetTest.cpp AccessibilityTest.cpp AmountDialogTest.cpp ChaseDialogTest.cpp Clipping.h
    Answering.h DialogScript.h DrugMarketTest.cpp EndedFromOutsideTest.cpp FileBytes.h FileTypeRegistrationTest.cpp
    ForeignFileTest.cpp FullDisk.h GameFileSafetyTest.cpp GameFileTest.cpp HandbookTest.cpp
    GameProcess.h GunShopFinancesTest.cpp HighScoresDialogTest.cpp HistoryWindowTest.cpp
    IniFileTest.cpp LanguageTest.cpp PseudoLanguage.h
    HostileStartTest.cpp KeepGameTest.cpp
    KeyboardPlayTest.cpp LayoutTest.cpp MainFrameTest.cpp MainScreenTest.cpp
    OptionsSheetTest.cpp PickerTest.cpp PicturesTest.cpp SafeFileTest.cpp SaveFailureTest.cpp
    ScreenFixture.h SettingsProfileTest.cpp SettingsSafetyTest.cpp SettingsStoreTest.cpp
    SettingsWaitTest.cpp
    SingleInstanceTest.cpp SoundTest.cpp TradeCommandsTest.cpp TradeFixture.h WindowFitTest.cpp
    main.cpp)
  list(TRANSFORM VTRIX_UI_TEST_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ui/)
  add_executable(vtrix_ui_tests ${VTRIX_UI_TEST_SOURCES})
  target_link_libraries(vtrix_ui_tests PRIVATE vtrix_ui GTest::gtest Qt6::Test Qt6::Charts)
  # The History window's module beside the test program, where the game looks for it first:
  # copied again whenever the module is rebuilt, not only when the test program is.
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/vantorix-history.so
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:vantorix-history>
            ${CMAKE_CURRENT_BINARY_DIR}/vantorix-history.so
    DEPENDS vantorix-history
    VERBATIM)
  add_custom_target(vtrix_ui_tests_history_module ALL
                    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/vantorix-history.so)
  add_dependencies(vtrix_ui_tests vtrix_ui_tests_history_module)
  target_include_directories(vtrix_ui_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/engine
                             ${CMAKE_CURRENT_SOURCE_DIR}/ui)
  target_compile_options(vtrix_ui_tests PRIVATE ${VTRIX_WARNINGS})
  list(JOIN VTRIX_HANDBOOK_LANGS "," handbook_langs)
  target_compile_definitions(vtrix_ui_tests PRIVATE QT_NO_KEYWORDS
    VTRIX_MIME_FILE="${PROJECT_SOURCE_DIR}/resources/desktop/org.norvessa.Vantorix.mime.xml"
    VTRIX_HANDBOOK_LANGS="${handbook_langs}")
  # The language tests' own small catalogs (Polish: three plural forms; Arabic: right to left),
  # laid out as gettext looks them up, and the game's own catalogs from the build.
  set(test_catalogs)
  foreach(lang pl ar)
    set(mo ${CMAKE_CURRENT_BINARY_DIR}/l10n/${lang}/LC_MESSAGES/vantorix.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/l10n/${lang}/LC_MESSAGES
      COMMAND msgfmt --check -o ${mo} ${CMAKE_CURRENT_SOURCE_DIR}/ui/l10n/${lang}.po
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/l10n/${lang}.po VERBATIM)
    list(APPEND test_catalogs ${mo})
  endforeach()
  add_custom_target(vtrix_ui_tests_catalogs DEPENDS ${test_catalogs})
  add_dependencies(vtrix_ui_tests vtrix_ui_tests_catalogs vantorix_l10n)
  # On the one file that reads it: the others keep the command line they share with every build.
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/ui/LanguageTest.cpp PROPERTIES
                              COMPILE_DEFINITIONS VTRIX_TEST_CATALOGS="${CMAKE_CURRENT_BINARY_DIR}/l10n")
  # The sounds beside the test program too, where the game looks for them first.
  add_custom_command(TARGET vtrix_ui_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:vtrix_ui_tests>/Sounds
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VTRIX_SOUND_FILES}
            $<TARGET_FILE_DIR:vtrix_ui_tests>/Sounds
    VERBATIM)
  # A library planted where a careless program would look for the History module: its code
  # leaves a mark when it is loaded (HostileStartTest).
  add_library(vtrix_planted_module MODULE ${CMAKE_CURRENT_SOURCE_DIR}/ui/PlantedModule.cpp)
  set_target_properties(vtrix_planted_module PROPERTIES PREFIX "" OUTPUT_NAME vantorix-history
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/planted)
  add_dependencies(vtrix_ui_tests vtrix_planted_module)
  target_compile_definitions(vtrix_ui_tests PRIVATE
                             VTRIX_PLANTED_MODULE="$<TARGET_FILE:vtrix_planted_module>")
  # The game itself, started by the tests of a second start.
  target_compile_definitions(vtrix_ui_tests PRIVATE VTRIX_GAME_PROGRAM="$<TARGET_FILE:vantorix>")
  add_dependencies(vtrix_ui_tests vantorix)
  # Tests of hangs (a FIFO, a lock nobody lets go) end at the timeout when they fail.
  gtest_discover_tests(vtrix_ui_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)

  # The layouts once more at twice the size, as on a high-density screen.
  add_test(NAME vtrix_ui_layouts_at_scale_2
           COMMAND vtrix_ui_tests --gtest_filter=Layout*)
  set_tests_properties(vtrix_ui_layouts_at_scale_2 PROPERTIES
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2" TIMEOUT 120)

  # Every window on a small and a large screen, at each common scale, light and dark: the
  # offscreen platform is given the screen (tests/ui/screens/), the test program the palette.
  foreach(screen 1024x768 1920x1080)
    foreach(scale 1 1.5 2)
      foreach(palette light dark)
        set(fit vtrix_ui_fit_${screen}_scale_${scale}_${palette})
        add_test(NAME ${fit} COMMAND vtrix_ui_tests --gtest_filter=WindowFit*:Layout*:History*)
        set_tests_properties(${fit} PROPERTIES TIMEOUT 120 ENVIRONMENT
          "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/${screen}.json;QT_SCALE_FACTOR=${scale};VTRIX_TEST_PALETTE=${palette}")
      endforeach()
    endforeach()
  endforeach()

  # Every window in a made-up language 40% longer than English (tests/ui/PseudoLanguage.h): no
  # text cut, no control pushed out of its window, on the small screen and at twice the size.
  foreach(run "1024x768;1" "1920x1080;2")
    list(GET run 0 screen)
    list(GET run 1 scale)
    set(fit vtrix_ui_fit_pseudo_language_${screen}_scale_${scale})
    add_test(NAME ${fit} COMMAND vtrix_ui_tests --gtest_filter=WindowFit*:Layout*)
    set_tests_properties(${fit} PROPERTIES TIMEOUT 120 ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/${screen}.json;QT_SCALE_FACTOR=${scale};VTRIX_TEST_LANGUAGE=pseudo")
  endforeach()

  # The program answers --version and refuses a seed that is not a number, without a display.
  add_test(NAME vantorix_version COMMAND vantorix --version)
  set_tests_properties(vantorix_version PROPERTIES PASS_REGULAR_EXPRESSION "Vantorix ${PROJECT_VERSION}"
                       TIMEOUT 30)
  add_test(NAME vantorix_bad_seed COMMAND vantorix --seed twelve)
  set_tests_properties(vantorix_bad_seed PROPERTIES
                       PASS_REGULAR_EXPRESSION "--seed needs a whole number" TIMEOUT 30
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANGUAGE=en")
  # The help and the command line's complaints in the player's language, as the catalogs have
  # them: German, and Arabic (right to left, which the terminal's help has no layout for).
  foreach(lang de ar)
    if(lang IN_LIST VTRIX_CATALOGS)
      add_test(NAME l10n_vantorix_terminal_${lang}
               COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/l10n/terminal-in-language.sh
                       $<TARGET_FILE:vantorix> ${lang} ${VTRIX_CATALOG_DIR})
      set_tests_properties(l10n_vantorix_terminal_${lang} PROPERTIES TIMEOUT 60)
    endif()
  endforeach()

  # The game (its benchmarks' build, which can ask for every sound and quit) and the screen
  # tests started and quit at once, right after asking for sounds, a few hundred times each:
  # none may fail to end by itself (tests/stress/).
  if(TARGET vantorix-bench)
    add_test(NAME stress_quit_while_sound_loads
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/stress/quit-while-sound-loads.sh
                     $<TARGET_FILE:vantorix-bench> $<TARGET_FILE:vtrix_ui_tests> 200)
    set_tests_properties(stress_quit_while_sound_loads PROPERTIES TIMEOUT 1500 LABELS stress)
  endif()
endif()

# A whole game played through the accessibility bus by a real screen-reader client.
if(TARGET vantorix)
  add_test(NAME vantorix_screen_reader
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/a11y/run-screen-reader-test.sh $<TARGET_FILE:vantorix>)
  set_tests_properties(vantorix_screen_reader PROPERTIES TIMEOUT 400 SKIP_RETURN_CODE 77)
  # The same game in German: every name the reader hears is looked up in the build's catalog.
  if("de" IN_LIST VTRIX_CATALOGS)
    add_test(NAME vantorix_screen_reader_de
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/a11y/run-screen-reader-test.sh $<TARGET_FILE:vantorix>
                     de ${VTRIX_CATALOG_DIR})
    set_tests_properties(vantorix_screen_reader_de PROPERTIES TIMEOUT 400 SKIP_RETURN_CODE 77)
  endif()
endif()

# The game on a desktop: a virtual X server with a window manager (openbox), the program started
# and played as a player does, with the keyboard and the window manager's own moves
# (tests/desktop/). Skipped where those tools are not installed.
if(TARGET vantorix)
  set(VTRIX_DESKTOP_TESTS
      "window_place 1024x768 2" "window_place 1920x1080 1.5" "keyboard_chase 1024x768 2"
      "keyboard_chase 1920x1080 1")
  foreach(run IN LISTS VTRIX_DESKTOP_TESTS)
    separate_arguments(run)
    list(GET run 0 script)
    list(GET run 1 screen)
    list(GET run 2 scale)
    add_test(NAME vantorix_desktop_${script}_${screen}_scale_${scale}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/run-desktop-test.sh $<TARGET_FILE:vantorix>
                     ${script}.py ${screen} ${scale})
    set_tests_properties(vantorix_desktop_${script}_${screen}_scale_${scale} PROPERTIES
                         TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS desktop)
  endforeach()
endif()

# The charts library is loaded with the History window, never at start-up.
if(TARGET vantorix)
  add_test(NAME vantorix_starts_without_charts
           COMMAND sh -c "! ldd \"$1\" | grep -i charts" sh $<TARGET_FILE:vantorix>)
  set_tests_properties(vantorix_starts_without_charts PROPERTIES TIMEOUT 30)
endif()

# The game a player runs carries no benchmark code: none of the benchmarks' options, outputs or
# symbols is in the program or its library, as 8-bit or as UTF-16 text (Qt's string literals);
# they live in vantorix-bench (bench/program/).
if(TARGET vantorix)
  add_test(NAME vantorix_carries_no_benchmark_code
           COMMAND sh -c "! { strings \"$1\" \"$2\"; strings -el \"$1\" \"$2\"; } | grep -iE 'bench|first-paint|jet-to-repaint|PaintCounter'"
                   sh $<TARGET_FILE:vantorix> $<TARGET_FILE:vtrix_ui>)
  set_tests_properties(vantorix_carries_no_benchmark_code PROPERTIES TIMEOUT 60)
endif()
