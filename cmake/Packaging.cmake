# `cmake --install BUILD --prefix DIR` lays the game out like any desktop program:
#   DIR/bin/quillmere, DIR/bin/quillmere-run      the window and the headless runner
#   DIR/share/quillmere/                          the asset pack, found relative to the binaries
#   DIR/share/applications/quillmere.desktop      the menu entry
#   DIR/share/icons/hicolor/NxN/apps/quillmere.png the icon, made from the pack's art
#   DIR/share/doc/quillmere/                      the licences of the project and the fonts
# and CPack turns the same layout into a .deb and a .tar.gz.
include(GNUInstallDirs)

install(TARGETS quillmere quillmere-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmere)
install(FILES ${PROJECT_SOURCE_DIR}/platform/desktop/quillmere.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmere)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/licences/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmere/fonts)

set(QM_ICON_SIZES 16 24 32 48 64 128 256)
set(QM_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(QM_ICON_FILES)
foreach(size IN LISTS QM_ICON_SIZES)
  list(APPEND QM_ICON_FILES ${QM_ICON_DIR}/${size}.png)
  install(FILES ${QM_ICON_DIR}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quillmere.png)
endforeach()
list(JOIN QM_ICON_SIZES "," QM_ICON_SIZE_LIST)
add_custom_command(OUTPUT ${QM_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QM_ICON_DIR}
  COMMAND make_icons ${PROJECT_SOURCE_DIR}/assets ${QM_ICON_DIR} ${QM_ICON_SIZE_LIST}
  DEPENDS make_icons ${PROJECT_SOURCE_DIR}/assets/lvl1_Ch1.png
  COMMENT "Making the icon in its theme sizes")
add_custom_target(quillmere_icons ALL DEPENDS ${QM_ICON_FILES})

set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "The Quillmere developers")
set(CPACK_PACKAGE_CONTACT "The Quillmere developers <developers@quillmere.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Christmas dress-up and makeover game for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "A title screen, a level selection hub and four levels (spa, makeover, hidden objects, "
    "tailoring), with voices, particles, music and 55 languages.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY quillmere)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The package's library dependencies come from the binaries themselves; Mesa's drivers are what
# the GLES2 and EGL loaders need at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl-mesa0")
set(CPACK_ARCHIVE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
include(CPack)
