# glacimo_link_program(TARGET BUILD BACKEND): links the whole program of build 1 or 2 on one
# platform backend into TARGET. The program's libraries use the platform's interface, which links
# the backend that TARGET names; the build's own parts (constants, motion rule, art) are object
# files, so that each deliverable holds nothing of the other build.
function(glacimo_link_program target build backend)
    set_target_properties(${target} PROPERTIES GLACIMO_PLATFORM_BACKEND ${backend})
    target_link_libraries(${target} PRIVATE glacimo_host glacimo_build${build}
        glacimo_motion${build} glacimo_art${build} glacimo_warnings)
endfunction()

# glacimo_compressed(FILE DIR VAR): DIR/<name of FILE>.gz, made with the build, holds FILE
# compressed as Debian keeps documents: gzip -9 without the name and time, so that the bytes are
# the same on every build. VAR receives its path.
function(glacimo_compressed file dir var)
    get_filename_component(name ${file} NAME)
    set(output ${dir}/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${file} ${dir}/${name}
        COMMAND gzip -9nf ${dir}/${name}
        DEPENDS ${file}
        VERBATIM)
    add_custom_target(compressed_${name} ALL DEPENDS ${output})
    set(${var} ${output} PARENT_SCOPE)
endfunction()

# glacimo_install_man_page(PAGE): installs the manual page PAGE (NAME.SECTION) into
# share/man/manSECTION, compressed in the Debian package's build.
function(glacimo_install_man_page page)
    set(installed ${page})
    if(GLACIMO_DEBIAN_PACKAGE)
        glacimo_compressed(${page} ${CMAKE_CURRENT_BINARY_DIR}/man installed)
    endif()
    get_filename_component(section ${page} LAST_EXT)
    string(SUBSTRING ${section} 1 -1 section)
    install(FILES ${installed} DESTINATION share/man/man${section})
endfunction()
