# The Win32 backend, over the system DLLs only.
add_library(glacimo_platform_win32 STATIC
    win32/TIniFileWin32.cpp
    win32/Win32Application.cpp
    win32/Win32Controls.cpp
    win32/Win32Form.cpp
    win32/Win32Resources.cpp
    win32/Win32System.cpp
    win32/Win32Timer.cpp)
target_link_libraries(glacimo_platform_win32 PUBLIC glacimo_platform
    PRIVATE glacimo_platform_common glacimo_warnings
    PUBLIC kernel32 user32 gdi32 imm32)
