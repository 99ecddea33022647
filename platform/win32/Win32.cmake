# The Win32 backend: every source of this folder, over the system DLLs only.
file(GLOB GLACIMO_WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(glacimo_platform_win32 STATIC ${GLACIMO_WIN32_SOURCES})
target_link_libraries(glacimo_platform_win32 PUBLIC glacimo_platform
    PRIVATE glacimo_platform_common glacimo_warnings
    PUBLIC kernel32 user32 gdi32 imm32)
