# Shared build rules. Every source folder becomes one static library; every
# program (application, tests, benchmarks) links all of them as one group, so
# the libraries may call each other in any direction.

# Compile options common to the application, its tests and benchmarks. The
# precompiled headers are shared, so every target must use the same options.
add_library(quor_options INTERFACE)
target_compile_options(quor_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(quor_options INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quor_options INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::DBus Qt6::Svg Qt6::Concurrent
  qt6keychain PkgConfig::ICU PkgConfig::UCHARDET PkgConfig::FONTCONFIG)
# The sound library is loaded at the first sound: only its header is used here.
target_include_directories(quor_options INTERFACE ${CANBERRA_INCLUDE_DIRS})

# The libraries of the application, in the order of the subsystems.
set(QUOR_FOLDERS app util i18n helpers jobs controls mainwindow download search
    upload sync addtotv preferences support platform)

# Sources of one folder: every .cpp/.h below it, except the program entry.
function(quor_folder_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Adds a program that links every library of the application.
function(quor_link_all target)
  get_property(libs GLOBAL PROPERTY QUOR_LIBS)
  target_link_libraries(${target} PRIVATE quor_options)
  if(libs)
    list(JOIN libs "," joined)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>")
  endif()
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
