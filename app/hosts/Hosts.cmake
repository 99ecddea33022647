# The files that the X11 screen-saver hosts look for, beside the programs in bin/ (destinations
# relative to the install prefix; a package for /usr puts them where the hosts look):
#   libexec/xscreensaver/glacimoN               where the XScreenSaver daemon finds its savers: a
#                                               relative link to bin/glacimoN
#   share/xscreensaver/config/glacimoN.xml      the panel of XScreenSaver's settings program
#   share/applications/screensavers/glacimoN.desktop   MATE's screen saver's entry
#   bin/glacimo-xscreensaver                    adds both to XScreenSaver's list in ~/.xscreensaver
# and the desktop's way to the options dialog:
#   share/applications/glacimoN-settings.desktop       "GlacimoN settings" in the applications
#                                                       menu, running glacimoN /c
#   share/icons/hicolor/SIZExSIZE/apps/glacimo.png      their icon, from assets/icons
# Included by app/CMakeLists.txt where the FLTK programs are built.
set(GLACIMO_HOSTS_DIR ${CMAKE_CURRENT_LIST_DIR})
foreach(build 1 2)
    set(link ${CMAKE_CURRENT_BINARY_DIR}/hosts/libexec/glacimo${build})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/hosts/libexec)
    file(CREATE_LINK ../../bin/glacimo${build} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION libexec/xscreensaver)
    install(FILES ${GLACIMO_HOSTS_DIR}/glacimo${build}.xml DESTINATION share/xscreensaver/config)
    install(FILES ${GLACIMO_HOSTS_DIR}/glacimo${build}.desktop
        DESTINATION share/applications/screensavers)
    install(FILES ${GLACIMO_HOSTS_DIR}/glacimo${build}-settings.desktop
        DESTINATION share/applications)
endforeach()
install(PROGRAMS ${GLACIMO_HOSTS_DIR}/glacimo-xscreensaver DESTINATION bin)
glacimo_install_man_page(${PROJECT_SOURCE_DIR}/docs/man/glacimo-xscreensaver.1)
# The sizes that desktops use for menus and launchers; the pictures are the application icon's.
foreach(size 16 24 32 48 256)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/glacimo-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME glacimo.png)
endforeach()
