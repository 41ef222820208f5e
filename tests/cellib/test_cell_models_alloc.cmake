target_link_libraries(cellib_test_cell_models_alloc PRIVATE cellib_shft16ce_v cellib_dpdm16x1_v
                      cellib_vpkg)
