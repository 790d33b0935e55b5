# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix): the
# posix thread model, since Qt needs std::thread. Used for Qt itself (scripts/windows-qt) and for
# the program, with CMAKE_PREFIX_PATH naming the Qt install.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
# CMake derives the archiver's name from the compiler's, which the -posix suffix defeats.
set(CMAKE_AR /usr/bin/${mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${mingw}-ranlib CACHE FILEPATH "")

# Headers and libraries only from the MinGW prefix and the Qt install; packages' configuration
# from there or from the host (QT_HOST_PATH's tools describe themselves under /usr).
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The C and C++ runtimes and winpthreads linked in: an exe needs no DLL beside it but Windows'.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
