# Cross build for Windows (i686) with the -posix mingw-w64 compilers, which
# have std::thread. Everything is linked statically: no MinGW DLLs beside
# the executables.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(YGZ_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${YGZ_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${YGZ_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${YGZ_TRIPLET}-windres)

if(DEFINED ENV{YGZ_CACHE})
  set(YGZ_DEPS_PREFIX "$ENV{YGZ_CACHE}/deps/${YGZ_TRIPLET}")
else()
  set(YGZ_DEPS_PREFIX "$ENV{HOME}/.cache/ygz/deps/${YGZ_TRIPLET}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${YGZ_TRIPLET} ${YGZ_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
