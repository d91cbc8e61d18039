# What `cmake --install` puts under the prefix, where the FHS and XDG expect
# it: the executable in bin/, its Helpers folder in the library folder
# (lib/quorlight/Helpers, where the application looks when there is none
# beside it), the launcher entry, and the icon in the hicolor theme at the
# usual sizes (rendered at build time from our SVG) and as SVG. The helpers'
# own install rules are in tools/*/CMakeLists.txt; the demo catalogue is not
# installed.
include(GNUInstallDirs)

# QUOR_INSTALL_HELPERS_DIR (set at the top) is fixed, not under
# CMAKE_INSTALL_LIBDIR: the application finds its helpers at
# ../lib/quorlight/Helpers from its executable, also on multiarch systems.

install(TARGETS quorlight RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The stand-in quoros's "start" runs the application from the parent of its
# own folder: a link there keeps the relaunch working in the installed
# layout.
install(CODE "
  set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/quorlight\")
  file(MAKE_DIRECTORY \"\${dir}\")
  file(RELATIVE_PATH target \"\${dir}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quorlight\")
  file(REMOVE \"\${dir}/quorlight\")
  file(CREATE_LINK \"\${target}\" \"\${dir}/quorlight\" SYMBOLIC)
")

install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/quorlight.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(QUOR_APP_ICON_SVG ${CMAKE_SOURCE_DIR}/src/state/resources/pictures/AppIcon.svg)
set(QUOR_ICON_SIZES 16 32 48 64 128 256)
set(icon_pngs "")
foreach(size IN LISTS QUOR_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/quorlight.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND quor_svgrender ${QUOR_APP_ICON_SVG} ${png} ${size}
    DEPENDS quor_svgrender ${QUOR_APP_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(quor_icons ALL DEPENDS ${icon_pngs})
install(FILES ${QUOR_APP_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME quorlight.svg)
