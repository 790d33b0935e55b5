# The Windows resources of a program: its icon, its version information and its manifest, all
# from the product's facts in the top CMakeLists.txt. app/CMakeLists.txt calls
# vantrel_windows_resources(vantrel) in a Windows build.
#
# The icon is packed at build time by icoutils' icotool from the PNGs that tools/cardgen draws
# (resources/icons/), each kept as it is: Windows reads PNG entries from Vista on, when they are
# 32-bit RGBA as ours are, and an icon of BMP entries would be twenty times the size. Qt gives
# the icon named IDI_ICON1 to its windows' class, so that the title bar and the taskbar show it
# from the first window on.
find_program(VANTREL_ICOTOOL icotool REQUIRED)

# Sets OUT to VERSION as Windows writes a version in numbers: four parts, missing ones 0, no
# leading zeros (1.01 is 1,1,0,0), joined by SEPARATOR.
function(vantrel_windows_version out separator version)
  string(REPLACE "." ";" parts "${version}.0.0.0")
  list(SUBLIST parts 0 4 parts)
  list(TRANSFORM parts REPLACE "^0+([0-9])" "\\1")
  list(JOIN parts "${separator}" joined)
  set(${out} ${joined} PARENT_SCOPE)
endfunction()

# Gives TARGET, a Windows executable, the icon, version information and manifest; the icon's
# path is left in TARGET's property VANTREL_WINDOWS_ICON, for the installer's own.
function(vantrel_windows_resources target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-windows)
  set(icon ${dir}/${target}.ico)
  set(pictures)
  set(entries)
  foreach(size IN LISTS VANTREL_ICON_SIZES)
    set(picture ${PROJECT_SOURCE_DIR}/resources/icons/vantrel-${size}.png)
    list(APPEND pictures ${picture})
    list(APPEND entries --raw=${picture})
  endforeach()
  add_custom_command(OUTPUT ${icon}
    COMMAND ${VANTREL_ICOTOOL} --create --output=${icon} ${entries}
    DEPENDS ${pictures}
    COMMENT "Packing the icon of ${target}"
    VERBATIM)

  vantrel_windows_version(VANTREL_VERSION_NUMBERS , ${PROJECT_VERSION})
  vantrel_windows_version(VANTREL_VERSION_DOTTED . ${PROJECT_VERSION})
  get_target_property(VANTREL_FILE_NAME ${target} OUTPUT_NAME)
  if(NOT VANTREL_FILE_NAME)
    set(VANTREL_FILE_NAME ${target})
  endif()
  set(VANTREL_ICON_FILE ${icon})
  set(VANTREL_MANIFEST_FILE ${dir}/${target}.manifest)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.manifest.in ${VANTREL_MANIFEST_FILE}
                 @ONLY)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${dir}/${target}.rc @ONLY)

  target_sources(${target} PRIVATE ${dir}/${target}.rc ${icon})
  set_source_files_properties(${dir}/${target}.rc PROPERTIES
                              OBJECT_DEPENDS "${icon};${VANTREL_MANIFEST_FILE}")
  set_target_properties(${target} PROPERTIES VANTREL_WINDOWS_ICON ${icon})
endfunction()
