# SPDX-License-Identifier: MIT
#
# A build for another architecture with Debian's cross compiler, whose
# programs run under qemu-user: LISTMENU_CROSS_ARCH names the architecture
# as qemu does (aarch64, s390x or i386). Debian keeps each target's C and
# C++ libraries under /usr/<triplet>, which the compiler links against
# itself and the emulator loads the programs' libraries from.
#
#   cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=cmake/CrossToolchain.cmake -DLISTMENU_CROSS_ARCH=s390x
set(LISTMENU_CROSS_ARCH "" CACHE STRING "The architecture to build for: aarch64, s390x or i386")
# try_compile reads this file again in projects of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LISTMENU_CROSS_ARCH)

set(processors aarch64 s390x i686)
set(triplets aarch64-linux-gnu s390x-linux-gnu i686-linux-gnu)
set(arches aarch64 s390x i386)
list(FIND arches "${LISTMENU_CROSS_ARCH}" index)
if(index LESS 0)
  message(FATAL_ERROR "LISTMENU_CROSS_ARCH is one of ${arches}, not '${LISTMENU_CROSS_ARCH}'")
endif()
list(GET processors ${index} processor)
list(GET triplets ${index} triplet)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_CXX_COMPILER ${triplet}-g++)

# Libraries, headers and CMake packages come from the target's tree alone,
# programs that run during the build from the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The guest's dynamic loader reads the build machine's /etc/ld.so.cache,
# which can list the machine's own libraries for the same architecture,
# such as libc6-i386's in /lib32, of another glibc release than the
# loader's; the library path puts the target's tree before them.
set(CMAKE_CROSSCOMPILING_EMULATOR
  qemu-${LISTMENU_CROSS_ARCH} -L /usr/${triplet} -E LD_LIBRARY_PATH=/usr/${triplet}/lib)
