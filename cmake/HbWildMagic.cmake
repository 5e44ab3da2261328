# Wild Magic 5 (Debian's libwildmagic-dev): headers in /usr/include/libwildmagic, libraries
# libWm5Mathematics and libWm5Core. Reached only through the WMAdapter functions.
find_path(HB_WM5_INCLUDE_DIR Wm5IntrSegment2Segment2.h PATH_SUFFIXES libwildmagic REQUIRED)
find_library(HB_WM5_MATHEMATICS Wm5Mathematics REQUIRED)
find_library(HB_WM5_CORE Wm5Core REQUIRED)
add_library(hbWildMagic5 INTERFACE)
# SYSTEM: the library's own headers are not held to our warning flags.
target_include_directories(hbWildMagic5 SYSTEM INTERFACE ${HB_WM5_INCLUDE_DIR})
target_link_libraries(hbWildMagic5 INTERFACE ${HB_WM5_MATHEMATICS} ${HB_WM5_CORE})
add_library(WildMagic5::Mathematics ALIAS hbWildMagic5)
