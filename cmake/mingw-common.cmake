# The posix thread model gives the C++ standard library its threads and mutexes;
# linking is static, so no MinGW DLL has to travel with the programs.
set(CMAKE_C_COMPILER ${KEVRA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KEVRA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KEVRA_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KEVRA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test programs of the x86-64 build run under Wine with the Chinese code page 936.
if(KEVRA_MINGW_TRIPLE STREQUAL "x86_64-w64-mingw32")
  set(CMAKE_CROSSCOMPILING_EMULATOR env "KEVRA_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
      "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh")
endif()
