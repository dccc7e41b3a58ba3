# vantorix-sim: its library called directly (strategies, runs, figures, options), and the
# program's command line run as a process.
if(EXISTS ${PROJECT_SOURCE_DIR}/tools/sim/CMakeLists.txt)
  file(GLOB VTRIX_SIM_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sim/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/sim/*.h)
  add_executable(vtrix_sim_tests ${VTRIX_SIM_TEST_SOURCES})
  target_link_libraries(vtrix_sim_tests PRIVATE vtrix_sim GTest::gtest GTest::gtest_main)
  target_compile_options(vtrix_sim_tests PRIVATE ${VTRIX_WARNINGS})
  set_target_properties(vtrix_sim_tests PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

  find_package(Qt6 QUIET COMPONENTS Core)
  if(Qt6Core_FOUND)
    # The program itself is built with QtCore (tools/sim); its tests need its path.
    add_dependencies(vtrix_sim_tests vantorix-sim)
    target_compile_definitions(vtrix_sim_tests PRIVATE
                               VTRIX_SIM_PROGRAM="$<TARGET_FILE:vantorix-sim>")
  endif()
  gtest_discover_tests(vtrix_sim_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endif()
