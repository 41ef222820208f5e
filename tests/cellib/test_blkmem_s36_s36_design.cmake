target_link_libraries(cellib_test_blkmem_s36_s36_design PRIVATE model_all)

# End to end: the program runs the address table from a Tcl script.
if(TARGET ddr_w_queue)
  add_test(NAME cellib_tcl_blkmem_s36_s36_design
           COMMAND ddr_w_queue ${CMAKE_CURRENT_SOURCE_DIR}/test_blkmem_s36_s36_design.tcl)
endif()

# End to end: the zero-delay wire of the table's port A clock under a freeze and a
# deposit of its output, from a Tcl script.
if(TARGET ddr_w_queue)
  add_test(NAME cellib_tcl_blkmem_wire_design
           COMMAND ddr_w_queue ${CMAKE_CURRENT_SOURCE_DIR}/test_blkmem_wire_design.tcl)
endif()
