# Cross build of the Windows programs for x86-64 with mingw-w64, for the tests only: it runs every
# Windows test under 64-bit Wine on machines that cannot execute 32-bit programs. It never ships.
# The shipped .scr files are the 32-bit ones, whose manifest requests no execution level, so that
# the system redirects a standard user's write of the settings file in the Windows directory; a
# 64-bit program gets no such redirection and could not store settings for a standard user.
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

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The test programs run under 64-bit Wine, in a prefix of this build directory that 32-bit Wine
# never uses.
set(GLACIMO_WINE_BITS 64)
get_filename_component(_glacimo_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${_glacimo_root}/scripts/wine-run.sh;--bits;64;--prefix;${CMAKE_BINARY_DIR}/wineprefix")
