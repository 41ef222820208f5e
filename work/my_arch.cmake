foreach(dep work_behavioral cellib_dpdm16x1_v cellib_blkmem_s36_s36_v cellib_blkmem_s9_s36_v
            cellib_blkmem_s9_s9_v ieee_std_logic_unsigned ieee_std_logic_arith
            ieee_std_logic_1164)
  if(TARGET ${dep})
    target_link_libraries(work_my_arch PUBLIC ${dep})
  endif()
endforeach()
