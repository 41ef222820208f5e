target_link_libraries(cellib_test_blkmem_models PRIVATE cellib_blkmem_s36_s36_v cellib_blkmem_s9_s36_v
                      cellib_blkmem_s9_s9_v cellib_vpkg ieee_vital_primitives)
