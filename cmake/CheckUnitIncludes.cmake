# The design units and packages reach the engine only through engine/: no file under work/,
# cellib/, ieee/, std/ or mylib/ includes a header under kernel/. Run as a test:
#   cmake -DROOT=<source dir> -P CheckUnitIncludes.cmake
set(found "")
foreach(area work cellib ieee std mylib)
  file(GLOB_RECURSE srcs ${ROOT}/${area}/*.h ${ROOT}/${area}/*.cpp)
  foreach(f ${srcs})
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]kernel/")
    if(hits)
      list(APPEND found "${f}: ${hits}")
    endif()
  endforeach()
endforeach()
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "kernel headers included by design units:\n${found}")
endif()
message(STATUS "no design unit includes a kernel header")
