# Run as a build step: every #include "<folder>/..." of a file under
# src/<folder>/ must name its own folder or one that its folder uses, as
# src/CMakeLists.txt declares (ALLOWED_<folder>, written at configure time).
# A header-only include in the wrong direction would pass the linker; this
# check fails the build instead.
#   cmake -DSRC=<src dir> -DALLOWED=<file> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
include(${ALLOWED})
set(violations "")
foreach(folder IN LISTS QUOR_LAYER_FOLDERS)
  file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" used "${line}")
      if(NOT used STREQUAL folder AND NOT used IN_LIST ALLOWED_${folder})
        file(RELATIVE_PATH where ${SRC} ${file})
        list(APPEND violations "src/${where} includes ${used}/, which ${folder}/ may not use")
      endif()
    endforeach()
  endforeach()
endforeach()
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Layer order broken:\n  ${text}")
endif()
