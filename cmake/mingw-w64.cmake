# Cross-building Windows x86-64 programs with Debian's mingw-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ORDOVA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORDOVA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORDOVA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ORDOVA_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${ORDOVA_MINGW_PREFIX}-objdump CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/${ORDOVA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The compiler's runtime is linked in, so the programs need none of its DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A DLL exports its own functions only, not those of the runtime linked into it.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--exclude-libs,ALL")
