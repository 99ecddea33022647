# The FLTK 1.3 backend over X11. FLTK is linked statically, so that the programs need only the X
# client libraries on the machine they run on; the Debian package's programs link Debian's shared
# FLTK, which its package brings.
find_path(GLACIMO_FLTK_INCLUDE FL/Fl.H REQUIRED)

add_library(glacimo_platform_fltk STATIC
    posix/InstanceGuard.cpp
    fltk/FltkApplication.cpp
    fltk/FltkEndRequests.cpp
    fltk/FltkForm.cpp
    fltk/FltkFormWindow.cpp
    fltk/FltkHostWindow.cpp
    fltk/FltkOptions.cpp
    fltk/FltkPixelFormat.cpp
    fltk/FltkRawInput.cpp
    fltk/FltkSharedPixels.cpp
    fltk/FltkState.cpp
    fltk/FltkSystem.cpp
    fltk/FltkTimer.cpp
    fltk/VirtualKey.cpp
    fltk/FltkControls.cpp)
target_include_directories(glacimo_platform_fltk SYSTEM PRIVATE ${GLACIMO_FLTK_INCLUDE})
if(GLACIMO_TICK_LOG)
    target_sources(glacimo_platform_fltk PRIVATE fltk/FltkTickLog.cpp)
    target_compile_definitions(glacimo_platform_fltk PRIVATE GLACIMO_TICK_LOG)
endif()
target_link_libraries(glacimo_platform_fltk PUBLIC glacimo_platform
    PRIVATE glacimo_platform_common glacimo_platform_posix glacimo_warnings)
if(GLACIMO_DEBIAN_PACKAGE)
    # The shared library links the X libraries it draws with; the backend calls Xlib, XInput 2
    # and MIT-SHM (Xext) itself.
    find_library(GLACIMO_FLTK_SHARED NAMES libfltk.so REQUIRED)
    target_link_libraries(glacimo_platform_fltk PUBLIC ${GLACIMO_FLTK_SHARED} Xi Xext X11)
else()
    # The X libraries that `fltk-config --ldstaticflags` names, in its order, Xext among them, which
    # the backend calls for MIT-SHM (FltkSharedPixels.cpp) too; and XInput 2 for the input that
    # another client's grab hides (FltkRawInput.cpp).
    find_library(GLACIMO_FLTK_STATIC NAMES libfltk.a REQUIRED)
    target_link_libraries(glacimo_platform_fltk PUBLIC ${GLACIMO_FLTK_STATIC}
        Xrender Xcursor Xfixes Xext Xft fontconfig Xinerama pthread m Xi X11)
endif()
