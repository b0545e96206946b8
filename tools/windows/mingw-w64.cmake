# Cross-compiling for 64-bit Windows with Debian's mingw-w64.
#
#   cmake -S . -B <build> -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-w64.cmake \
#         -DHIRYO_WINDOWS_PREFIX=$(tools/windows/build-deps --print-prefix)
#
# HIRYO_WINDOWS_PREFIX (a cache variable or the environment) is the folder of
# the cross-built libraries that tools/windows/build-deps makes. The -posix
# compilers: their libstdc++ has std::thread and std::mutex.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HIRYO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HIRYO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HIRYO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HIRYO_MINGW}-windres)
find_program(CMAKE_AR ${HIRYO_MINGW}-gcc-ar-posix)
find_program(CMAKE_RANLIB ${HIRYO_MINGW}-gcc-ranlib-posix)

if(NOT HIRYO_WINDOWS_PREFIX AND DEFINED ENV{HIRYO_WINDOWS_PREFIX})
  set(HIRYO_WINDOWS_PREFIX "$ENV{HIRYO_WINDOWS_PREFIX}")
endif()
if(NOT HIRYO_WINDOWS_PREFIX)
  message(FATAL_ERROR "Give the folder of the Windows libraries: -DHIRYO_WINDOWS_PREFIX=<dir> "
    "(tools/windows/build-deps --print-prefix prints it)")
endif()
get_filename_component(HIRYO_WINDOWS_PREFIX "${HIRYO_WINDOWS_PREFIX}" ABSOLUTE)
set(HIRYO_WINDOWS_PREFIX "${HIRYO_WINDOWS_PREFIX}" CACHE PATH "Folder of the cross-built Windows libraries")
# try_compile projects read this file again: hand them the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HIRYO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${HIRYO_MINGW} "${HIRYO_WINDOWS_PREFIX}")
set(CMAKE_PREFIX_PATH "${HIRYO_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the prefix's .pc files and nothing of the host. Their paths
# are absolute already, so no sysroot.
set(ENV{PKG_CONFIG_LIBDIR} "${HIRYO_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
unset(ENV{PKG_CONFIG_ALLOW_SYSTEM_CFLAGS})
unset(ENV{PKG_CONFIG_ALLOW_SYSTEM_LIBS})

# Programs that the build runs (custom commands, tests) run under wine, when
# it is there, finding the prefix's DLLs through WINEPATH.
find_program(HIRYO_WINE NAMES wine wine64)
if(HIRYO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPATH=Z:${HIRYO_WINDOWS_PREFIX}/bin" WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=" "${HIRYO_WINE}")
endif()
