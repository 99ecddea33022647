# The warnings of the project's own code. Every target links it PRIVATE: the flags are how this
# project compiles, not something a user of its libraries takes on.
add_library(glacimo_warnings INTERFACE)
target_compile_options(glacimo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Wno-missing-field-initializers $<$<BOOL:${GLACIMO_WERROR}>:-Werror>)
