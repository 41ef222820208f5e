target_link_libraries(work_test_ddr_w_queue_elab PRIVATE model_all)

# End to end: the program elaborates the design and runs the checks of a Tcl script.
if(TARGET ddr_w_queue)
  add_test(NAME work_tcl_elab_hierarchy
           COMMAND ddr_w_queue ${CMAKE_CURRENT_SOURCE_DIR}/elab_hierarchy.tcl)
endif()
