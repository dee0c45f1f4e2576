# Cross-builds Windows programs with Debian's MinGW-w64 (the POSIX thread
# model, which std::thread and GoogleTest need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Self-contained programs: no MinGW runtime DLLs to find beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Released programs without their symbols, a tenth of their size.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
# Tests run under Wine, through the script that tells a program Wine could
# not start from a test that failed.
get_filename_component(NORWELT_WINE_TEST "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NORWELT_WINE_TEST})
