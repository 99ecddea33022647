# Cross build of the 32-bit Windows programs with mingw-w64: the .scr files that ship. The -posix
# compilers carry std::thread and std::mutex; -static keeps every import a system DLL. Test programs
# run under 32-bit Wine, in the Wine prefix of the build directory.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Which Wine runs the test programs: 32 or 64 (scripts/wine-run.sh --bits).
set(GLACIMO_WINE_BITS 32)
get_filename_component(_glacimo_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${_glacimo_root}/scripts/wine-run.sh;--bits;32;--prefix;${CMAKE_BINARY_DIR}/wineprefix")
