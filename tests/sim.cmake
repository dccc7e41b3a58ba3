# vantorix-sim: its library called directly (strategies, runs, figures, options, and the trading
# the players without screens share), and the program's command line run as a process.
add_executable(vtrix_sim_tests sim/OptionsTest.cpp sim/ProgramTest.cpp sim/ReportTest.cpp
               sim/RunTest.cpp sim/TradingTest.cpp)
target_link_libraries(vtrix_sim_tests PRIVATE vtrix_sim GTest::gtest GTest::gtest_main)
target_compile_options(vtrix_sim_tests PRIVATE ${VTRIX_WARNINGS})
if(TARGET vantorix-sim)
  add_dependencies(vtrix_sim_tests vantorix-sim)
  target_compile_definitions(vtrix_sim_tests PRIVATE VTRIX_SIM_PROGRAM="$<TARGET_FILE:vantorix-sim>")
endif()
gtest_discover_tests(vtrix_sim_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
