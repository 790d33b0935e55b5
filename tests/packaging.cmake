# The installed desktop files and the Debian package, checked with the desktop's own validators.
add_test(NAME packaging_desktop_files
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/packaging/desktopfiles.sh ${CMAKE_BINARY_DIR})
add_test(NAME packaging_debian_package
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/packaging/debpackage.sh ${CMAKE_BINARY_DIR})
set_tests_properties(packaging_desktop_files packaging_debian_package PROPERTIES TIMEOUT 120)
