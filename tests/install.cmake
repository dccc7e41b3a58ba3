# The installed game as a desktop sees it: install into a scratch prefix, validate the desktop
# files, resolve a saved game's type, and start the installed program under Xvfb on a saved game.
if(TARGET vantorix)
  add_executable(vtrix_install_probe ${CMAKE_CURRENT_SOURCE_DIR}/install/InstallProbe.cpp)
  target_link_libraries(vtrix_install_probe PRIVATE vtrix_engine Qt6::Core)
  target_compile_options(vtrix_install_probe PRIVATE ${VTRIX_WARNINGS})

  add_test(NAME install_end_to_end
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/install-e2e.sh
                   ${PROJECT_BINARY_DIR} $<TARGET_FILE:vtrix_install_probe>)
  set_tests_properties(install_end_to_end PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
endif()
