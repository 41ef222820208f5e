target_link_libraries(cellib_test_blkmem_s9_s9 PRIVATE cellib_blkmem_s9_s9_v cellib_vpkg
                      ieee_vital_primitives)

# End to end: the program writes and reads the design's event-size memories from Tcl.
if(TARGET ddr_w_queue)
  add_test(NAME cellib_tcl_blkmem_s9_s9_design
           COMMAND ddr_w_queue ${CMAKE_CURRENT_SOURCE_DIR}/test_blkmem_s9_s9_design.tcl)
endif()
