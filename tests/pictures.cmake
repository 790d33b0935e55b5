# The card pictures and icons, read back through CardStrip and the compiled-in resources. The
# test also runs vantrel-cardgen afresh and compares its output with what is committed, so a
# drawing change without a regenerated resources/ folder fails here.
vantrel_add_test(tst_cardpictures SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cardpictures.cpp
                 LIBS table)
add_dependencies(tst_cardpictures vantrel-cardgen)
set_property(TEST tst_cardpictures APPEND PROPERTY ENVIRONMENT
             "VANTREL_CARDGEN=$<TARGET_FILE:vantrel-cardgen>")
