# The program and the screen tests started and quit at once, right after asking for sounds, a few
# hundred times each: none may fail to end by itself (tests/stress/quit-while-sound-loads.sh).
if(TARGET vantorix AND TARGET vtrix_ui_tests)
  add_test(NAME stress_quit_while_sound_loads
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/stress/quit-while-sound-loads.sh
                   $<TARGET_FILE:vantorix> $<TARGET_FILE:vtrix_ui_tests> 200)
  set_tests_properties(stress_quit_while_sound_loads PROPERTIES TIMEOUT 1500 LABELS stress)
endif()
