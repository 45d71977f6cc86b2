# Cross build for 64-bit Windows with Debian's mingw-w64 (the -posix compilers,
# whose C++ library has std::thread). The programs are linked statically
# (libgcc, libstdc++, winpthread) so that they run on a Windows machine with
# nothing else installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KIRIMINE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KIRIMINE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KIRIMINE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KIRIMINE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KIRIMINE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs built here run under Wine on this machine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
