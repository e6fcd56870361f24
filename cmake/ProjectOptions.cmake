# One place for the language standard, warnings and sanitizer switches.
option(KALAMARNIK_WERROR "Treat warnings as errors" ON)
option(KALAMARNIK_GUI "Build the widget libraries, the desktop program and their tests" ON)
option(KALAMARNIK_SANITIZE "Build with AddressSanitizer and UBSan" OFF)

add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor
                                                 $<$<BOOL:${KALAMARNIK_WERROR}>:-Werror>)
target_compile_definitions(project_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT
                                                     QT_NO_KEYWORDS)
if(KALAMARNIK_SANITIZE)
    target_compile_options(project_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()
