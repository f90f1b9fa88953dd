# The settings store and the decimal conversions of the dialog's fields.
torvane_add_test(tst_NumberText
    SOURCES tst_NumberText.cpp
    LIBRARIES torvane_platform Qt6::Test)

torvane_add_test(tst_ProfileStore
    SOURCES tst_ProfileStore.cpp
    LIBRARIES torvane_platform Qt6::Test)
target_compile_definitions(tst_ProfileStore PRIVATE
    TORVANE_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")

# Runs the store in processes of their own, side by side or in an environment of their own.
add_executable(torvane_settings_client SettingsClient.cpp)
target_link_libraries(torvane_settings_client PRIVATE torvane_platform)

torvane_add_test(tst_SettingsProcesses
    SOURCES tst_SettingsProcesses.cpp
    LIBRARIES torvane_platform Qt6::Test)
target_compile_definitions(tst_SettingsProcesses PRIVATE
    SETTINGS_CLIENT="$<TARGET_FILE:torvane_settings_client>")
add_dependencies(tst_SettingsProcesses torvane_settings_client)
