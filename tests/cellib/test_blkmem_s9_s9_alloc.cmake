target_link_libraries(cellib_test_blkmem_s9_s9_alloc PRIVATE cellib_blkmem_s9_s9_v cellib_vpkg
                      ieee_vital_primitives)
