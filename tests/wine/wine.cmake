# Tests cross-built for Windows run under wine, each in an X server of its own (run.sh), in a
# wine prefix of the build's own, which the first test makes, and in a wine desktop that behaves
# as Windows' own: the user's ~/.wine is neither used nor changed. They share the prefix and its wineserver, so they run one at a time.
set(VANTREL_WINEPREFIX ${CMAKE_CURRENT_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_LIST_DIR}/run.sh)
add_test(NAME wineprefix COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/prefix.sh ${VANTREL_WINEPREFIX}
                                 1280x800)
set_tests_properties(wineprefix PROPERTIES FIXTURES_SETUP wineprefix LABELS unit TIMEOUT 300
                                           RUN_SERIAL TRUE)

# Wine passes no QT_* variable on; WINEQT_* arrives as QT_*: QtTest writes its results to the
# debugger's channel unless told to use stderr.
function(vantrel_run_in_wine name)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wineprefix RUN_SERIAL TRUE)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT WINEPREFIX=${VANTREL_WINEPREFIX}
               WINEDEBUG=-all WINEQT_FORCE_STDERR_LOGGING=1)
endfunction()

# The installer, installed and uninstalled under wine in a prefix of the test's own. The
# downloads target (packaging/windows/) makes it, in a test of its own that the installer's needs.
if(TARGET downloads)
  add_test(NAME downloads COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target downloads)
  set_tests_properties(downloads PROPERTIES FIXTURES_SETUP downloads LABELS installer TIMEOUT 600)
  add_test(NAME installer
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installer.sh
                   $<TARGET_PROPERTY:downloads,VANTREL_INSTALLER> ${VANTREL_APP_ID}
                   ${VANTREL_APP_NAME} ${PROJECT_VERSION} ${VANTREL_VENDOR})
  set_tests_properties(installer PROPERTIES FIXTURES_REQUIRED downloads LABELS installer
                                            TIMEOUT 600)
endif()
