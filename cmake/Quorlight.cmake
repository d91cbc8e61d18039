# Shared build rules. Every source folder of src/ becomes one static library
# that declares the folders it uses; a folder may use only folders below it
# (the order is in ARCHITECTURE.md), so the linker refuses what the layers
# forbid. Two tiers:
#   lower  state, utilities, localisation, helpers, jobs, web services and the
#          platform layer: Qt Core, Gui (colours and pictures as values),
#          Network and D-Bus; Qt Widgets is not on their include path, so a
#          widget include there fails the build;
#   upper  controls, pages, windows and the composition root: Qt Widgets too.
# Each tier has one small precompiled header; every target of a tier uses the
# tier's options unchanged, so that the header is reused instead of rebuilt.
# The libraries are compiled in unity batches (below).

set(QUOR_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(QUOR_WERROR)
  list(APPEND QUOR_WARNINGS -Werror)
endif()

add_library(quor_options_lower INTERFACE)
target_compile_options(quor_options_lower INTERFACE ${QUOR_WARNINGS})
target_include_directories(quor_options_lower INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quor_options_lower INTERFACE
  Qt6::Core Qt6::Gui Qt6::Network Qt6::DBus Qt6::Concurrent
  qt6keychain PkgConfig::ICU PkgConfig::UCHARDET PkgConfig::FONTCONFIG)
# The sound library is loaded at the first sound: only its header is used here.
target_include_directories(quor_options_lower INTERFACE ${CANBERRA_INCLUDE_DIRS})

add_library(quor_options_upper INTERFACE)
target_link_libraries(quor_options_upper INTERFACE quor_options_lower Qt6::Widgets Qt6::Svg)

set(QUOR_PCH_lower ${CMAKE_SOURCE_DIR}/src/pch_lower.h)
set(QUOR_PCH_upper ${CMAKE_SOURCE_DIR}/src/pch_upper.h)

# Unity build: the files of a library (or of a helper program) are compiled a
# batch at a time, each batch as one unit that includes its files in turn, so
# the headers are read once a batch rather than once a file. Files of one
# batch share one unit, so two of them may not define the same file-local
# name (in an unnamed namespace, or static); such a clash fails the build with
# "redefinition of" and names both files. The later file then goes on the
# list of files compiled alone (quor_unity_alone). Turn it off for
# incremental work where one edited file should rebuild only itself.
option(QUOR_UNITY "Compile the libraries' files in batches" ON)
set(QUOR_UNITY_BATCH 8 CACHE STRING "Files per unity batch")

function(quor_unity target)
  if(QUOR_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_MODE BATCH
      UNITY_BUILD_BATCH_SIZE ${QUOR_UNITY_BATCH})
  endif()
endfunction()

# quor_unity_alone(<file>...): files, relative to the current source folder,
# that are compiled on their own: their file-local names clash with those of
# a neighbour, or they change a macro that later files would see.
function(quor_unity_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# quor_no_autogen(<target>): a target without classes or resources of its
# own; its empty moc unit would otherwise be compiled with the large
# precompiled header.
function(quor_no_autogen target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# The precompiled header of a tier, built once by a target of its own. A
# unity batch gains little from it, but files may lean on what it holds.
function(quor_tier_pch tier)
  add_library(quor_pch_${tier} STATIC ${CMAKE_SOURCE_DIR}/src/pch_dummy.cpp)
  quor_no_autogen(quor_pch_${tier})
  target_link_libraries(quor_pch_${tier} PUBLIC quor_options_${tier})
  target_precompile_headers(quor_pch_${tier} PRIVATE ${QUOR_PCH_${tier}})
endfunction()

# quor_reuse_pch(<target> <pch target>): the target compiles with the
# precompiled header that <pch target> built, where that one is built.
function(quor_reuse_pch target pch)
  if(TARGET ${pch})
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# Sources of one folder: every .cpp/.h/.qrc below it, except the program entry.
function(quor_folder_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# quor_folder(<folder> <tier> [USES <folders below>...])
# The library quor_<folder> of src/<folder>, in its tier, linking the
# libraries of the folders it uses.
function(quor_folder folder tier)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  quor_folder_sources(all ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  set(compiled ${all})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
  set(uses "")
  foreach(used IN LISTS ARG_USES)
    list(APPEND uses quor_${used})
  endforeach()
  if(NOT compiled)
    add_library(quor_${folder} INTERFACE)
    target_link_libraries(quor_${folder} INTERFACE quor_options_${tier} ${uses})
  else()
    add_library(quor_${folder} STATIC ${all})
    quor_refresh_autogen(quor_${folder} "${all}")
    target_link_libraries(quor_${folder} PUBLIC quor_options_${tier} ${uses})
    quor_reuse_pch(quor_${folder} quor_pch_${tier})
    quor_unity(quor_${folder})
  endif()
  set_property(TARGET quor_${folder} PROPERTY QUOR_TIER ${tier})
  # What the folder may include: its uses and everything they use.
  set(allowed ${ARG_USES})
  foreach(used IN LISTS ARG_USES)
    get_property(below GLOBAL PROPERTY QUOR_ALLOWED_${used})
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY QUOR_ALLOWED_${folder} ${allowed})
  set_property(GLOBAL APPEND PROPERTY QUOR_LAYER_FOLDERS ${folder})
endfunction()

# A build step that checks every include of src/ against the folders'
# declared uses (cmake/CheckLayers.cmake); the application depends on it.
function(quor_layer_check target)
  get_property(folders GLOBAL PROPERTY QUOR_LAYER_FOLDERS)
  set(text "set(QUOR_LAYER_FOLDERS ${folders})\n")
  foreach(folder IN LISTS folders)
    get_property(allowed GLOBAL PROPERTY QUOR_ALLOWED_${folder})
    string(APPEND text "set(ALLOWED_${folder} ${allowed})\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers.cmake CONTENT "${text}")
  add_custom_target(quor_layers
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DALLOWED=${CMAKE_BINARY_DIR}/layers.cmake
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the layer order of src/"
    VERBATIM)
  add_dependencies(${target} quor_layers)
endfunction()

# CMake's automatic moc re-runs only when a header it already knows changes,
# so a new Q_OBJECT header added by the source glob would go unnoticed until a
# clean build. When a target's list of sources changes, drop its moc time
# stamp so the next build runs moc again.
function(quor_refresh_autogen target sources)
  set(record ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${record})
    file(READ ${record} previous)
  endif()
  if(NOT previous STREQUAL "${sources}")
    file(WRITE ${record} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# quor_moc_alone(<target>): the target's automatic moc runs without the
# include paths (cmake/moc-alone.sh.in says why). For the test programs only:
# a test's classes take no arguments of the application's own types, so its
# moc output is the same either way, while a library's moc learns from the
# headers which of its types are registered.
option(QUOR_MOC_ALONE "Run the test programs' moc without reading the included headers" ON)
if(QUOR_MOC_ALONE)
  get_target_property(QUOR_MOC_REAL Qt6::moc LOCATION)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-alone.sh.in ${CMAKE_BINARY_DIR}/moc-alone @ONLY)
endif()
function(quor_moc_alone target)
  if(QUOR_MOC_ALONE)
    set_target_properties(${target} PROPERTIES
      AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-alone
      AUTOMOC_COMPILER_PREDEFINES OFF)
  endif()
endfunction()
