# Installation layout and the Debian package (cpack -G DEB from the build folder).
#
#   bin/                      orvan, orvan-cli, VersionScout, orvan-properties, orvan-thumbnailer
#   lib/<arch>/orvan/         the four desktop integration libraries (no ldconfig needed)
#   lib/udev/rules.d/         access to the USB motion device
#   share/orvan/              default data for a new data folder, documents, update checker settings
#   share/applications/       the scanner and the property viewer
#   share/mime/packages/      the .osc and .omd types
#   share/thumbnailers/       thumbnails of both types
#   share/icons/hicolor/      the program icon
#
# The desktop databases, the icon cache and udev pick the files up through the triggers their
# Debian packages register on these folders; the package runs no scripts of its own.

set(asset_dir ${CMAKE_SOURCE_DIR}/assets)
install(FILES ${asset_dir}/desktop/orvan.desktop ${asset_dir}/desktop/orvan-properties.desktop
        DESTINATION share/applications)
install(FILES ${asset_dir}/desktop/orvan-mime.xml DESTINATION share/mime/packages RENAME orvan.xml)
install(FILES ${asset_dir}/desktop/orvan.thumbnailer DESTINATION share/thumbnailers)
install(FILES ${asset_dir}/icons/orvan.svg DESTINATION share/icons/hicolor/scalable/apps)
install(DIRECTORY ${asset_dir}/data/ DESTINATION share/orvan/defaults)
install(FILES ${asset_dir}/package/VersionScout.ini DESTINATION share/orvan)

# Debian's documentation files: the copyright and a compressed changelog.
set(package_doc share/doc/orvan)
install(FILES ${asset_dir}/package/copyright DESTINATION ${package_doc})
# The user guide, which F1 opens.
install(FILES ${CMAKE_SOURCE_DIR}/docs/user-guide.md DESTINATION ${package_doc})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/images DESTINATION ${package_doc})
set(changelog_gz ${CMAKE_BINARY_DIR}/package/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9n -c ${asset_dir}/package/changelog > ${changelog_gz}
  DEPENDS ${asset_dir}/package/changelog VERBATIM)
install(FILES ${changelog_gz} DESTINATION ${package_doc})
set(package_docs ${changelog_gz})
file(GLOB manual_pages ${asset_dir}/man/*.1)
foreach(page ${manual_pages})
  get_filename_component(name ${page} NAME)
  set(page_gz ${CMAKE_BINARY_DIR}/package/${name}.gz)
  add_custom_command(OUTPUT ${page_gz} COMMAND gzip -9n -c ${page} > ${page_gz} DEPENDS ${page} VERBATIM)
  install(FILES ${page_gz} DESTINATION share/man/man1)
  list(APPEND package_docs ${page_gz})
endforeach()
add_custom_target(orvan_package_docs ALL DEPENDS ${package_docs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvan)
set(CPACK_PACKAGE_VENDOR "ORVAN 3D Scanner developers")
set(CPACK_PACKAGE_CONTACT "ORVAN 3D Scanner developers <developers@quillmar.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop 3D laser scanner for webcams and line lasers")
set(CPACK_PACKAGE_DESCRIPTION
    "Put an object before a calibration background, watch it through a webcam\n\
or a video file and sweep a line laser over it by hand or with a stepper\n\
motor. The scanner turns the laser line into depths, builds a textured\n\
surface and exports it to OBJ, PLY, STL, VRML, COLLADA, DXF and more.\n\
Includes the command-line scanner, the update checker, a thumbnailer and a\n\
property viewer for the scan and model files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quillmar.com/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries the programs link: Qt's platform plugins (the window needs xcb).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, shared-mime-info, xdg-utils")
# Programs and libraries find each other through the prefix, not through a search path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
