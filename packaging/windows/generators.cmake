# Read by cpack for each generator it runs (CPACK_PROJECT_CONFIG_FILE): where the installer and
# the zip differ.
if(CPACK_GENERATOR STREQUAL "NSIS")
  # Vantrel-<version>-windows-x86_64-setup.exe, with the program alone: the zip's note speaks
  # of the portable copy.
  string(APPEND CPACK_PACKAGE_FILE_NAME -setup)
  list(SUBLIST CPACK_INSTALL_CMAKE_PROJECTS 0 4 CPACK_INSTALL_CMAKE_PROJECTS)
endif()
