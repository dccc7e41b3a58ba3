# The Qt screens: the static library vtrix_ui (shell/ and dialogs/) and the program vantorix.
find_package(Qt6 REQUIRED COMPONENTS Core Widgets Multimedia Network)

# Where the installed game keeps its read-only data, relative to the prefix. Distributions that
# file games apart (Debian: share/games/vantorix) set it; the program looks there for its sounds.
set(VTRIX_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/vantorix" CACHE STRING
    "Folder of the game's installed data, relative to the install prefix")
cmake_path(ABSOLUTE_PATH VTRIX_INSTALL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           NORMALIZE OUTPUT_VARIABLE VTRIX_INSTALL_FULL_DATADIR)

set(VTRIX_SHELL_SOURCES
  AboutSheet.cpp AboutSheet.h
  FileTypeRegistration.cpp FileTypeRegistration.h
  HandbookWnd.cpp HandbookWnd.h
  HistoryLoader.cpp HistoryWnd.h
  Language.cpp Language.h
  MainFrame.cpp MainFrame.h MainFrameSheets.cpp
  Modal.cpp Modal.h
  OptionsSheet.cpp OptionsSheet.h
  PageAbout.cpp PageAbout.h PageAboutGeneral.ui PageAboutGraphics.ui PageAboutSource.ui
  PageConfigCops.cpp PageConfigCops.h PageConfigCops.ui
  PageConfigDrugs.cpp PageConfigDrugs.h PageConfigDrugs.ui
  PageConfigGame.cpp PageConfigGame.h PageConfigGame.ui
  PageConfigPage.h
  PreferenceControls.h
  Pictures.cpp Pictures.h
  ProcessEnd.cpp ProcessEnd.h
  SettingsStored.cpp SettingsStored.h
  SignalWatch.cpp SignalWatch.h
  SingleInstance.cpp SingleInstance.h
  Sound.cpp Sound.h
  SplashWnd.cpp SplashWnd.h
  VTrixApp.cpp VTrixApp.h
  VTrixView.cpp VTrixView.h VTrixView.ui VTrixViewFiles.cpp VTrixViewTrade.cpp
  WindowFit.cpp WindowFit.h)
list(TRANSFORM VTRIX_SHELL_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/shell/)
set(VTRIX_DIALOG_SOURCES
  AmountDlg.cpp AmountDlg.h AmountDlg.ui SellDlg.ui
  BuySellDlg.cpp BuySellDlg.h BuySellDlg.ui
  CopChaseDlg.cpp CopChaseDlg.h CopChaseDlg.ui
  DistrictPicker.cpp DistrictPicker.h
  DragDropHelper.cpp DragDropHelper.h
  FinancesDlg.cpp FinancesDlg.h FinancesDlg.ui
  GunShopDlg.cpp GunShopDlg.h GunShopDlg.ui
  HighScoresDlg.cpp HighScoresDlg.h HighScoresDlg.ui
  InitOnShowDialog.h
  JetDlg.cpp JetDlg.h JetDlg.ui
  NewGameDlg.cpp NewGameDlg.h NewGameDlg.ui
  PlayerNameDlg.cpp PlayerNameDlg.h PlayerNameDlg.ui
  ReportList.cpp ReportList.h
  TextColours.cpp TextColours.h)
list(TRANSFORM VTRIX_DIALOG_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/dialogs/)

add_library(vtrix_ui STATIC ${VTRIX_SHELL_SOURCES} ${VTRIX_DIALOG_SOURCES}
            ${PROJECT_SOURCE_DIR}/resources/vantorix.qrc)
set_target_properties(vtrix_ui PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON AUTOUIC_SEARCH_PATHS
                      "${PROJECT_SOURCE_DIR}/shell;${PROJECT_SOURCE_DIR}/dialogs")
target_include_directories(vtrix_ui PUBLIC ${PROJECT_SOURCE_DIR}/shell ${PROJECT_SOURCE_DIR}/dialogs)
target_link_libraries(vtrix_ui PUBLIC vtrix_engine vtrix_settings Qt6::Widgets Qt6::Multimedia
                      Qt6::Network ${CMAKE_DL_LIBS})
target_compile_options(vtrix_ui PRIVATE ${VTRIX_WARNINGS})
target_compile_definitions(vtrix_ui PRIVATE
  VTRIX_VERSION="${PROJECT_VERSION}"
  VTRIX_SOUNDS_INSTALL_DIR="${VTRIX_INSTALL_FULL_DATADIR}/Sounds"
  QT_NO_KEYWORDS)

add_executable(vantorix ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(vantorix PRIVATE vtrix_ui)
target_compile_options(vantorix PRIVATE ${VTRIX_WARNINGS})
set_target_properties(vantorix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/app)

# The sounds sit in Sounds/ beside the program, where the game looks first.
set(VTRIX_SOUND_FILES CashReg.wav Clap.wav CopChase.wav Hospital.wav Store.wav dump.wav jaildoor.wav)
list(TRANSFORM VTRIX_SOUND_FILES PREPEND ${PROJECT_SOURCE_DIR}/resources/sounds/)
add_custom_command(TARGET vantorix POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:vantorix>/Sounds
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VTRIX_SOUND_FILES} $<TARGET_FILE_DIR:vantorix>/Sounds
  VERBATIM)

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
  VTRIX_HISTORY_INSTALL_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/vantorix"
  VTRIX_HISTORY_MODULE="$<TARGET_FILE_NAME:vantorix-history>")

# The catalogs: share/locale reached from the program's folder, in the build as installed;
# else the folder they were installed to.
file(RELATIVE_PATH VTRIX_LOCALE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LOCALEDIR})
target_compile_definitions(vtrix_ui PRIVATE
  VTRIX_LOCALE_FROM_BINDIR="${VTRIX_LOCALE_FROM_BINDIR}"
  VTRIX_LOCALE_INSTALL_DIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")

install(TARGETS vantorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vantorix-history LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vantorix)
install(FILES ${VTRIX_SOUND_FILES} DESTINATION ${VTRIX_INSTALL_DATADIR}/Sounds)
