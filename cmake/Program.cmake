# glacimo_link_program(TARGET BUILD BACKEND): links the whole program of build 1 or 2 on one
# platform backend into TARGET. The program's libraries use the platform's interface, which links
# the backend that TARGET names; the build's own parts (constants, motion rule, art) are object
# files, so that each deliverable holds nothing of the other build.
function(glacimo_link_program target build backend)
    set_target_properties(${target} PROPERTIES GLACIMO_PLATFORM_BACKEND ${backend})
    target_link_libraries(${target} PRIVATE glacimo_host glacimo_build${build}
        glacimo_motion${build} glacimo_art${build} glacimo_warnings)
endfunction()
