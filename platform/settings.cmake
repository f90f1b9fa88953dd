# The per-user settings store and the decimal conversions of the dialog's fields.
target_sources(torvane_platform PRIVATE
    NumberText.cpp
    NumberText.h
    ProfileStore.cpp
    ProfileStore.h)
