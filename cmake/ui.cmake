# The Qt screens: the static library vtrix_ui (shell/ and dialogs/) and the program vantorix.
# Sources are globbed so that a new dialog only needs its files dropped in place.
find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia Network)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)

file(GLOB VTRIX_UI_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/shell/*.cpp ${PROJECT_SOURCE_DIR}/shell/*.h ${PROJECT_SOURCE_DIR}/shell/*.ui
     ${PROJECT_SOURCE_DIR}/dialogs/*.cpp ${PROJECT_SOURCE_DIR}/dialogs/*.h
     ${PROJECT_SOURCE_DIR}/dialogs/*.ui)
set(VTRIX_UI_QRC ${PROJECT_SOURCE_DIR}/resources/vantorix.qrc)
if(EXISTS ${VTRIX_UI_QRC})
  list(APPEND VTRIX_UI_SOURCES ${VTRIX_UI_QRC})
  # Re-run configure when the resource list appears or changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VTRIX_UI_QRC})
else()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources)
endif()

# Where the installed game keeps its read-only data, relative to the prefix. Distributions that
# file games apart (Debian: share/games/vantorix) set it; the program looks there for its sounds.
set(VTRIX_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/vantorix" CACHE STRING
    "Folder of the game's installed data, relative to the install prefix")
cmake_path(ABSOLUTE_PATH VTRIX_INSTALL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           NORMALIZE OUTPUT_VARIABLE VTRIX_INSTALL_FULL_DATADIR)

add_library(vtrix_ui STATIC ${VTRIX_UI_SOURCES})
set_target_properties(vtrix_ui PROPERTIES AUTOUIC_SEARCH_PATHS
                      "${PROJECT_SOURCE_DIR}/shell;${PROJECT_SOURCE_DIR}/dialogs")
target_include_directories(vtrix_ui PUBLIC ${PROJECT_SOURCE_DIR}/shell ${PROJECT_SOURCE_DIR}/dialogs)
target_link_libraries(vtrix_ui PUBLIC vtrix_engine Qt6::Widgets Qt6::Multimedia Qt6::Network ${CMAKE_DL_LIBS})
target_compile_options(vtrix_ui PRIVATE ${VTRIX_WARNINGS})
target_compile_definitions(vtrix_ui PRIVATE
  VTRIX_VERSION="${PROJECT_VERSION}"
  VTRIX_SOUNDS_INSTALL_DIR="${VTRIX_INSTALL_FULL_DATADIR}/Sounds"
  QT_NO_KEYWORDS)
# Resources compiled into a static library are only linked in when something refers to them:
# the start-up calls Q_INIT_RESOURCE when the resource list exists.
if(EXISTS ${VTRIX_UI_QRC})
  target_compile_definitions(vtrix_ui PRIVATE VTRIX_HAVE_RESOURCES)
endif()

add_executable(vantorix ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(vantorix PRIVATE vtrix_ui)
target_compile_options(vantorix PRIVATE ${VTRIX_WARNINGS})
set_target_properties(vantorix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/app)

# The sounds sit in Sounds/ beside the program, where the game looks first.
file(GLOB VTRIX_SOUND_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/sounds/*.wav)
if(VTRIX_SOUND_FILES)
  add_custom_command(TARGET vantorix POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:vantorix>/Sounds
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VTRIX_SOUND_FILES} $<TARGET_FILE_DIR:vantorix>/Sounds
    VERBATIM)
endif()

# The History window's charts live in a module that the game loads only when the window is
# first shown: linking the charts library into the program costs every start-up its loading.
find_package(Qt6 REQUIRED COMPONENTS Charts)
add_library(vantorix-history MODULE ${PROJECT_SOURCE_DIR}/history/HistoryChartsWnd.cpp)
set_target_properties(vantorix-history PROPERTIES PREFIX ""
                      LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/app)
target_include_directories(vantorix-history PRIVATE ${PROJECT_SOURCE_DIR}/shell
                           ${PROJECT_SOURCE_DIR}/engine)
target_link_libraries(vantorix-history PRIVATE Qt6::Widgets Qt6::Charts)
target_compile_options(vantorix-history PRIVATE ${VTRIX_WARNINGS})
target_compile_definitions(vantorix-history PRIVATE QT_NO_KEYWORDS)
add_dependencies(vantorix vantorix-history)
# Found beside the program in the build, and from the installed program by the path from its
# folder to the module's, so that an install under any prefix finds its own module.
file(RELATIVE_PATH VTRIX_HISTORY_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/vantorix)
target_compile_definitions(vtrix_ui PRIVATE
  VTRIX_HISTORY_FROM_BINDIR="${VTRIX_HISTORY_FROM_BINDIR}"
  VTRIX_HISTORY_INSTALL_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/vantorix")

install(TARGETS vantorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vantorix-history LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vantorix)
if(VTRIX_SOUND_FILES)
  install(FILES ${VTRIX_SOUND_FILES} DESTINATION ${VTRIX_INSTALL_DATADIR}/Sounds)
endif()
