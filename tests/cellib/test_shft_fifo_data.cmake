target_link_libraries(cellib_test_shft_fifo_data PRIVATE work_behavioral cellib_vpkg)

# End to end: the program runs the design's FIFO and flag memory from a Tcl script.
if(TARGET ddr_w_queue)
  add_test(NAME cellib_tcl_cell_models_design
           COMMAND ddr_w_queue ${CMAKE_CURRENT_SOURCE_DIR}/test_cell_models_design.tcl)
endif()
