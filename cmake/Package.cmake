# The Debian package glacimo_<version>_<arch>.deb. Its programs are a build of their own, in the
# folder deb/ of a build of the FLTK programs: the release archive's programs carry FLTK inside for
# every distribution, the package's link Debian's shared FLTK and let dpkg track the libraries.
#
# A build with GLACIMO_DEBIAN_PACKAGE=ON is that build: it hardens the programs as Debian's own
# packages are built, links FLTK shared, compresses the manual pages, installs the package's
# copyright and changelog, and holds the CPack configuration that scripts/dist.sh --deb packs from
# a stripped `cmake --install` with the prefix /usr.
set(GLACIMO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

if(GLACIMO_DEBIAN_PACKAGE)
    # dpkg-buildflags' hardening, with immediate binding as well.
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    add_compile_definitions(_FORTIFY_SOURCE=2)
    add_link_options(-Wl,-z,relro -Wl,-z,now -Wl,--as-needed)
    # Folders as Debian has them, whatever the umask of the machine that packs.
    set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

    set(doc share/doc/glacimo)
    install(FILES ${GLACIMO_PACKAGING_DIR}/copyright DESTINATION ${doc})
    glacimo_compressed(${GLACIMO_PACKAGING_DIR}/changelog ${CMAKE_BINARY_DIR}/packaging changelog)
    install(FILES ${changelog} DESTINATION ${doc})

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME glacimo)
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Glacimo Developers <dev@glacimo.invalid>")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://glacimo.invalid/)
    set(CPACK_DEBIAN_PACKAGE_SECTION x11)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    file(READ ${GLACIMO_PACKAGING_DIR}/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
    # The programs run by themselves; these hosts run them as their savers.
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xsecurelock | mate-screensaver")
    # Depends: what dpkg-shlibdeps finds the programs need, and the fonts that they draw with,
    # which no library brings: the dialog's "Arial" is Liberation Sans, and the Japanese of the
    # write error needs IPA P Gothic (FLTK 1.3 has no glyph fallback).
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-liberation2")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
    include(CPack)
elseif("fltk" IN_LIST GLACIMO_BACKENDS AND NOT CMAKE_CROSSCOMPILING)
    # The package's programs, built whenever this build is: its tests check the package.
    include(ExternalProject)
    set(deb_build ${CMAKE_BINARY_DIR}/deb)
    if(GLACIMO_TESTS)
        set(deb_exclude OFF)
    else()
        set(deb_exclude ON)
    endif()
    ExternalProject_Add(glacimo-deb-build
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${deb_build}
        PREFIX ${CMAKE_BINARY_DIR}/deb-steps
        # Optimised as the release archive's programs, whatever this build is.
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo
            -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
            -DGLACIMO_WERROR=${GLACIMO_WERROR}
            -DGLACIMO_BACKENDS=fltk
            -DGLACIMO_TESTS=OFF
            -DGLACIMO_DEBIAN_PACKAGE=ON
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        EXCLUDE_FROM_ALL ${deb_exclude})
    add_custom_target(deb
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/dist.sh --deb ${deb_build}
                --out ${CMAKE_BINARY_DIR}/dist
        USES_TERMINAL VERBATIM)
    add_dependencies(deb glacimo-deb-build)
endif()
