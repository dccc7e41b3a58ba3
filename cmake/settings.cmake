# The player's settings store in our own INI reader and writer, with its checked writes (shell/SettingsProfile.h):
# QtCore only, so that the headless simulator reads the same preferences as the game.
add_library(vtrix_settings STATIC
  ${PROJECT_SOURCE_DIR}/shell/SettingsProfile.cpp ${PROJECT_SOURCE_DIR}/shell/SettingsProfile.h
  ${PROJECT_SOURCE_DIR}/shell/IniFile.cpp ${PROJECT_SOURCE_DIR}/shell/IniFile.h
  ${PROJECT_SOURCE_DIR}/shell/SafeFile.cpp ${PROJECT_SOURCE_DIR}/shell/SafeFile.h
  ${PROJECT_SOURCE_DIR}/shell/FileLock.cpp ${PROJECT_SOURCE_DIR}/shell/FileLock.h
  ${PROJECT_SOURCE_DIR}/shell/UserFolders.cpp ${PROJECT_SOURCE_DIR}/shell/UserFolders.h)
target_include_directories(vtrix_settings PUBLIC ${PROJECT_SOURCE_DIR}/shell)
target_link_libraries(vtrix_settings PUBLIC vtrix_engine Qt6::Core)
target_compile_options(vtrix_settings PRIVATE ${VTRIX_WARNINGS})
target_compile_definitions(vtrix_settings PRIVATE QT_NO_KEYWORDS)
