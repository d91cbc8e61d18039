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

# The precompiled header of a tier, built once by a target of its own.
function(quor_tier_pch tier)
  add_library(quor_pch_${tier} STATIC ${CMAKE_SOURCE_DIR}/src/pch_dummy.cpp)
  target_link_libraries(quor_pch_${tier} PUBLIC quor_options_${tier})
  target_precompile_headers(quor_pch_${tier} PRIVATE ${QUOR_PCH_${tier}})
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
    target_precompile_headers(quor_${folder} REUSE_FROM quor_pch_${tier})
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
